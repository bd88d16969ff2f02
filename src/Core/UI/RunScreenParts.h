#pragma once
// Small builders shared by the run's screen parts (the HUD, the enemy backpack overlay, the
// result and rest popups), over the engine's screen parts: rounded panels, a button with a
// label, a picture of an emoji glyph, a row that lays its children out side by side, and a
// text bound to a localisation key.
#include <string>

#include "Localization/VorlenLocalizationTableAsset.h"
#include "StateChannels/GameEventBase.h"
#include "platform/core/Node.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/util/Math.h"

namespace Vorlen::Core::RunScreen {

// The colours the run's screens share.
inline const platform::Color Dim{0, 0, 0, 0.6f};
inline const platform::Color PanelColour = platform::Color::FromRgba8(44, 52, 78);
inline const platform::Color CardColour = platform::Color::FromRgba8(62, 72, 104);
inline const platform::Color LabelColour = platform::Color::FromRgba8(236, 238, 244);
inline const platform::Color GoColour = platform::Color::FromRgba8(76, 160, 88);
inline const platform::Color LeaveColour = platform::Color::FromRgba8(196, 78, 72);
inline const platform::Color GoldColour = platform::Color::FromRgba8(240, 196, 72);

// Where the texts of a screen come from: with a table, a label whose key is not empty shows
// the key's text in the chosen language and follows the language-changed event.
struct Texts {
  const GameAssets::VorlenLocalizationTableAsset* Table = nullptr;
  Tesk::Tools::GameEventBase<>* OnLanguageChanged = nullptr;
};

// A rounded panel, nine-sliced so its corners keep their size.
const platform::Sprite& RoundedPanelSprite();
platform::Image& AddPanel(platform::Node& node, platform::Color colour);

// A sprite of an emoji glyph on a shape, made once per name and kept for the process.
const platform::Sprite& GlyphSprite(const std::string& name, const std::string& glyph, platform::Color fill,
                                    platform::SpriteShape shape = platform::SpriteShape::Circle,
                                    float glyphScale = 0.72f);

// A label over a child covering `node`, bound to `key` when the texts have a table.
platform::Text& AddText(platform::Node& node, const std::string& text, float size, platform::Color colour, bool bold,
                        const Texts& texts = {}, const std::string& key = {});
void Localize(platform::Text& label, const Texts& texts, const std::string& key);

// A rounded button pinned at `anchor` of its parent with a centred label.
platform::Button& AddTextButton(platform::Node& parent, const char* name, platform::Vec2 anchor, platform::Vec2 size,
                                const std::string& label, platform::Color colour, const Texts& texts = {},
                                const std::string& key = {});

// A child pinned at `anchor` that lays its children out left to right, centred, `spacing`
// canvas units apart, each at its own size.
platform::Node& AddRow(platform::Node& parent, const char* name, platform::Vec2 anchor, platform::Vec2 size,
                       float spacing);

}  // namespace Vorlen::Core::RunScreen
