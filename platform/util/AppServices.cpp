/*
 * Holds the application and screen settings in one process-wide State, reached through S(). The
 * setters only record values for the getters to return; NotifyFocus and NotifyPause also call the
 * listeners of their list. Add, Remove and Notify serve both lists, and a flag shared between a
 * list and its copies keeps removal during a notification correct. ResetForTests swaps in a fresh
 * State.
 */
#include "platform/util/AppServices.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/util/Log.h"

namespace platform {
namespace {

// Removed matters after the entry has left its list: a notification under way still holds the same
// object in its copy and reads the flag before calling Fn.
struct Listener {
  int Id;
  AppServices::BoolListener Fn;
  bool Removed = false;
};

// Entries are shared so that a notification can walk a copy of the list while listeners
// remove themselves or others from the real one.
using ListenerList = std::vector<std::shared_ptr<Listener>>;

// The first variable that is set and not empty decides, even when it maps to Unknown: LC_ALL=C
// with LANG=ko_KR.UTF-8 gives Unknown, not Korean.
SystemLanguage LanguageFromEnvironment() {
#if defined(__ANDROID__)
  return SystemLanguage::Unknown;
#else
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return AppServices::LanguageFromLocale(value);
  }
  return SystemLanguage::Unknown;
#endif
}

constexpr RuntimePlatform DefaultPlatform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

// The member initializers are the one place where defaults are chosen, both at first use and in
// ResetForTests. Constructing a State reads the locale environment again.
struct State {
  RuntimePlatform Platform = DefaultPlatform();
  SystemLanguage Language = LanguageFromEnvironment();
  int ScreenWidth = AppServices::DefaultScreenWidth;
  int ScreenHeight = AppServices::DefaultScreenHeight;
  ScreenOrientation Orientation = ScreenOrientation::Portrait;
  // While false, the stored SafeArea is ignored and the screen size is used instead.
  bool HasSafeArea = false;
  Rect SafeArea;
  int SleepTimeout = AppServices::SystemSetting;
  int TargetFrameRate = -1;
  bool Focused = true;
  bool Paused = false;
  ListenerList FocusListeners;
  ListenerList PauseListeners;
};

// Built on the first call, so static initializers in other source files can already use the
// services.
State& S() {
  static State state;
  return state;
}

int& NextListenerId() {
  // Never reset, so an id kept from before ResetForTests cannot remove a newer listener.
  static int next = 1;
  return next;
}

// Both lists draw ids from one counter, so a focus listener's id never matches an entry in the
// pause list.
int Add(ListenerList& list, AppServices::BoolListener fn) {
  int id = NextListenerId()++;
  list.push_back(std::make_shared<Listener>(Listener{id, std::move(fn)}));
  return id;
}

// An unknown id is ignored. The entry is flagged as well as erased because a running Notify may
// still hold it in its copy.
void Remove(ListenerList& list, int id) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if ((*it)->Id == id) {
      (*it)->Removed = true;
      list.erase(it);
      return;
    }
  }
}

// The copy shares ownership of the entries, so a listener that removes itself is not destroyed
// while its function runs. Empty functions are skipped, since calling an empty std::function
// throws.
void Notify(const ListenerList& list, bool value) {
  ListenerList snapshot = list;
  for (auto& entry : snapshot)
    if (!entry->Removed && entry->Fn) entry->Fn(value);
}

// Handles ASCII letters only, so the result does not depend on the C locale as std::tolower's
// does.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

RuntimePlatform AppServices::Platform() { return S().Platform; }
void AppServices::SetPlatform(RuntimePlatform platform) { S().Platform = platform; }

std::string_view AppServices::PlatformName() {
  switch (S().Platform) {
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::LinuxPlayer: return "Linux";
    case RuntimePlatform::Editor: return "Editor";
  }
  // Reached only if the stored value is none of the enumerators.
  return "Linux";
}

SystemLanguage AppServices::DeviceLanguage() { return S().Language; }
void AppServices::SetDeviceLanguage(SystemLanguage language) { S().Language = language; }

