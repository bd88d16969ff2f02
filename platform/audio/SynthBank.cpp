/*
 * Keeps descriptors by name and renders a clip the first time it is asked for. Presets enter the
 * map unchecked, so a faulty one shows up only when Get renders it, while Add validates first.
 */
#include "platform/audio/SynthBank.h"

#include "platform/audio/Synth.h"
#include "platform/audio/SynthPresets.h"
#include "platform/util/Log.h"

namespace platform {

SynthBank::SynthBank(WithPresets presets) {
  if (presets == WithPresets::Yes)
    for (const SynthDescriptor& d : SynthPresets::All()) _entries[d.Name] = Entry{d, nullptr};
}

std::optional<std::string> SynthBank::Add(SynthDescriptor descriptor) {
  if (auto problem = ValidateSynthDescriptor(descriptor)) return problem;
  // Copied because the descriptor, name included, is moved from on the next line.
  std::string name = descriptor.Name;
  _entries[name] = Entry{std::move(descriptor), nullptr};
  return std::nullopt;
}

bool SynthBank::Has(std::string_view name) const { return _entries.find(name) != _entries.end(); }

AudioClipPtr SynthBank::Get(std::string_view name) {
  auto it = _entries.find(name);
  if (it == _entries.end()) {
    Log::Warning("No sound is named '" + std::string(name) + "'");
    return nullptr;
  }
  // A failed render leaves the clip null, so the next Get tries, and warns, again.
  if (!it->second.Clip) it->second.Clip = Synth::Render(it->second.Descriptor);
  return it->second.Clip;
}

std::vector<std::string> SynthBank::Names() const {
  std::vector<std::string> names;
  names.reserve(_entries.size());
  for (const auto& [name, entry] : _entries) names.push_back(name);
  return names;
}

}  // namespace platform
