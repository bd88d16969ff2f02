#pragma once
// A per-element material: a shader name and a property bag of floats, colours, textures and
// texture offsets. The render backend honours the shaders the game needs:
//   "UI/Default"  plain tinted sprite
//   "UI/Fade"     covers a pixel where the mask's value (red of "_MaskTex", sampled over the
//                 element) reaches "_Range" (clamped to [0, 1]), coloured by "_Color" times
//                 "_LoadTex"; other pixels are left clear
//   any shader    "_MainTex" offset (texture scroll) from the offsets bag
#include <map>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/util/Math.h"

namespace platform {

struct Material {
  std::string Shader = "UI/Default";
  std::map<std::string, float> Floats;
  std::map<std::string, Color> Colors;
  std::map<std::string, const Sprite*> Textures;
  std::map<std::string, Vec2> TextureOffsets;

  float GetFloat(const std::string& name, float def = 0) const {
    auto it = Floats.find(name);
    return it == Floats.end() ? def : it->second;
  }
  void SetFloat(const std::string& name, float v) { Floats[name] = v; }
  Color GetColor(const std::string& name, Color def = Color::White()) const {
    auto it = Colors.find(name);
    return it == Colors.end() ? def : it->second;
  }
  void SetColor(const std::string& name, Color c) { Colors[name] = c; }
  const Sprite* GetTexture(const std::string& name) const {
    auto it = Textures.find(name);
    return it == Textures.end() ? nullptr : it->second;
  }
  void SetTexture(const std::string& name, const Sprite* s) { Textures[name] = s; }
  Vec2 GetTextureOffset(const std::string& name) const {
    auto it = TextureOffsets.find(name);
    return it == TextureOffsets.end() ? Vec2{} : it->second;
  }
  void SetTextureOffset(const std::string& name, Vec2 o) { TextureOffsets[name] = o; }
  bool HasProperty(const std::string& name) const {
    return Floats.count(name) || Colors.count(name) || Textures.count(name) || TextureOffsets.count(name);
  }
};

}  // namespace platform
