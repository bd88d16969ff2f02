/*
 * Builds the bar's node tree and hands the pieces to one LobbyTopUI, which draws from the display
 * variables given to it. Both counters come from one helper, which also passes back the icon node
 * for the returned struct. No balance or level is read here, and the pointers in the parts are
 * stored as they are, so what they point to must outlive the bar.
 */
#include "Lobby/LobbyTopUITemplate.h"

#include "Lobby/LobbyLook.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace Vorlen::Lobby {

using platform::Node;
using platform::Vec2;

namespace {

// Rows of the bar, as fractions of its height from the bottom.
constexpr float UpperRow = 0.7f;
constexpr float LowerRow = 0.27f;
constexpr float CounterWidth = 330;
constexpr float IconSize = 96;

// A counter: a dark pill with the resource's icon at its left and its amount beside it.
platform::Text& Counter(Node& bar, const char* name, float x, const platform::Sprite* sprite, Node*& iconOut) {
  Node& pill = Look::Placed(bar, name, {x, UpperRow}, {0, 0}, {CounterWidth, 110});
  Look::AddCard(pill, Look::Backdrop, false);
  Node& icon = Look::Placed(pill, "Icon", {0, 0.5f}, {60, 0}, {IconSize, IconSize});
  auto& picture = icon.AddComponent<platform::Image>();
  picture.SetSprite(sprite);
  picture.RaycastTarget = false;
  iconOut = &icon;
  // The amount is 330 - 120 = 210 wide with its middle 40 right of the pill's, which leaves 20
  // free at the right end. Right alignment makes longer numbers grow towards the icon.
  Node& amount = Look::Placed(pill, "Amount", {0.5f, 0.5f}, {40, 0}, {CounterWidth - 120, 100});
  auto& text = Look::AddText(amount, {}, "", "0", 56, Look::Light, true);
  text.Alignment = platform::TextAnchor::MiddleRight;
  return text;
}

}  // namespace

LobbyTopBar BuildLobbyTopBar(Node& parent, const LobbyTopBarParts& parts) {
  LobbyTopBar made;
  Node& bar = Look::EdgeStrip(parent, "TopBar", true, TopBarHeight);
  Look::AddCard(bar, Look::Bar);

  auto& top = bar.AddComponent<LobbyTopUI>();
  top._playerDataAsset = parts.PlayerData;
  top._displayExp = parts.Display.DisplayExp;
  top._displayGold = parts.Display.DisplayGold;
  top._displaySoul = parts.Display.DisplaySoul;
  top._goldText = &Counter(bar, "Gold", 0.2f, parts.GoldIcon, made.GoldIcon);
  top._soulText = &Counter(bar, "Soul", 0.55f, parts.SoulIcon, made.SoulIcon);

  Node& settings = Look::Placed(bar, "Settings", {0.9f, UpperRow}, {0, 0}, {120, 120});
  made.SettingsButton = &Look::AddButton(settings, Look::Shade);
  auto& gear = Look::Placed(settings, "Gear", {0.5f, 0.5f}, {0, 0}, {96, 96}).AddComponent<platform::Image>();
  gear.SetSprite(&Look::EmojiSprite("Settings", "\xE2\x9A\x99\xEF\xB8\x8F"));  // gear
  gear.RaycastTarget = false;
  Tesk::Engine::Meta::GameEventPopupState* open = parts.OpenPopup;
  // The lambda copies the pointer because the parts may be a temporary, gone by the time of a
  // press. Without an event a press does nothing.
  made.SettingsButton->OnClick.AddListener([open] {
    if (open != nullptr) open->RaiseEvent(Tesk::Engine::Meta::PopupType::Setting);
  });

  Node& badge = Look::Placed(bar, "Level", {0.1f, LowerRow}, {0, 0}, {110, 110});
  auto& disc = badge.AddComponent<platform::Image>();
  disc.SetSprite(&Look::DiscSprite());
  disc.SetColor(Look::Gold);
  disc.RaycastTarget = false;
  top._levelText = &Look::AddText(Look::Placed(badge, "Value", {0.5f, 0.5f}, {0, 0}, {110, 110}), {}, "", "1", 60,
                                  Look::Ink, true);
  made.LevelBadge = &badge;

  Node& track = Look::Spanning(bar, "ExpBar", {0.18f, LowerRow}, {0.96f, LowerRow});
  // Both anchors share one height, so the span itself is zero high and this size delta alone gives
  // the track its 64 units.
  platform::RectTransform::Of(track).SetSizeDelta({0, 64});
  Look::AddCard(track, Look::Backdrop, false);
  Node& fill = Look::Spanning(track, "Fill", {0, 0}, {1, 1});
  Look::AddCard(fill, Look::Green, false);
  auto& expBar = track.AddComponent<platform::Scrollbar>();
  expBar.BarDirection = platform::Scrollbar::Direction::LeftToRight;
  // A display, not a control: it never takes a drag.
  expBar.Interactable = false;
  expBar.Transition = platform::Selectable::TransitionMode::None;
  expBar.SetHandleRect(&platform::RectTransform::Of(fill));
  // Value 0 holds the handle at the left end, so the share it covers grows from there.
  expBar.SetValueWithoutNotify(0);
  top._scrollbar = &expBar;
  // A child of the track rather than of the fill, so the text keeps the full width while the
  // handle shrinks.
  top._expText = &Look::AddText(Look::Spanning(track, "Amount", {0, 0}, {1, 1}), {}, "", "", 44, Look::Light, true);
  return made;
}

}  // namespace Vorlen::Lobby
