#pragma once
// How a local service stand-in answers the requests that a device SDK would answer later.
namespace platform {

enum class ServiceAnswers {
  // Success on the main loop at the next frame, as a working device would: desktop runs.
  NextFrame,
  // Only when a test calls the stand-in's answer functions: tests choose success, failure and
  // timing themselves.
  OnRequest,
};

}  // namespace platform
