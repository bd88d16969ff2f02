#pragma once
// A small chiptune loop from a seed: a square-wave lead over a triangle bass with kick, snare and
// hi-hat, a chord per bar from a common progression.
//
// The loop is exactly Bars * 4 beats long at the tempo, in whole frames, and every note's tail
// that runs past the end is mixed back in at the start, so the clip loops without a click or a
// gap. The same descriptor and seed always give the same samples.
//
//   Render
//     pick a progression, two melodic motifs, a bass pattern and a kick variant from the seed
//     for each bar: lead notes (motif A, B, A, then a cadence to the tonic), bass, drums
//     mix every note into the circular stereo buffer with its pan, then limit the peak
#include <cstddef>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthDescriptor.h"

namespace platform {

class MusicGenerator {
 public:
  // A stereo clip for a music descriptor; the caller validated it (Synth::Render does).
  static AudioClipPtr Render(const SynthDescriptor& descriptor);

  // Frames in one loop of the music at the synthesiser's rate.
  static size_t LoopFrames(const MusicParams& music);

  // Hz of a MIDI note number (69 = A4 = 440 Hz).
  static double NoteFrequency(double midiNote);
};

}  // namespace platform
