// Pointer events as a player makes them, through the input queue: press, drag around the
// threshold, release, click; bubbling to the first handler; hover; input actions.
#include <cmath>
#include <limits>

#include "UITestSupport.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputAction.h"

namespace uitest {
namespace {

// Feeds pointer input through the queue and checks the exact order in which handlers and input
// actions hear it. Components append tagged entries to this vector, and a test compares the whole
// list, so a missing, extra or misplaced event fails it. It sits at namespace scope so that
// components and lambdas without captures can write to it. It therefore outlives a test, and
// PointerTest's constructor clears it. Press, Move and Release each run a frame, so input has been
// handled when they return.
std::vector<std::string> journal;

// Handles presses, clicks and drags, so a node carrying it takes both the press and any drag that
// grows out of it.
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
 public:
  explicit Probe(std::string tag) : Tag(std::move(tag)) {}
  std::string Tag;
  void OnPointerDown(PointerEventData&) override { journal.push_back(Tag + ".down"); }
  void OnPointerUp(PointerEventData&) override { journal.push_back(Tag + ".up"); }
  void OnPointerClick(PointerEventData& e) override { journal.push_back(Tag + ".click" + std::to_string(e.ClickCount)); }
  void OnBeginDrag(PointerEventData&) override { journal.push_back(Tag + ".begin"); }
  void OnDrag(PointerEventData& e) override {
    // Only the horizontal part, cut to a whole number: a purely vertical drag is recorded as
    // drag(0).
    journal.push_back(Tag + ".drag(" + std::to_string(static_cast<int>(e.Delta.x)) + ")");
  }
  void OnEndDrag(PointerEventData&) override { journal.push_back(Tag + ".end"); }
};

// Has no drag handlers on purpose: a drag starting on it has to be taken by an ancestor.
class PressOnly : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  void OnPointerDown(PointerEventData&) override { journal.push_back("button.down"); }
  void OnPointerUp(PointerEventData&) override { journal.push_back("button.up"); }
  void OnPointerClick(PointerEventData&) override { journal.push_back("button.click"); }
};

// Has no press handlers, so it can lie over or under other targets without recording presses.
class Hover : public Component, public IPointerEnterHandler, public IPointerExitHandler, public IDropHandler {
 public:
  explicit Hover(std::string tag) : Tag(std::move(tag)) {}
  std::string Tag;
  void OnPointerEnter(PointerEventData&) override { journal.push_back(Tag + ".enter"); }
  void OnPointerExit(PointerEventData&) override { journal.push_back(Tag + ".exit"); }
  void OnDrop(PointerEventData&) override { journal.push_back(Tag + ".drop"); }
};

using Journal = std::vector<std::string>;

class PointerTest : public UITest {
 protected:
  PointerTest() {
    // Entries from the previous test would otherwise stand at the front of this one's journal.
    journal.clear();
    Node::Create("EventSystem")->AddComponent<EventSystem>();
    canvas = MakeCanvas();
  }
  Node* Target(Node* parent, const std::string& name, Vec2 position, Vec2 size) {
    RectTransform& r = At(parent, name, position, size);
    // The image is what the pointer ray hits; the handlers are added separately by the tests.
    r.GetNode().AddComponent<Image>();
    return &r.GetNode();
  }
  Node* canvas;
};

TEST_F(PointerTest, MovesUpToTheThresholdStayATapAndMovesBeyondItDrag) {
  struct Case {
    float Distance;
    Journal Expected;
  };
  // The threshold is 10 pixels and belongs to the tap: 10 still clicks, 11 drags. The first drag
  // step reports the whole 11 pixels, and a drag ends with up and end but no click.
  const Case cases[] = {
      {0, {"p.down", "p.up", "p.click1"}},
      {9, {"p.down", "p.up", "p.click1"}},
      {10, {"p.down", "p.up", "p.click1"}},
      {11, {"p.down", "p.begin", "p.drag(11)", "p.up", "p.end"}},
  };
  Node* target = Target(canvas, "target", {100, 100}, {400, 400});
  target->AddComponent<Probe>("p");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Distance);
    journal.clear();
    Press({200, 200});
    // For a distance of 0 no move is sent at all, which covers a press and release with nothing in
    // between.
    if (c.Distance > 0) Move({200 + c.Distance, 200});
    Release({200 + c.Distance, 200});
    EXPECT_EQ(journal, c.Expected);
    runtime.StepSeconds(1);  // apart enough not to count as a double click
  }
}

