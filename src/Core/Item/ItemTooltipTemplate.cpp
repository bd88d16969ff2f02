/*
 * Builds the item tooltip's node tree in code: a stretched root that carries the
 * VorlenItemStatusView, and below it one card with four localised lines and a weapon row.
 * BuildItemTooltip creates each part and stores it in the view's fields, so the view can reach the
 * labels without searching for nodes. Labels start empty and the card starts inactive, so nothing
 * shows until an item is displayed.
 */
#include "Core/Item/ItemTooltipTemplate.h"

#include "Engine/Util/ScreenParts.h"
#include "Localization/VrLocalizationCanvas.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Vorlen::Core {

using platform::Color;
using platform::Node;
using platform::Vec2;
using Tesk::Engine::AddLabel;
using Tesk::Engine::PinnedElement;

namespace {

const Color CardColour{0.09f, 0.1f, 0.14f, 0.94f};
const Color TextColour = Color::FromRgba8(236, 238, 244);
const Color QuietColour = Color::FromRgba8(176, 182, 198);

// The card is 640 x 440 canvas units; rows stand at fractions of its height.
constexpr Vec2 CardSize{640, 440};
// Rows scale with the card's height but their boxes don't: title and grade stand 0.17 x 440, about
// 75 units, apart, with boxes 70 and 56 high. A shorter card brings them closer to overlapping.
constexpr float TitleRow = 0.86f;
constexpr float GradeRow = 0.69f;
constexpr float DescriptionRow = 0.42f;
constexpr float WeaponRow = 0.12f;

// Built once on first call and kept for the rest of the program, so the image can hold its
// address.
const platform::Sprite& CardSprite() {
  static const platform::Sprite sprite = [] {
    platform::Sprite s;
    s.Name = "TooltipCard";
    s.Kind = platform::SpriteKind::Panel;
    s.Shape = platform::SpriteShape::Rounded;
    s.PixelSize = {96, 96};
    s.CornerRadius = 24;
    // The border exceeds the corner radius (28 against 24), so slicing stretches only the straight
    // middle, 96 - 2 x 28 = 40 pixels, and the corners stay round.
    s.BorderLeft = s.BorderBottom = s.BorderRight = s.BorderTop = 28;
    return s;
  }();
  return sprite;
}

// A line of the card, bound to the localisation table; its text is set per item.
platform::Handle<Localization::VrLocalizationCanvas> Line(Node& card, const char* name, Vec2 anchor, Vec2 size, float fontSize,
                                                           bool bold, platform::TextAnchor alignment, const ItemTooltipParts& parts) {
  auto& label = AddLabel(PinnedElement(card, name, anchor, size), "", fontSize, TextColour, bold);
  label.Alignment = alignment;
  auto& binder = label.GetNode().AddComponent<Localization::VrLocalizationCanvas>();
  binder._textLabel = &label;
  binder._localizationTable = parts.Texts;
  return &binder;
}

}  // namespace

VorlenItemStatusView& BuildItemTooltip(Node& parent, const ItemTooltipParts& parts) {
  Node& root = Tesk::Engine::StretchedElement(parent, "ItemTooltip");
  auto& view = root.AddComponent<VorlenItemStatusView>();
  view._showStatusViewEvent = parts.ShowItemTooltip;
  view._gameDataAsset = parts.GameData;
  view._boundLayoutRect = parts.Bound;

  Node& card = PinnedElement(root, "Card", {0.5f, 0.5f}, CardSize);
  auto& cardRect = platform::RectTransform::Of(card);
  // With the pivot at the bottom middle, positioning the card places its lower edge and the card
  // extends upward from there.
  cardRect.SetPivot({0.5f, 0});
  auto& image = card.AddComponent<platform::Image>();
  image.SetSprite(&CardSprite());
  image.Type = platform::ImageType::Sliced;
  image.SetColor(CardColour);
  // The background must not catch pointer hits meant for what lies under it.
  image.RaycastTarget = false;
  view._statusView = &card;
  view._layoutRect = &cardRect;

  view._titleText = Line(card, "Title", {0.5f, TitleRow}, {580, 70}, 48, true, platform::TextAnchor::MiddleLeft, parts);
  view._itemGradeText = Line(card, "Grade", {0.25f, GradeRow}, {260, 56}, 34, false, platform::TextAnchor::MiddleLeft, parts);
  view._itemCategoryText = Line(card, "Category", {0.72f, GradeRow}, {300, 56}, 34, false, platform::TextAnchor::MiddleRight, parts);
  view._descriptionText = Line(card, "Description", {0.5f, DescriptionRow}, {580, 170}, 32, false, platform::TextAnchor::UpperLeft, parts);
  if (platform::Text* description = view._descriptionText->Text()) {
    description->WordWrapping = true;
    // Replaces the TextColour that Line gave the label.
    description->SetColor(QuietColour);
  }

  // Each value behind its icon: the time between hits, and the damage of a hit.
  Node& weapons = PinnedElement(card, "Weapon", {0.5f, WeaponRow}, {580, 60});
  // Icons and numbers are plain labels without a localisation binder, unlike the lines above.
  AddLabel(PinnedElement(weapons, "CooldownIcon", {0.08f, 0.5f}, {60, 60}), "⏱️", 36, TextColour, false);
  auto& cooldown = AddLabel(PinnedElement(weapons, "Cooldown", {0.3f, 0.5f}, {200, 60}), "", 36, TextColour, false);
  cooldown.Alignment = platform::TextAnchor::MiddleLeft;
  AddLabel(PinnedElement(weapons, "DamageIcon", {0.58f, 0.5f}, {60, 60}), "⚔️", 36, TextColour, false);
  auto& damage = AddLabel(PinnedElement(weapons, "Damage", {0.8f, 0.5f}, {200, 60}), "", 36, TextColour, false);
  damage.Alignment = platform::TextAnchor::MiddleLeft;
  view._weaponGroup = &weapons;
  view._weaponCoolDownText = &cooldown;
  view._weaponDamageText = &damage;

  // Only the card is switched off; the root stays active so the view on it can still run and show
  // the card.
  card.SetActive(false);
  return view;
}

}  // namespace Vorlen::Core
