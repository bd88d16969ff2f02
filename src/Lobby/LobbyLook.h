#pragma once
// The lobby's shared look, for the builders of its screen parts: the palette, the rounded card
// and disc sprites, emoji icons, and small element builders (a child placed at an anchor with an
// offset, a strip along an edge, a card, a button, a label that shows a localisation key in the
// chosen language and follows a language change).
//
// Layout is in canvas units of the 1080 x 1920 reference screen.
#include <string>

#include "Localization/VorlenLocalizationTableAsset.h"
#include "StateChannels/GameEventBase.h"
#include "platform/core/Node.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Vorlen::Lobby {

// Where the lobby's labels find their texts. Without a table a label shows its fallback text.
struct LobbyTexts {
  const GameAssets::VorlenLocalizationTableAsset* Table = nullptr;
  Tesk::Tools::GameEventBase<>* OnLanguageChanged = nullptr;
};

namespace Look {

inline const platform::Color Backdrop = platform::Color::FromRgba8(30, 27, 44);
inline const platform::Color Bar = platform::Color::FromRgba8(52, 45, 76);
inline const platform::Color Card = platform::Color::FromRgba8(250, 244, 230);
inline const platform::Color Ink = platform::Color::FromRgba8(40, 36, 52);
inline const platform::Color SoftInk = platform::Color::FromRgba8(96, 90, 112);
inline const platform::Color Light = platform::Color::FromRgba8(250, 246, 235);
inline const platform::Color Gold = platform::Color::FromRgba8(244, 190, 60);
inline const platform::Color Green = platform::Color::FromRgba8(82, 178, 104);
inline const platform::Color Red = platform::Color::FromRgba8(226, 64, 58);
inline const platform::Color Shade = platform::Color::FromRgba8(80, 74, 100);
inline const platform::Color Dim{0, 0, 0, 0.6f};

// A rounded card, sliced so it stretches to any size.
const platform::Sprite& CardSprite();
// A filled circle.
const platform::Sprite& DiscSprite();
// An emoji glyph on a transparent square, cached by name.
const platform::Sprite& EmojiSprite(const std::string& name, const std::string& glyph, float glyphScale = 0.8f);

// A child whose centre sits at `anchor` (fractions of the parent) moved by `offset`, sized in
// canvas units.
platform::Node& Placed(platform::Node& parent, const std::string& name, platform::Vec2 anchor, platform::Vec2 offset,
                       platform::Vec2 size);
// A child spanning its parent from `anchorMin` to `anchorMax`, inset by `inset` on every side.
platform::Node& Spanning(platform::Node& parent, const std::string& name, platform::Vec2 anchorMin,
                         platform::Vec2 anchorMax, float inset = 0);
// A strip along the parent's top (top = true) or bottom edge, across its width.
platform::Node& EdgeStrip(platform::Node& parent, const std::string& name, bool top, float height);

// A card image in `colour`; it takes touches (so it stops them) unless told otherwise.
platform::Image& AddCard(platform::Node& node, platform::Color colour, bool takesTouches = true);
// A card that presses: the image is the button's graphic.
platform::Button& AddButton(platform::Node& node, platform::Color colour);
// A centred one-line label. With a key and a table it shows the key's text in the chosen
// language and follows the language-changed event; otherwise it shows `text`.
platform::Text& AddText(platform::Node& node, const LobbyTexts& texts, const std::string& key, const std::string& text,
                        float size, platform::Color colour, bool bold = false);

// A tutorial's guide hand: a pointing-up finger `size` wide resting `drop` below the middle of
// `parent`, so its tip points at the parent's position, bobbing `bob` up and back every
// `bobSeconds`. It takes no touches.
platform::Node& AddGuideHand(platform::Node& parent, float size, float drop, float bob, float bobSeconds);

}  // namespace Look
}  // namespace Vorlen::Lobby
