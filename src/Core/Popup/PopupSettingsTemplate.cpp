/*
 * Assembles the settings popup's node tree in one pass under a parent node and returns the popup
 * component on its root. Data goes in through the parts struct, whose variables and events are
 * copied as pointers into the popup's fields and the label binders. Control runs the other way
 * once the popup is in use: the drop-down and toggles call the popup's handlers, while the close
 * button raises the shared event and does not touch the popup. The root is deactivated before any
 * component is added, and the listeners are bound after the controls are set up.
 */
#include "Core/Popup/PopupSettingsTemplate.h"

#include "Core/UI/RunScreenParts.h"
#include "Engine/Util/ScreenParts.h"
#include "Localization/VrLocalizationCanvas.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Vorlen::Core {

using platform::Color;
using platform::Node;
using platform::Vec2;
using Tesk::Engine::AddLabel;
using Tesk::Engine::AddPicture;
using Tesk::Engine::PinnedElement;
using Tesk::Engine::StretchedElement;

namespace {

const Color Dim{0, 0, 0, 0.6f};
const Color PanelColour = Color::FromRgba8(44, 52, 78);
const Color ControlColour = Color::FromRgba8(232, 228, 214);
const Color LabelColour = Color::FromRgba8(236, 238, 244);
const Color InkColour = Color::FromRgba8(40, 40, 48);
const Color TickColour = Color::FromRgba8(88, 178, 96);

// The panel is 880 x 1000 canvas units; rows stand at fractions of its height.
constexpr Vec2 PanelSize{880, 1000};
// Neighbouring rows need room for the 110-unit controls: 0.66 to 0.44 of 1000 is 220 units between
// row positions, and 0.44 to 0.24 is 200, which leaves 90 free. Moving a row means checking both
// neighbours.
constexpr float LanguageRow = 0.66f;
constexpr float SoundRow = 0.44f;
constexpr float NotificationRow = 0.24f;

// Binds a label to its localisation key, when the scene gives both a table and a key.
void Localize(platform::Text& label, const PopupSettingsParts& parts, const std::string& key) {
  // Without a table or key no binder is added, and the label keeps the literal text it was created
  // with.
  if (parts.Texts == nullptr || key.empty()) return;
  auto& binder = label.GetNode().AddComponent<Localization::VrLocalizationCanvas>();
  binder._textLabel = &label;
  binder._localizationTable = parts.Texts;
  binder._onLanguageChangedEvent = parts.OnLanguageChanged;
  binder._localizationKey = key;
}

// A row's label on the left half of the panel.
void RowLabel(Node& panel, const char* name, const std::string& text, float row, const PopupSettingsParts& parts,
              const std::string& key) {
  // The label's position is 0.3 of the panel's width, 264 of 880 units; the controls sit at 0.72
  // and 0.78, so a longer text has to fit the 420-unit box.
  auto& label = AddLabel(PinnedElement(panel, name, {0.3f, row}, {420, 90}), text, 52, LabelColour, false);
  label.Alignment = platform::TextAnchor::MiddleLeft;
  Localize(label, parts, key);
}

// A toggle on the right half of a row: a light box with a green tick shown while on.
platform::Toggle& RowToggle(Node& panel, const char* name, float row) {
  Node& box = PinnedElement(panel, name, {0.78f, row}, {110, 110});
  auto& background = RunScreen::AddPanel(box, ControlColour);
  auto& toggle = box.AddComponent<platform::Toggle>();
  toggle.SetTargetGraphic(&background);
  Node& tick = PinnedElement(box, "Tick", {0.5f, 0.5f}, {70, 70});
  auto& tickImage = RunScreen::AddPanel(tick, TickColour);
  // The 70-unit tick covers the middle of the 110-unit box. As it takes no raycasts, a touch there
  // still lands on the box that carries the toggle.
  tickImage.RaycastTarget = false;
  toggle.SetGraphic(&tickImage);
  return toggle;
}

}  // namespace