TEST_F(PointerTest, DragStepsFollowEveryMoveAndTheReleaseEndsTheDragWithoutAClick) {
  Node* target = Target(canvas, "target", {0, 0}, {1000, 1000});
  target->AddComponent<Probe>("p");
  Node* dropZone = Target(canvas, "zone", {600, 600}, {300, 300});
  dropZone->AddComponent<Hover>("zone");
  Press({100, 100});
  // Five pixels is still a tap; the drag begins with the next move.
  Move({105, 100});
  Move({130, 100});
  Move({150, 100});
  // The start of the drag is not under test here, only what the release brings.
  journal.clear();
  // The release position differs from the last one, so it first counts as a move of 700 - 150 =
  // 550 pixels. The drop reaches the zone between the dragged object's up and end.
  Release({700, 700});  // moves onto the zone, then releases there
  // Enter and exit come before the drag step of the same move.
  EXPECT_EQ(journal, (Journal{"zone.enter", "p.drag(550)", "p.up", "zone.drop", "p.end"}));
  EXPECT_EQ(EventSystem::Current()->PressData(), nullptr);
}

TEST_F(PointerTest, APressBubblesToTheFirstHandlerAndAReleaseElsewhereDoesNotClick) {
  Node* button = Target(canvas, "button", {100, 100}, {200, 100});
  button->AddComponent<PressOnly>();
  Node* icon = Target(button, "icon", {10, 10}, {50, 50});
  Press({120, 120});  // on the icon, which handles nothing
  // The press keeps both nodes: the one whose handler took it, and the one the ray actually hit.
  EXPECT_EQ(EventSystem::Current()->PressData()->PointerPress, button);
  EXPECT_EQ(EventSystem::Current()->PressData()->RawPointerPress, icon);
  Release({120, 120});
  EXPECT_EQ(journal, (Journal{"button.down", "button.up", "button.click"}));

  journal.clear();
  runtime.StepSeconds(1);
  Press({150, 150});
  // The button still gets its up, because it took the press, but a click needs the release to be
  // over it as well.
  Release({600, 600});
  EXPECT_EQ(journal, (Journal{"button.down", "button.up"}));
}

TEST_F(PointerTest, ADragTakenByAnAncestorCancelsThePressedButtonsClick) {
  Node* list = Target(canvas, "list", {0, 0}, {1000, 1000});
  list->AddComponent<Probe>("list");
  Node* button = Target(list, "button", {100, 100}, {200, 100});
  button->AddComponent<PressOnly>();

  Press({150, 150});
  // 15 pixels exceed the threshold. The button cannot drag, so the list above it takes over, and
  // the button gets its up right then instead of at the release.
  Move({150, 165});
  Release({150, 150});  // the way back is one more drag step, then the release
  // The release is back over the button, yet no click follows, since the drag has already
  // cancelled it. Both drag steps show 0 because the movement is vertical.
  EXPECT_EQ(journal, (Journal{"button.down", "list.begin", "button.up", "list.drag(0)", "list.drag(0)", "list.end"}));
}

TEST_F(PointerTest, QuickClicksOnTheSameTargetCountUp) {
  Node* target = Target(canvas, "target", {0, 0}, {100, 100});
  target->AddComponent<Probe>("p");
  Press({10, 10});
  Release({10, 10});
  Press({10, 10});
  Release({10, 10});
  // A second's pause ends the run of clicks, so the third click counts as 1 again and not as 3.
  runtime.StepSeconds(1);
  Press({10, 10});
  Release({10, 10});
  EXPECT_EQ(journal, (Journal{"p.down", "p.up", "p.click1", "p.down", "p.up", "p.click2", "p.down", "p.up", "p.click1"}));
}

