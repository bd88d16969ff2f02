/*
 * Builds an information popup whose panel height follows the number of lines. The panel is divided
 * from the top into a title band, one band per line and a button band, and each element is placed
 * at the middle of its band. The same band constants give both the height and the positions, so
 * they have to change together.
 */
#include "Core/Popup/PopupInfoTemplate.h"

#include "Engine/Util/ScreenParts.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::Core {

using platform::Node;
using platform::Vec2;
using Tesk::Engine::PinnedElement;
using Tesk::Engine::StretchedElement;
using namespace RunScreen;

namespace {

constexpr float PanelWidth = 940;
// The panel grows with its page: a title band, one band per line, and the button's band.
constexpr float TitleBand = 170;
constexpr float LineBand = 150;
constexpr float ButtonBand = 190;
constexpr float LineFontSize = 44;
constexpr Vec2 CloseSize{300, 110};

}  // namespace

PopupInfo& BuildPopupInfo(Node& parent, const PopupInfoParts& parts) {
  Node& root = StretchedElement(parent, parts.Name.c_str());
  root.SetActive(false);
  auto& popup = root.AddComponent<PopupInfo>();
  popup.InfoType = parts.InfoType;
  // The dimmer takes the touches meant for the game behind.
  StretchedElement(root, "Dimmer").AddComponent<platform::Image>().SetColor(Dim);

  // Three lines give 170 + 450 + 190 = 810; a page without lines is 360 high.
  const float height = TitleBand + LineBand * static_cast<float>(parts.Lines.size()) + ButtonBand;
  Node& panel = PinnedElement(root, "Panel", {0.5f, 0.5f}, {PanelWidth, height});
  AddPanel(panel, PanelColour);
  Node& title = PinnedElement(panel, "Title", {0.5f, 1}, {PanelWidth - 80, TitleBand});
  // Anchored to the panel's top edge and moved down by half its band, 85, so the title fills the
  // band exactly.
  platform::RectTransform::Of(title).SetAnchoredPosition({0, -TitleBand / 2});
  AddText(title, parts.Title, 64, GoldColour, true, parts.Texts, parts.TitleKey);

  Node& lines = StretchedElement(panel, "Lines");
  for (size_t i = 0; i < parts.Lines.size(); ++i) {
    Node* line = lines.CreateChild("Line" + std::to_string(i));
    auto& rect = platform::RectTransform::Of(*line);
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetSizeDelta({PanelWidth - 100, LineBand});
    rect.SetAnchoredPosition({0, -TitleBand - LineBand * (static_cast<float>(i) + 0.5f)});
    auto& text = AddText(*line, parts.Lines[i].Text, LineFontSize, LabelColour, false, parts.Texts, parts.Lines[i].Key);
    text.WordWrapping = true;
  }

  platform::Button& close = AddTextButton(panel, "Close", {0.5f, 0}, CloseSize, parts.Button, GoColour, parts.Texts,
                                          parts.ButtonKey);
  // The button's centre is 95 above the bottom edge, so its 110 height leaves 40 free on either
  // side within the band.
  platform::RectTransform::Of(close.GetNode()).SetAnchoredPosition({0, ButtonBand / 2});
  Tesk::Tools::GameEventBase<>* event = parts.ClosePopup;
  close.OnClick.AddListener([event] {
    if (event != nullptr) event->RaiseEvent();
  });
  return popup;
}

}  // namespace Vorlen::Core