PopupSettings& BuildPopupSettings(Node& parent, const PopupSettingsParts& parts) {
  Node& root = StretchedElement(parent, "PopupSettings");
  root.SetActive(false);
  auto& popup = root.AddComponent<PopupSettings>();
  // These are borrowed pointers, not copies, so the variables and events must outlive the popup.
  // The parts struct itself is not kept by the popup.
  popup._gameLanguage = parts.GameLanguage;
  popup._onLanguageChangedEvent = parts.OnLanguageChanged;
  popup._muteMasterSound = parts.MuteMasterSound;

  // The dimmer takes the touches meant for the game behind the popup.
  StretchedElement(root, "Dimmer").AddComponent<platform::Image>().SetColor(Dim);

  Node& panel = PinnedElement(root, "Panel", {0.5f, 0.5f}, PanelSize);
  RunScreen::AddPanel(panel, PanelColour);
  Localize(AddLabel(PinnedElement(panel, "Title", {0.5f, 0.88f}, {700, 110}), parts.Title, 72, LabelColour, true), parts,
           parts.TitleKey);

  RowLabel(panel, "LanguageLabel", parts.LanguageLabel, LanguageRow, parts, parts.LanguageLabelKey);
  Node& dropdownNode = PinnedElement(panel, "LanguageDropdown", {0.72f, LanguageRow}, {340, 110});
  auto& dropdownImage = RunScreen::AddPanel(dropdownNode, ControlColour);
  auto& dropdown = dropdownNode.AddComponent<platform::Dropdown>();
  dropdown.SetTargetGraphic(&dropdownImage);
  dropdown.ListSprite = &RunScreen::RoundedPanelSprite();
  dropdown.ItemFontSize = 44;
  // The caption starts empty because its text is the drop-down's to fill from the chosen option.
  auto& caption = AddLabel(StretchedElement(dropdownNode, "Caption"), "", 46, InkColour, false);
  dropdown.SetCaptionText(&caption);
  // Each text has to equal a LanguageStrings key byte for byte, as the handler finds the language
  // by option text. A new language therefore needs an entry in both places. The options are added
  // before the listener is bound, so filling the list cannot reach the handler.
  dropdown.AddOptions({"English", "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4"});  // "한국어"
  popup._languageDropdown = &dropdown;

  RowLabel(panel, "SoundLabel", parts.SoundLabel, SoundRow, parts, parts.SoundLabelKey);
  popup._soundToggle = &RowToggle(panel, "SoundToggle", SoundRow);
  RowLabel(panel, "NotificationLabel", parts.NotificationLabel, NotificationRow, parts, parts.NotificationLabelKey);
  popup._notificationToggle = &RowToggle(panel, "NotificationToggle", NotificationRow);

  Node& close = PinnedElement(panel, "Close", {0.93f, 0.93f}, {100, 100});
  auto& closeImage = RunScreen::AddPanel(close, Color::FromRgba8(196, 78, 72));
  auto& closeButton = close.AddComponent<platform::Button>();
  closeButton.SetTargetGraphic(&closeImage);
  AddLabel(StretchedElement(close, "Cross"), "X", 56, LabelColour, true);

  // The controls may outlive the popup's component (it can be removed alone), so each binding
  // checks it is still there.
  platform::Handle<PopupSettings> self(&popup);
  // The new index is dropped, since the handler takes no argument and works from the drop-down's
  // current state.
  dropdown.OnValueChanged.AddListener([self](int) {
    if (self) self->OnLanguageChange();
  });
  popup._soundToggle->OnValueChanged.AddListener([self](bool) {
    if (self) self->OnSoundSettingChange();
  });
  popup._notificationToggle->OnValueChanged.AddListener([self](bool) {
    if (self) self->OnNotificationChange();
  });
  // The pointer is copied out so that the lambda does not capture the parts reference, which may
  // refer to a temporary that is gone by the first click.
  Tesk::Tools::GameEventBase<>* closeEvent = parts.ClosePopup;
  closeButton.OnClick.AddListener([closeEvent] {
    if (closeEvent != nullptr) closeEvent->RaiseEvent();
  });
  return popup;
}

}  // namespace Vorlen::Core
