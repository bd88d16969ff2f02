#pragma once
// The effects an item view draws behind and in front of an item's picture, named by the
// template that builds each one; an empty name is no effect.
#include <string>

namespace Vorlen::GameAssets {

struct EffectData {
  std::string BackgroundEffectTemplate;
  std::string ForegroundEffectTemplate;

  template <class V>
  void Fields(V& v) {
    v("backgroundEffectTemplate", BackgroundEffectTemplate);
    v("foregroundEffectTemplate", ForegroundEffectTemplate);
  }
};

}  // namespace Vorlen::GameAssets
