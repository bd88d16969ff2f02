/*
 * Builds pieces of UI on nodes the caller passes in: panels, labels, buttons and rows.
 * AddTextButton combines the others, with AddPanel for its background and AddText for its caption,
 * and AddText hands each new label to Localize. The two sprite functions keep their results in
 * function statics, so references and pointers to them stay valid while the program runs.
 */
#include "Core/UI/RunScreenParts.h"

#include <map>
#include <memory>

#include "Engine/Util/ScreenParts.h"
#include "Localization/VrLocalizationCanvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::Core::RunScreen {

using platform::Color;
using platform::Node;
using platform::Vec2;

const platform::Sprite& RoundedPanelSprite() {
  static const platform::Sprite sprite = [] {
    platform::Sprite s;
    s.Name = "RunPanel";
    s.Kind = platform::SpriteKind::Panel;
    s.Shape = platform::SpriteShape::Rounded;
    s.PixelSize = {128, 128};
    s.CornerRadius = 28;
    // The 32-pixel border is wider than the 28-pixel corner radius, so each curve lies whole
    // inside an unstretched corner slice, and the middle 64 of the 128 pixels take up the
    // stretching.
    s.BorderLeft = s.BorderBottom = s.BorderRight = s.BorderTop = 32;
    return s;
  }();
  return sprite;
}

platform::Image& AddPanel(Node& node, Color colour) {
  auto& image = node.AddComponent<platform::Image>();
  image.SetSprite(&RoundedPanelSprite());
  image.Type = platform::ImageType::Sliced;
  image.SetColor(colour);
  return image;
}

const platform::Sprite& GlyphSprite(const std::string& name, const std::string& glyph, Color fill,
                                    platform::SpriteShape shape, float glyphScale) {
  static std::map<std::string, std::unique_ptr<platform::Sprite>> sprites;
  // Looking up a new name inserts a null pointer, which the check below fills. The name alone is
  // the key: a later call with the same name gets the first sprite, whatever glyph, fill, shape or
  // scale it passes.
  std::unique_ptr<platform::Sprite>& slot = sprites[name];
  if (slot == nullptr) {
    slot = std::make_unique<platform::Sprite>();
    slot->Name = name;
    slot->Kind = glyph.empty() ? platform::SpriteKind::Panel : platform::SpriteKind::Emoji;
    slot->PixelSize = {128, 128};
    slot->Shape = shape;
    slot->CornerRadius = 24;
    slot->Fill = fill;
    slot->Glyph = glyph;
    slot->GlyphScale = glyphScale;
  }
  return *slot;
}

void Localize(platform::Text& label, const Texts& texts, const std::string& key) {
  // Without a table or a key no binder is added, and the label keeps the text it already has.
  if (texts.Table == nullptr || key.empty()) return;
  auto& binder = label.GetNode().AddComponent<Localization::VrLocalizationCanvas>();
  binder._textLabel = &label;
  binder._localizationTable = texts.Table;
  binder._onLanguageChangedEvent = texts.OnLanguageChanged;
  binder._localizationKey = key;
}

platform::Text& AddText(Node& node, const std::string& text, float size, Color colour, bool bold, const Texts& texts,
                        const std::string& key) {
  auto& label = Tesk::Engine::AddLabel(node, text, size, colour, bold);
  Localize(label, texts, key);
  return label;
}

platform::Button& AddTextButton(Node& parent, const char* name, Vec2 anchor, Vec2 size, const std::string& label,
                                Color colour, const Texts& texts, const std::string& key) {
  Node& node = Tesk::Engine::PinnedElement(parent, name, anchor, size);
  auto& image = AddPanel(node, colour);
  auto& button = node.AddComponent<platform::Button>();
  button.SetTargetGraphic(&image);
  // The letters scale with the button: a height of 100 gives a text size of 42.
  AddText(Tesk::Engine::StretchedElement(node, "Label"), label, size.y * 0.42f, LabelColour, true, texts, key);
  return button;
}

Node& AddRow(Node& parent, const char* name, Vec2 anchor, Vec2 size, float spacing) {
  Node& row = Tesk::Engine::PinnedElement(parent, name, anchor, size);
  auto& layout = row.AddComponent<platform::HorizontalLayoutGroup>();
  layout.Spacing = spacing;
  layout.ChildAlignment = platform::TextAnchor::MiddleCenter;
  return row;
}

}  // namespace Vorlen::Core::RunScreen
