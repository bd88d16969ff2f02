#pragma once
// Application and screen services: what the game may ask of the device it runs on.
//
// Headless runs and tests get fixed defaults (a 1080 x 1920 portrait phone screen, no frame
// rate target); the SDL layer sets the real values at start-up and calls NotifyFocus and
// NotifyPause from the frame loop when the window gains or loses focus or the application is
// sent to the background. Tests change any value with the setters and call ResetForTests.
// Main thread only.
#include <functional>
#include <string_view>

#include "platform/util/Math.h"

namespace platform {

enum class RuntimePlatform { Android, LinuxPlayer, Editor };

enum class SystemLanguage {
  Unknown,
  English,
  Korean,
  Japanese,
  ChineseSimplified,
  ChineseTraditional,
  French,
  German,
  Spanish,
  Portuguese,
  Russian,
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class AppServices {
 public:
  using BoolListener = std::function<void(bool)>;

  // Sleep time-out values with a meaning of their own; any other value is seconds.
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;

  // Screen size in pixels when nothing else is known.
  static constexpr int DefaultScreenWidth = 1080;
  static constexpr int DefaultScreenHeight = 1920;

  static RuntimePlatform Platform();
  static void SetPlatform(RuntimePlatform platform);
  // "Android", "Linux" or "Editor".
  static std::string_view PlatformName();

  // The device's language. On desktop it is read at start-up from the locale environment
  // (LC_ALL, then LC_MESSAGES, then LANG).
  static SystemLanguage DeviceLanguage();
  static void SetDeviceLanguage(SystemLanguage language);
  // Maps a POSIX locale name such as "ko_KR.UTF-8" or "zh_TW" to a language.
  static SystemLanguage LanguageFromLocale(std::string_view locale);

  // Screen size in pixels. Sizes below one pixel are refused with a warning.
  static int ScreenWidth();
  static int ScreenHeight();
  static void SetScreenSize(int width, int height);

  static ScreenOrientation Orientation();
  static void SetOrientation(ScreenOrientation orientation);

  // The area of the screen not covered by notches or rounded corners, in pixels. Until one is
  // set it is the whole screen, and follows the screen size.
  static Rect SafeArea();
  static void SetSafeArea(Rect area);
  static void ResetSafeArea();

  // Seconds of inactivity before the screen dims, or NeverSleep, or SystemSetting (default).
  static int SleepTimeout();
  static void SetSleepTimeout(int timeout);

  // Frames per second the frame loop aims for; -1 (default) leaves it to the platform.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Focus and pause listeners are called in the order they were added, on every
  // notification. A listener may add or remove listeners while being called: one removed
  // is not called afterwards, one added is first called at the next notification.
  static int AddFocusListener(BoolListener listener);
  static void RemoveFocusListener(int id);
  static int AddPauseListener(BoolListener listener);
  static void RemovePauseListener(int id);

  // Called by the frame loop: focus gained (true) or lost; paused (true) or resumed.
  static void NotifyFocus(bool hasFocus);
  static void NotifyPause(bool paused);
  static bool IsFocused();
  static bool IsPaused();

  // Restores every default, the device language read again from the environment, and drops
  // every listener.
  static void ResetForTests();
};

}  // namespace platform
