/*
 * Converts a sprite description between JSON and platform::Sprite. Load first refuses unknown
 * field names, then reads each field with the sprite's own default as fallback, checks the values
 * that depend on one another, and only then replaces _sprite. Save writes the same fields back,
 * with the enum names going through the tables that Load reads them from. A new field therefore
 * has to be added to the Fields list, to Load and to Save.
 */
#include "CustomSO/SpriteAsset.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/assets/AssetLoadContext.h"

namespace Vorlen::GameAssets {
namespace {

// Used in both directions, by ReadName and NameOf, so a kind missing here can be neither read nor
// written under its own name.
constexpr std::array<std::pair<platform::SpriteKind, std::string_view>, 4> KindNames{{
    {platform::SpriteKind::Solid, "Solid"},
    {platform::SpriteKind::Panel, "Panel"},
    {platform::SpriteKind::Emoji, "Emoji"},
    {platform::SpriteKind::Png, "Png"},
}};
constexpr std::array<std::pair<platform::SpriteShape, std::string_view>, 3> ShapeNames{{
    {platform::SpriteShape::Square, "Square"},
    {platform::SpriteShape::Rounded, "Rounded"},
    {platform::SpriteShape::Circle, "Circle"},
}};

template <class E, size_t N>
E ReadName(const platform::AssetLoadContext& ctx, const nlohmann::json& data, std::string_view field,
           const std::array<std::pair<E, std::string_view>, N>& names, E fallback) {
  // An absent field gives the fallback, while a present one must be a string that matches a name
  // exactly, including case: "png" is refused where "Png" is accepted.
  const nlohmann::json* value = ctx.Find(data, field);
  if (value == nullptr) return fallback;
  std::string list;
  for (const auto& [member, name] : names) list += (list.empty() ? "" : ", ") + std::string(name);
  if (!value->is_string()) ctx.Fail(*value, "expected one of " + list + ", " + platform::DescribeJsonValue(*value));
  for (const auto& [member, name] : names)
    if (name == value->get_ref<const std::string&>()) return member;
  // No return follows, so this relies on Fail not coming back.
  ctx.Fail(*value, "unknown name '" + value->get<std::string>() + "' (expected one of " + list + ")");
}

template <class E, size_t N>
std::string_view NameOf(E member, const std::array<std::pair<E, std::string_view>, N>& names) {
  for (const auto& [m, name] : names)
    if (m == member) return name;
  // A member without an entry is written under the table's first name, such as "Solid" for a kind.
  return names[0].second;
}

constexpr std::string_view Fields[] = {"kind",  "pixelSize", "borderLeft",   "borderBottom", "borderRight",
                                       "borderTop", "shape", "fill", "outline", "outlineWidth",
                                       "cornerRadius", "glyph", "glyphScale", "path"};

}  // namespace

void SpriteAsset::Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) {
  // Reads below fall back silently when a field is absent, so a misspelt "pixelsize" would go
  // unnoticed without this pass. The "type" key is let through because it names the asset class
  // and is no sprite field.
  for (auto it = data.begin(); it != data.end(); ++it) {
    if (it.key() == "type") continue;
    bool known = false;
    for (std::string_view field : Fields) known = known || field == it.key();
    if (!known) ctx.FailField(data, it.key(), "unknown field of a sprite");
  }
  // Filled as a local and moved into _sprite at the end, so the stored sprite is not touched until
  // the checks have passed.
  platform::Sprite s;
  // The name comes from the asset's id, which is why it is neither an accepted field nor written
  // by Save.
  s.Name = ctx.Id();
  s.Kind = ReadName(ctx, data, "kind", KindNames, s.Kind);
  s.PixelSize = ctx.Vec2(data, "pixelSize", s.PixelSize);
  s.BorderLeft = ctx.Float(data, "borderLeft", s.BorderLeft);
  s.BorderBottom = ctx.Float(data, "borderBottom", s.BorderBottom);
  s.BorderRight = ctx.Float(data, "borderRight", s.BorderRight);
  s.BorderTop = ctx.Float(data, "borderTop", s.BorderTop);
  s.Shape = ReadName(ctx, data, "shape", ShapeNames, s.Shape);
  s.Fill = ctx.Color(data, "fill", s.Fill);
  s.Outline = ctx.Color(data, "outline", s.Outline);
  s.OutlineWidth = ctx.Float(data, "outlineWidth", s.OutlineWidth);
  s.CornerRadius = ctx.Float(data, "cornerRadius", s.CornerRadius);
  s.Glyph = ctx.String(data, "glyph", s.Glyph);
  s.GlyphScale = ctx.Float(data, "glyphScale", s.GlyphScale);
  s.Path = ctx.String(data, "path", s.Path);
  if (s.PixelSize.x <= 0 || s.PixelSize.y <= 0) ctx.FailField(data, "pixelSize", "expected a size above 0 on both axes");
  // These two checks need both Kind and its partner field, so they come after the reads; a glyph
  // or path on another kind is accepted and kept.
  if (s.Kind == platform::SpriteKind::Emoji && s.Glyph.empty())
    ctx.FailField(data, "glyph", "an Emoji sprite needs its glyph text");
  if (s.Kind == platform::SpriteKind::Png && s.Path.empty())
    ctx.FailField(data, "path", "a Png sprite needs the path of its file under the assets folder");
  _sprite = std::move(s);
}

// Writes each field even when it equals its default, so a file that left some out comes back with
// them spelled out.
void SpriteAsset::Save(nlohmann::json& data) const {
  platform::JsonWriter writer;
  data["kind"] = std::string(NameOf(_sprite.Kind, KindNames));
  writer.WriteValue(_sprite.PixelSize, data["pixelSize"]);
  data["borderLeft"] = _sprite.BorderLeft;
  data["borderBottom"] = _sprite.BorderBottom;
  data["borderRight"] = _sprite.BorderRight;
  data["borderTop"] = _sprite.BorderTop;
  data["shape"] = std::string(NameOf(_sprite.Shape, ShapeNames));
  writer.WriteValue(_sprite.Fill, data["fill"]);
  writer.WriteValue(_sprite.Outline, data["outline"]);
  data["outlineWidth"] = _sprite.OutlineWidth;
  data["cornerRadius"] = _sprite.CornerRadius;
  data["glyph"] = _sprite.Glyph;
  data["glyphScale"] = _sprite.GlyphScale;
  data["path"] = _sprite.Path;
}

}  // namespace Vorlen::GameAssets
