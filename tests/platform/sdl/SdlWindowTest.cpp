// The window's translation of SDL events: mouse buttons and fingers to touches with y-up pixel
// positions, the made-up mouse events of a touch screen dropped, held pointers released when
// focus goes, and quit, focus and resize reaching their handlers.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Runtime.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {
namespace {

// Feeds hand-made SDL events to a hidden, offscreen window and checks what reaches its pointer
// sink and handlers. The builders fill in only the fields they are given and leave the rest of the
// event zero, and the fixture collects pointer events in a vector in order of arrival. Most tests
// hand their events straight to HandleEvent, while the quit test goes through SDL's own queue and
// a Runtime step.
SdlWindowOptions Hidden() {
  SdlWindowOptions options;
  options.Hidden = true;
  options.Offscreen = PreferOffscreen::Yes;
  options.Renderer = RendererChoice::Software;
  return options;
}

// The coordinates are SDL's, counted from the top left with y down. SDL sets which to
// SDL_TOUCH_MOUSEID on mouse events it makes up from a touch.
SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event Motion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 with y down, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class SdlWindowEvents : public ::testing::Test {
 protected:
  // The size is asserted because the expected positions are worked out from 540 by 960. A fatal
  // failure here also keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(window.IsOpen());
    ASSERT_EQ(window.PixelSize(), (Vec2Int{540, 960}));
    window.SetPointerSink([this](const RawPointerEvent& e) { events.push_back(e); });
  }
  void Feed(std::initializer_list<SDL_Event> list) {
    for (const SDL_Event& e : list) window.HandleEvent(e);
  }

  SdlWindow window{Hidden()};
  std::vector<RawPointerEvent> events;
};

// Uses EXPECT rather than ASSERT, so one wrong field does not hide the others.
void ExpectEvent(const RawPointerEvent& e, PointerKind kind, int id, RawPointerButton button, Vec2 position) {
  EXPECT_EQ(e.Kind, kind);
  EXPECT_EQ(e.Id, id);
  EXPECT_EQ(e.Button, button);
  EXPECT_FLOAT_EQ(e.Position.x, position.x);
  EXPECT_FLOAT_EQ(e.Position.y, position.y);
}

TEST_F(SdlWindowEvents, MouseButtonsAreTouchesZeroAndOneWithYUp) {
  Feed({Motion(5, 5),  // nothing held: no touch moves
        Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 0), Motion(110, 10),
        Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 110, 10), Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 110, 10),
        Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 959), Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1)});
  // Seven events go in and five come out: the motion with nothing held and the middle button give
  // none.
  ASSERT_EQ(events.size(), 5u);
  // The top row of the window is y = 959.5 from the bottom; the bottom row 0.5.
  ExpectEvent(events[0], PointerKind::Down, 0, RawPointerButton::Left, {100.5f, 959.5f});
  // Mouse positions are pixel centres: column 110 gives 110.5, and row 10 from the top gives 960 -
  // 10 - 0.5 = 949.5.
  ExpectEvent(events[1], PointerKind::Move, 0, RawPointerButton::Left, {110.5f, 949.5f});
  ExpectEvent(events[2], PointerKind::Down, 1, RawPointerButton::Right, {110.5f, 949.5f});
  ExpectEvent(events[3], PointerKind::Up, 1, RawPointerButton::Right, {110.5f, 949.5f});
  ExpectEvent(events[4], PointerKind::Up, 0, RawPointerButton::Left, {120.5f, 0.5f});
}

TEST_F(SdlWindowEvents, RepeatedPressesAndUnmatchedReleasesAreDropped) {
  Feed({Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1), Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1),
        Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 2)});
  // The release arrives with nothing held and the second press while the button is already down,
  // so one Down is left of three events.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Kind, PointerKind::Down);
}

TEST_F(SdlWindowEvents, FingersTakeTheLowestFreeIdsAndTouchMadeMouseEventsAreIgnored) {
  Feed({Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 240, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERDOWN, 88, 0.f, 1.f), Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f), Finger(SDL_FINGERUP, 77, 0.5f, 0.5f),
        Finger(SDL_FINGERDOWN, 99, 1.f, 0.f), Finger(SDL_FINGERUP, 12345, 0.f, 0.f)});
  // Two of the seven are dropped: the mouse press marked as touch-made, which would repeat finger
  // 77, and the release of finger 12345, which never went down.
  ASSERT_EQ(events.size(), 5u);
  // Fingers get no half-pixel shift: 0.5 * 540 = 270 and (1 - 0.25) * 960 = 720.
  ExpectEvent(events[0], PointerKind::Down, 0, RawPointerButton::Left, {270, 720});
  // The button follows the touch id, so the finger with id 1 reports Right.
  ExpectEvent(events[1], PointerKind::Down, 1, RawPointerButton::Right, {0, 0});
  ExpectEvent(events[2], PointerKind::Move, 0, RawPointerButton::Left, {270, 480});
  ExpectEvent(events[3], PointerKind::Up, 0, RawPointerButton::Left, {270, 480});
  // Id 0 is free again; the third finger takes it while the second still holds id 1.
  ExpectEvent(events[4], PointerKind::Down, 0, RawPointerButton::Left, {540, 960});
}

TEST_F(SdlWindowEvents, LosingFocusReleasesHeldPointersWhereTheyWere) {
  std::vector<bool> focus;
  window.SetFocusHandler([&](bool focused) { focus.push_back(focused); });
  Feed({Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), Motion(20, 20), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
        WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  ASSERT_EQ(events.size(), 5u);
  // The mouse is released at its last motion, (20, 20), not where it was pressed at (10, 10).
  ExpectEvent(events[3], PointerKind::Up, 0, RawPointerButton::Left, {20.5f, 939.5f});
  ExpectEvent(events[4], PointerKind::Up, 1, RawPointerButton::Right, {270, 480});
  // The release the window never saw is no second release, and the finger is forgotten.
  Feed({Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 20), Finger(SDL_FINGERUP, 5, 0.5f, 0.5f),
        WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_EQ(events.size(), 5u);
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
}

TEST_F(SdlWindowEvents, WindowEventsReachTheirHandlers) {
  std::vector<Vec2Int> sizes;
  std::vector<bool> pauses;
  window.SetResizeHandler([&](Vec2Int size) { sizes.push_back(size); });
  window.SetPauseHandler([&](bool paused) { pauses.push_back(paused); });
  Feed({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
        WindowEvent(SDL_WINDOWEVENT_RESTORED)});
  // WindowEvent leaves the event's size fields zero, so 540 by 960 has to come from the window
  // itself.
  EXPECT_EQ(sizes, (std::vector<Vec2Int>{{540, 960}}));
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST_F(SdlWindowEvents, QuitStopsTheRuntimeThroughTheInputPhase) {
  Runtime runtime;
  window.Attach(runtime);
  runtime.Step();
  EXPECT_FALSE(runtime.QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // The event only waits in SDL's queue here; the next Step has to fetch it.
  SDL_PushEvent(&quit);
  runtime.Step();
  EXPECT_TRUE(runtime.QuitRequested());
  // The runtime is a local and dies before the fixture's window, so the window lets go of it
  // first.
  window.Detach();
}

}  // namespace
}  // namespace platform
