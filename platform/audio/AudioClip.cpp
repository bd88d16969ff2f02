/*
 * Checks and cleans samples once in Create, the one route to the private constructor, so the
 * read-only accessors and Peak can rely on a valid channel count, whole frames and values within
 * [-1, 1].
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace platform {
namespace {
uint64_t NextClipId() {
  // Atomic so clips may be made on a loading thread too.
  static std::atomic<uint64_t> next{0};
  // Pre-increment makes the first id 1, so 0 is not handed out.
  return ++next;
}
}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate)
    : _name(std::move(name)), _id(NextClipId()), _channels(channels), _sampleRate(sampleRate),
      _samples(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int channels, std::vector<float> samples,
                                                   int sampleRate) {
  if (channels != 1 && channels != 2)
    throw std::invalid_argument("AudioClip '" + name + "': channels must be 1 or 2, not " + std::to_string(channels));
  // Runs after the channel check, which rules out a division by zero here; 5 samples with 2
  // channels leave 1 over and throw.
  if (samples.size() % static_cast<size_t>(channels) != 0)
    throw std::invalid_argument("AudioClip '" + name + "': " + std::to_string(samples.size()) +
                                " samples are not a whole number of stereo frames");
  if (sampleRate < 8000 || sampleRate > 192000)
    throw std::invalid_argument("AudioClip '" + name + "': sample rate " + std::to_string(sampleRate) +
                                " Hz is outside 8000 to 192000 Hz");
  // The finite test has to come first, because std::clamp would let a NaN through.
  for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
  // std::make_shared can't reach the private constructor, hence the plain new.
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), channels, std::move(samples), sampleRate));
}

float AudioClip::Peak() const {
  float peak = 0;
  for (float s : _samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace platform
