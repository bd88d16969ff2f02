#pragma once
// How one sound plays. Start from the defaults and change what differs:
//   PlayOptions o; o.Loop = true; o.Volume = 0.8f;
namespace platform {

struct PlayOptions {
  bool Loop = false;
  // Multiplies the track and master volumes. Values below 0 (or not a number) play silent.
  float Volume = 1.f;
  // Playback rate: 1 as recorded, 1.1 a little faster and higher. Kept within the sound
  // manager's MinPitch and MaxPitch.
  float Pitch = 1.f;
  // The sound survives scene changes and StopAll(IncludePersistent::No). Other sounds stop when
  // the scene that was active when they started unloads.
  bool Persistent = false;
  // The source is kept, and its handle stays valid, after the sound ends or is stopped, until
  // it is released (SoundHandle::Release, FreeTrack or StopAll). Other sources go back to the
  // pool as soon as they end, and their handles turn invalid.
  bool NoRecycle = false;
};

}  // namespace platform