// Cuts at the first two separators: "zh_TW.UTF-8" gives language "zh" and territory "TW". A script
// name can land in the territory slot, as in "zh-Hant-TW", which is why "Hant" is tested along
// with the territories.
SystemLanguage AppServices::LanguageFromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]; some systems write a hyphen for the underscore.
  std::size_t end = locale.find_first_of("_-.@");
  // Without a separator, end is npos and substr takes the whole text. The rest needs its own case,
  // because npos + 1 wraps to 0 and would repeat the language as the territory.
  std::string_view language = locale.substr(0, end);
  std::string_view rest = end == std::string_view::npos ? std::string_view{} : locale.substr(end + 1);
  std::string_view territory = rest.substr(0, rest.find_first_of("_-.@"));

  struct Entry {
    std::string_view Code;
    SystemLanguage Language;
  };
  static constexpr Entry kLanguages[] = {
      {"en", SystemLanguage::English}, {"ko", SystemLanguage::Korean},     {"ja", SystemLanguage::Japanese},
      {"fr", SystemLanguage::French},  {"de", SystemLanguage::German},     {"es", SystemLanguage::Spanish},
      {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
  };
  // Chinese is settled before the table because it maps to two values; a bare "zh" or an unlisted
  // territory means simplified.
  if (EqualsIgnoreCase(language, "zh")) {
    bool traditional = EqualsIgnoreCase(territory, "TW") || EqualsIgnoreCase(territory, "HK") ||
                       EqualsIgnoreCase(territory, "MO") || EqualsIgnoreCase(territory, "Hant");
    return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
  }
  for (const auto& entry : kLanguages)
    if (EqualsIgnoreCase(language, entry.Code)) return entry.Language;
  return SystemLanguage::Unknown;
}

int AppServices::ScreenWidth() { return S().ScreenWidth; }
int AppServices::ScreenHeight() { return S().ScreenHeight; }

// A refused call changes neither value: 0 x 1280 leaves the old height in place too.
void AppServices::SetScreenSize(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Warning("AppServices: screen size " + std::to_string(width) + " x " + std::to_string(height) +
                 " px refused; it must be at least 1 x 1 px");
    return;
  }
  S().ScreenWidth = width;
  S().ScreenHeight = height;
}

ScreenOrientation AppServices::Orientation() { return S().Orientation; }
void AppServices::SetOrientation(ScreenOrientation orientation) { S().Orientation = orientation; }

Rect AppServices::SafeArea() {
  const State& s = S();
  if (s.HasSafeArea) return s.SafeArea;
  // Worked out on each call, so after SetScreenSize(720, 1280) it is {0, 0, 720, 1280} with no
  // further update.
  return {0, 0, static_cast<float>(s.ScreenWidth), static_cast<float>(s.ScreenHeight)};
}

void AppServices::SetSafeArea(Rect area) {
  S().SafeArea = area;
  S().HasSafeArea = true;
}

void AppServices::ResetSafeArea() { S().HasSafeArea = false; }

int AppServices::SleepTimeout() { return S().SleepTimeout; }
void AppServices::SetSleepTimeout(int timeout) { S().SleepTimeout = timeout; }

int AppServices::TargetFrameRate() { return S().TargetFrameRate; }
void AppServices::SetTargetFrameRate(int framesPerSecond) { S().TargetFrameRate = framesPerSecond; }

int AppServices::AddFocusListener(BoolListener listener) { return Add(S().FocusListeners, std::move(listener)); }
void AppServices::RemoveFocusListener(int id) { Remove(S().FocusListeners, id); }
int AppServices::AddPauseListener(BoolListener listener) { return Add(S().PauseListeners, std::move(listener)); }
void AppServices::RemovePauseListener(int id) { Remove(S().PauseListeners, id); }

void AppServices::NotifyFocus(bool hasFocus) {
  // Stored before the listeners run, so a listener that asks IsFocused sees the new value.
  // Repeating the same value notifies again.
  S().Focused = hasFocus;
  Notify(S().FocusListeners, hasFocus);
}

void AppServices::NotifyPause(bool paused) {
  S().Paused = paused;
  Notify(S().PauseListeners, paused);
}

bool AppServices::IsFocused() { return S().Focused; }
bool AppServices::IsPaused() { return S().Paused; }

void AppServices::ResetForTests() {
  State& s = S();
  // Listeners still being walked by a notification must not run after the reset.
  for (auto& entry : s.FocusListeners) entry->Removed = true;
  for (auto& entry : s.PauseListeners) entry->Removed = true;
  s = State{};
}

}  // namespace platform