TEST_F(PointerTest, HoverEntersAndExitsAlongTheChainOfAncestors) {
  Node* panel = Target(canvas, "panel", {0, 0}, {500, 500});
  panel->AddComponent<Hover>("panel");
  Node* slot = Target(panel, "slot", {0, 0}, {100, 100});
  slot->AddComponent<Hover>("slot");
  // Entering goes from the outside in, panel before slot.
  Move({50, 50});
  // Still inside the slot, so nothing is recorded.
  Move({60, 60});
  // Leaves the slot but stays on the panel, which hears nothing because it never stopped being
  // hovered.
  Move({300, 300});
  Move({800, 800});
  EXPECT_EQ(journal, (Journal{"panel.enter", "slot.enter", "slot.exit", "panel.exit"}));
  // A lifted finger leaves what it touched.
  journal.clear();
  Press({50, 50}, 1);
  Release({50, 50}, 1);
  // The finger enters both nodes on touching and leaves both on lifting, from the inside out,
  // without any move.
  EXPECT_EQ(journal, (Journal{"panel.enter", "slot.enter", "slot.exit", "panel.exit"}));
}

TEST_F(PointerTest, MalformedPointerStreamsAreIgnored) {
  Node* target = Target(canvas, "target", {0, 0}, {100, 100});
  target->AddComponent<Probe>("p");
  Release({10, 10});  // a release with no press
  Press({10, 10});
  Press({12, 12});  // a second press of the held button
  InputQueue::PushPointerMove({std::numeric_limits<float>::quiet_NaN(), 5});
  InputQueue::PushPointerUp({std::numeric_limits<float>::infinity(), 5});
  // No frame has run since the two pushes, so an empty queue means the positions that are not
  // finite were turned away on entry.
  EXPECT_EQ(InputQueue::Size(), 0u);
  // The first press is still the valid one. The release is about 2.8 pixels from it, so it remains
  // a tap, and the whole stream yields one click.
  Release({12, 12});
  EXPECT_EQ(journal, (Journal{"p.down", "p.up", "p.click1"}));
}

TEST_F(PointerTest, HandlersOnInactiveOrDisabledComponentsHearNothing) {
  Node* back = Target(canvas, "back", {0, 0}, {100, 100});
  back->AddComponent<Probe>("back");
  // Same rectangle as the other node but added later, so it lies on top and is hit first.
  Node* front = Target(canvas, "front", {0, 0}, {100, 100});
  auto& probe = front->AddComponent<Probe>("front");
  probe.SetEnabled(false);
  Press({10, 10});
  Release({10, 10});
  // The front image still takes the ray; with no enabled handler on it or above, nothing acts.
  EXPECT_EQ(journal, Journal{});
  // An inactive node, unlike a disabled handler, no longer takes the ray, so the press reaches the
  // node behind.
  front->SetActive(false);
  runtime.StepSeconds(1);
  Press({10, 10});
  Release({10, 10});
  EXPECT_EQ(journal, (Journal{"back.down", "back.up", "back.click1"}));
}

TEST_F(PointerTest, ANodeDestroyedDuringAPressIsForgottenSafely) {
  Node* list = Target(canvas, "list", {0, 0}, {500, 500});
  list->AddComponent<Probe>("list");
  Node* item = Target(list, "item", {0, 0}, {100, 100});
  item->AddComponent<Probe>("item");
  Press({50, 50});
  Destroy(item);
  runtime.Step();  // the item is gone at the end of this frame
  // 30 pixels would be enough to start a drag. The list could handle one, but it does not inherit
  // the gesture from the destroyed item.
  Move({50, 80});
  Release({50, 80});
  // The drag handler found at the press was the item itself: nothing is left to drag or click.
  EXPECT_EQ(journal, (Journal{"item.down"}));
  journal.clear();
  // A new press looks for its target afresh and finds the list, showing that nothing stale was
  // kept.
  Press({50, 50});
  Release({50, 50});
  EXPECT_EQ(journal, (Journal{"list.down", "list.up", "list.click1"}));
}

