#pragma once
// The game's built-in sounds as synthesiser descriptors, by the names the audio table uses:
// interface and item effects ("ui_click", "coin", "buy", ...), combat effects ("hit",
// "monster_die", ...), jingles ("win", "levelup", ...) and the music loops "bgm_lobby",
// "bgm_battle" and "bgm_manage".
#include <string_view>
#include <vector>

#include "platform/audio/SynthDescriptor.h"

namespace platform {

class SynthPresets {
 public:
  // Every preset, effects first, then music.
  static const std::vector<SynthDescriptor>& All();
  // Null when no preset has the name.
  static const SynthDescriptor* Find(std::string_view name);
};

}  // namespace platform
