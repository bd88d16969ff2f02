#pragma once
// Named sounds, rendered on first use and kept: the presets, plus any descriptor content adds.
//
// The audio table asks for clips by name; rendering happens once per name, so a sound asked for
// every hit costs a lookup. Replacing a descriptor drops its rendered clip, and clips already
// handed out stay valid (they are shared).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthDescriptor.h"

namespace platform {

enum class WithPresets { No, Yes };

class SynthBank {
 public:
  explicit SynthBank(WithPresets presets = WithPresets::Yes);

  // Adds the descriptor, or replaces the one of the same name. A descriptor that doesn't
  // validate is refused and the problem returned; nothing is added then.
  std::optional<std::string> Add(SynthDescriptor descriptor);

  bool Has(std::string_view name) const;
  // The clip for the name, rendered now if it wasn't yet. Null, with a warning, when no sound
  // has the name.
  AudioClipPtr Get(std::string_view name);
  // Names in alphabetical order.
  std::vector<std::string> Names() const;

 private:
  struct Entry {
    SynthDescriptor Descriptor;
    AudioClipPtr Clip;
  };
  std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace platform