// Records what the actions report, from the Update of a component, as game code reads them.
class ActionReader : public Component {
 public:
  // Listeners are added once here and not in OnEnable, so enabling the component again does not
  // make them fire twice.
  ActionReader() {
    press.Started.AddListener([](const InputAction::CallbackContext& c) {
      journal.push_back("press.started@" + std::to_string(static_cast<int>(c.ReadValue<Vec2>().x)));
    });
    press.Canceled.AddListener([](const InputAction::CallbackContext& c) {
      journal.push_back("press.canceled@" + std::to_string(static_cast<int>(c.ReadValue<Vec2>().x)));
    });
    position.Performed.AddListener([](const InputAction::CallbackContext& c) {
      journal.push_back("position@" + std::to_string(static_cast<int>(c.ReadValue<Vec2>().x)));
    });
    rotate.Canceled.AddListener([](const InputAction::CallbackContext&) { journal.push_back("rotate.canceled"); });
  }
  InputAction press{InputControl::PrimaryPress};
  InputAction position{InputControl::PrimaryPosition};
  InputAction rotate{InputControl::SecondaryPress};
  std::vector<std::string> frames;

 protected:
  // The actions follow the component: they read input only while it is enabled, which the end of
  // the test below relies on.
  void OnEnable() override {
    press.Enable();
    position.Enable();
    rotate.Enable();
  }
  void OnDisable() override {
    press.Disable();
    position.Disable();
    rotate.Disable();
  }
  void Update() override {
    // One entry per frame with a fixed place for each flag: P pressed in this frame, H held, R
    // released in this frame, S second press held. P and R last a single frame; "PH--" followed by
    // "-H--" is a press that is then held.
    frames.push_back(std::string(press.WasPressedThisFrame() ? "P" : "-") + (press.IsPressed() ? "H" : "-") +
                     (press.WasReleasedThisFrame() ? "R" : "-") + (rotate.IsPressed() ? "S" : "-"));
  }
};

TEST_F(PointerTest, ActionsHearThePressBeforeTheEventSystemAndReportPerFrame) {
  Node* target = Target(canvas, "target", {0, 0}, {500, 500});
  target->AddComponent<Probe>("p");
  auto& reader = Node::Create("reader")->AddComponent<ActionReader>();
  // Lets the reader run once before its frames are cleared, so the list starts exactly at the
  // press.
  runtime.Step();
  reader.frames.clear();
  Press({100, 100});
  Move({130, 100});
  Press({130, 100}, 0, PointerButton::Right);
  Release({130, 100}, 0, PointerButton::Right);
  Release({130, 100});
  // One quiet frame more, to show that the released flag does not linger: "--R-" is followed by
  // "----".
  runtime.Step();
  // The right button is a press of its own for the event system (handlers see its button) and
  // the second touch for the actions.
  EXPECT_EQ(journal, (Journal{"position@100", "press.started@100", "p.down", "position@130", "p.begin", "p.drag(30)",
                              "p.down", "rotate.canceled", "p.up", "p.click1", "press.canceled@130", "p.up", "p.end"}));
  // Six entries for the five input calls and the extra step. The right button sets S in the third
  // while H stays, so the first press is not disturbed by the second.
  EXPECT_EQ(reader.frames, (std::vector<std::string>{"PH--", "-H--", "-H-S", "-H--", "--R-", "----"}));
  EXPECT_THAT(reader.position.ReadValue<Vec2>(), NearVec(Vec2(130, 100), 0));
  // A second finger is a second touch too; disabled actions read nothing.
  Press({400, 400}, 1);
  EXPECT_TRUE(reader.rotate.IsPressed());
  // Deactivating the node runs OnDisable. The finger is still down, but the disabled action must
  // report it as not pressed.
  reader.GetNode().SetActive(false);
  EXPECT_FALSE(reader.rotate.IsPressed());
  Release({400, 400}, 1);
  EXPECT_FALSE(Input::IsPressed(InputControl::SecondaryPress));
}

}  // namespace
}  // namespace uitest
