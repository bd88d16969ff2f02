#pragma once
// Named art in a data file: the description of one sprite (an emoji glyph on a coloured shape,
// a procedural panel, a flat colour or a PNG), loaded like any asset so that item definitions,
// icons and views refer to it by id. The renderer draws the held platform::Sprite.
//
//   {"type": "SpriteAsset", "kind": "Emoji", "glyph": "🗡️", "shape": "Rounded",
//    "fill": "#8a6a4a", "cornerRadius": 12}
//
// Every field is optional and keeps platform::Sprite's default; the sprite's name is the
// asset's id. A Png sprite needs a path, an Emoji sprite a glyph.
#include <nlohmann/json_fwd.hpp>

#include "platform/assets/Asset.h"
#include "platform/render/Sprite.h"

namespace Vorlen::GameAssets {

class SpriteAsset : public platform::Asset {
 public:
  const platform::Sprite& Sprite() const { return _sprite; }
  // For sprites made in code.
  void SetSprite(platform::Sprite sprite) { _sprite = std::move(sprite); }

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;
  void Save(nlohmann::json& data) const override;

 private:
  platform::Sprite _sprite;
};

}  // namespace Vorlen::GameAssets
