#pragma once
// The screen a player sees while a scene change runs: the game's icon and title, a caption, and a
// progress bar with its percentage. It is the content of the loading scene ("Loading_Default"),
// built under that scene's canvas.
//
// The loading scene does not know how far the change has come, so the bar follows the
// transition's known timeline: it fills to 90 % over the 2 s pause (easing out), then creeps
// towards 99 % while the target sets itself up, and never shows 100 % before the scene goes.
// It counts real time, so it moves under a pause hold too.
//
//   LoadingScreen::Build(canvasNode, {.Title = "Vorlen", .Caption = "Loading..."});
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Tesk::Engine {

struct LoadingScreenText {
  std::string Title;
  std::string Caption;
};

class LoadingScreen : public platform::Component {
 public:
  // Seconds of real time in which the bar reaches FirstStop: the scene change's pause.
  static constexpr float ExpectedSeconds = 2;
  static constexpr float FirstStop = 0.9f;
  static constexpr float LastStop = 0.99f;

  // Scene data: the bar's filled part, stretched over the bar's left end to its progress.
  platform::Handle<platform::RectTransform> _fill;
  platform::Handle<platform::Text> _percentText;

  // Builds the whole screen under a canvas node (1080 x 1920 reference) and returns its view.
  static LoadingScreen& Build(platform::Node& canvas, const LoadingScreenText& text);

  // The shown progress, 0 to LastStop, after this many seconds on screen.
  static float ProgressAt(float seconds);
  float Progress() const { return ProgressAt(_elapsed); }

 protected:
  void Awake() override { Show(); }
  void Update() override;

 private:
  void Show();

  float _elapsed = 0;
};

}  // namespace Tesk::Engine
