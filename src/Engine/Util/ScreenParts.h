#pragma once
// Small builders for the full-screen pages that scene code lays out by hand (the splash and
// loading screens): elements pinned to a point of their parent or stretched over it, a centred
// one-line label, a picture that takes no touches, and the game's round backpack icon.
#include <string>

#include "platform/core/Node.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Tesk::Engine {

// A child pinned by its centre to a point of its parent (fractions of the parent's size), sized
// in canvas units.
platform::Node& PinnedElement(platform::Node& parent, const char* name, platform::Vec2 anchor, platform::Vec2 size);

// A child covering its parent.
platform::Node& StretchedElement(platform::Node& parent, const char* name);

// A centred, unwrapped text that lets touches through.
platform::Text& AddLabel(platform::Node& node, const std::string& text, float size, platform::Color colour, bool bold);

// An image that lets touches through.
platform::Image& AddPicture(platform::Node& node, const platform::Sprite* sprite, platform::Color colour);

// The game's icon: the backpack emoji on a dark blue disc, 256 pixels across.
const platform::Sprite& GameIconSprite();

}  // namespace Tesk::Engine
