#pragma once
// A sound in memory: interleaved float PCM, mono or stereo, with a name.
//
// Clips are immutable once made and shared by pointer between the game, the sound manager and
// the backend's caches. Every clip gets a process-unique id, so a cache keyed on it never
// mistakes a new clip for a freed one that happened to live at the same address.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
 public:
  static constexpr int DefaultSampleRate = 44100;

  // samples holds channels values per frame. Non-finite values become silence and the rest are
  // clamped to [-1, 1], so nothing a synthesiser bug produces can reach the device as a blast.
  // Throws std::invalid_argument for a channel count other than 1 or 2, a sample count that is
  // not a whole number of frames, or a sample rate outside 8000 to 192000 Hz.
  static std::shared_ptr<const AudioClip> Create(std::string name, int channels, std::vector<float> samples,
                                                 int sampleRate = DefaultSampleRate);

  const std::string& Name() const { return _name; }
  uint64_t Id() const { return _id; }
  int Channels() const { return _channels; }
  int SampleRate() const { return _sampleRate; }
  size_t FrameCount() const { return _samples.size() / static_cast<size_t>(_channels); }
  // Seconds.
  double Duration() const { return static_cast<double>(FrameCount()) / _sampleRate; }
  const std::vector<float>& Samples() const { return _samples; }
  // One channel's value at a frame; a mono clip answers the same for either channel.
  float SampleAt(size_t frame, int channel) const {
    return _samples[frame * static_cast<size_t>(_channels) + static_cast<size_t>(_channels == 1 ? 0 : channel)];
  }
  // The largest absolute sample value.
  float Peak() const;

 private:
  AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate);

  std::string _name;
  uint64_t _id;
  int _channels;
  int _sampleRate;
  std::vector<float> _samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform
