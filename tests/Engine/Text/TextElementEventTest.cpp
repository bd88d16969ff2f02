// The floating-text queue: texts appear in the order queued, one every 500 ms, each for 2 s,
// and every pooled element ends either back in its pool or destroyed; never in the pool while it
// lives (and dies) under another parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Meta/Text/TextElementEvent.h"
#include "Engine/Meta/Text/TextMeshElement.h"
#include "StateChannels/TypedGameEvents.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Tesk::Engine;
using platform::Node;

namespace {

class TextPool : public ComponentObjectPool<TextMeshElement> {};

// Factory the pool calls when it has no idle element to hand out. It wires only _textGUI, so
// TextOf can read every pooled element's text from that one label.
TextMeshElement* MakeFloatingText(Node& parent) {
  Node* node = Node::Create("FloatingText", &parent);
  platform::RectTransform::Of(*node);
  auto& label = node->AddComponent<platform::Text>();
  auto& element = node->AddComponent<TextMeshElement>();
  element._textGUI = &label;
  return &element;
}

// Unit for the time tolerances. Observe notices a change only after a step, so the checks allow
// two frames of slack.
constexpr double Frame = 1.0 / 60;

class TextElementEventTest : public ::testing::Test {
 protected:
  // Runs after the runtime member is built, so the nodes made here have a runtime to live in.
  TextElementEventTest() {
    poolNode = Node::Create("TextPool");
    pool = &poolNode->AddComponent<TextPool>();
    pool->_createObject.push_back(&MakeFloatingText);
    parent = Node::Create("HudTexts");
    events = &Node::Create("TextEvents")->AddComponent<TextElementEvent>();
    events->_formatText = "+{0} Gold";
    events->_parent = parent;
    events->_textPool = pool;
  }

  // One showing of one text, not one element: a reused element gets a second entry. A time of -1
  // means that moment was not observed, so a test can check for a release with ReleasedAt > 0.
  struct Sighting {
    std::string Text;
    double ShownAt = -1;
    double ReleasedAt = -1;
  };

  static std::string TextOf(const TextMeshElement& element) { return element._textGUI->GetText(); }

  // Notes which elements are showing under the parent and which went back to the pool.
  void Observe() {
    // Works by polling, so it must run after each step, and also right after queueing when a test
    // needs to catch a text shown inside the call itself.
    const double now = platform::Time::TimeSinceStart();
    // Elements destroyed meanwhile leave the watch without a release.
    std::erase_if(showing, [](const Showing& s) { return !s.Element; });
    // The parent may have been destroyed by the test. Then no new showing can be found, but
    // releases below are still noted.
    if (platform::Node* shownUnder = parent.Get()) {
      for (size_t i = 0; i < shownUnder->ChildCount(); ++i) {
        Node* child = shownUnder->GetChild(i);
        auto* element = child->GetComponent<TextMeshElement>();
        if (element == nullptr || !child->ActiveSelf() || IsShowing(element)) continue;
        // Index is taken before the sighting is pushed, so it is the position the next line fills:
        // 0 for the first text.
        showing.push_back({element, sightings.size()});
        sightings.push_back({TextOf(*element), now});
      }
    }
    // A release means both under the pool's node and inactive. Every handle left here is live,
    // because dead ones were removed at the top.
    std::erase_if(showing, [&](const Showing& s) {
      const Node& node = s.Element->GetNode();
      if (node.Parent() != poolNode || node.ActiveSelf()) return false;
      sightings[s.Index].ReleasedAt = now;
      return true;
    });
  }
  bool IsShowing(const TextMeshElement* element) const {
    for (const Showing& s : showing)
      if (s.Element == element) return true;
    return false;
  }
  void StepObserving(double seconds) {
    const double end = platform::Time::TimeSinceStart() + seconds;
    // The small slack keeps rounding in the summed frame times from adding one more step at the
    // end.
    while (platform::Time::TimeSinceStart() < end - 1e-6) {
      runtime.Step();
      Observe();
    }
  }

  platform::Runtime runtime;
  Node* poolNode = nullptr;
  TextPool* pool = nullptr;
  // A handle, unlike poolNode, because Observe goes on running after tests destroy this node and
  // must see that it is gone.
  platform::Handle<Node> parent;
  TextElementEvent* events = nullptr;
  // Holds an index rather than a pointer, since sightings may reallocate as it grows.
  struct Showing {
    platform::Handle<TextMeshElement> Element;
    size_t Index;
  };
  std::vector<Sighting> sightings;
  std::vector<Showing> showing;
};

TEST_F(TextElementEventTest, TextsQueuedTogetherShowHalfASecondApartForTwoSecondsEach) {
  events->ShowFormatText("5");
  events->ShowOriginText("Level up!");
  events->ShowText("7", true);
  Observe();
  // The third text shows at 1.0 s and goes back at 3.0 s, so 3.5 s covers the whole run. Between
  // 1.0 s and 2.0 s all three are visible.
  StepObserving(3.5);

  ASSERT_EQ(sightings.size(), 3u);
  const std::vector<std::string> texts{"+5 Gold", "Level up!", "+7 Gold"};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(texts[i]);
    EXPECT_EQ(sightings[i].Text, texts[i]);
    EXPECT_NEAR(sightings[i].ShownAt, 0.5 * static_cast<double>(i), 2 * Frame);
    EXPECT_NEAR(sightings[i].ReleasedAt - sightings[i].ShownAt, 2.0, 2 * Frame);
  }
  // Three texts overlapped, so three elements were made; all are back in the pool.
  EXPECT_EQ(pool->ObjectPool().CountAll(), 3);
  EXPECT_EQ(pool->ObjectPool().CountInactive(), 3);
  EXPECT_FALSE(events->IsProcessing());
}

TEST_F(TextElementEventTest, ATextQueuedDuringThePauseJoinsTheRunningQueue) {
  events->ShowOriginText("first");
  Observe();
  StepObserving(10 * Frame);
  EXPECT_TRUE(events->IsProcessing());
  events->ShowOriginText("second");
  // The clock goes from about 0.17 s to 0.77 s, past the 0.5 s mark where the second text is due.
  StepObserving(0.6);
  ASSERT_EQ(sightings.size(), 2u);
  // Not at once: the second waits for the first one's pause.
  EXPECT_NEAR(sightings[1].ShownAt, 0.5, 2 * Frame);

  // Once the run is over, the next text starts a new one straight away.
  StepObserving(0.6);
  // At about 1.37 s the second text's pause has ended, though the text itself stays up until 2.5
  // s: IsProcessing follows the queue, not what is visible.
  EXPECT_FALSE(events->IsProcessing());
  const double now = platform::Time::TimeSinceStart();
  events->ShowOriginText("third");
  Observe();
  ASSERT_EQ(sightings.size(), 3u);
  // Exact equality, because with no run active the text is shown within the call, before any step.
  EXPECT_DOUBLE_EQ(sightings[2].ShownAt, now);
}

TEST_F(TextElementEventTest, DestroyingTheComponentStopsTheQueueButShownTextsStillGoBack) {
  events->ShowOriginText("a");
  events->ShowOriginText("b");
  events->ShowOriginText("c");
  Observe();
  StepObserving(0.1);
  // At 0.1 s only "a" is up; "b" would have followed at 0.5 s. The release of "a" at 2.0 s must
  // therefore not depend on this component.
  platform::Destroy(&events->GetNode());
  StepObserving(3);
  ASSERT_EQ(sightings.size(), 1u);
  EXPECT_EQ(sightings[0].Text, "a");
  EXPECT_NEAR(sightings[0].ReleasedAt, 2.0, 2 * Frame);
  EXPECT_EQ(pool->ObjectPool().CountInactive(), 1);
}

TEST_F(TextElementEventTest, AnElementDestroyedWithItsParentIsNotHandedBack) {
  events->ShowOriginText("a");
  Observe();
  StepObserving(0.5);
  ASSERT_EQ(parent->ChildCount(), 1u);
  platform::Handle<TextMeshElement> element(parent->GetChild(0)->GetComponent<TextMeshElement>());
  showing.clear();
  platform::Destroy(parent.Get());
  // Runs to 2.5 s, past the 2.0 s when "a" would have been handed back.
  StepObserving(2);
  EXPECT_FALSE(element);
  EXPECT_EQ(pool->ObjectPool().CountInactive(), 0);

  // The pool goes on with a new element.
  parent = Node::Create("NewHudTexts");
  // Both must change: the component shows texts under _parent, while Observe looks under the
  // fixture's parent.
  events->_parent = parent;
  events->ShowOriginText("b");
  StepObserving(2.5);
  ASSERT_EQ(sightings.size(), 2u);
  EXPECT_EQ(sightings[1].Text, "b");
  EXPECT_GT(sightings[1].ReleasedAt, 0);
  EXPECT_EQ(pool->ObjectPool().CountInactive(), 1);
}

TEST_F(TextElementEventTest, AReleasedElementLivesUnderThePoolSoItsShowingParentCanGo) {
  events->ShowOriginText("a");
  Observe();
  StepObserving(2.5);
  ASSERT_EQ(sightings.size(), 1u);
  ASSERT_GT(sightings[0].ReleasedAt, 0);
  // The showing parent goes after the text went back; the pooled element must not go with it.
  platform::Destroy(parent.Get());
  runtime.Step();
  ASSERT_EQ(poolNode->ChildCount(), 1u);
  TextMeshElement* pooled = poolNode->GetChild(0)->GetComponent<TextMeshElement>();
  ASSERT_NE(pooled, nullptr);

  parent = Node::Create("NewHudTexts");
  events->_parent = parent;
  events->ShowOriginText("b");
  Observe();
  ASSERT_EQ(sightings.size(), 2u);
  EXPECT_EQ(pooled->GetNode().Parent(), parent.Get());
  EXPECT_EQ(TextOf(*pooled), "b");
  // Still one element in total: "b" reused the pooled one instead of making another.
  EXPECT_EQ(pool->ObjectPool().CountAll(), 1);
}

TEST_F(TextElementEventTest, AShownElementWhosePoolWentAwayIsDestroyed) {
  events->ShowOriginText("a");
  Observe();
  StepObserving(0.2);
  ASSERT_EQ(parent->ChildCount(), 1u);
  platform::Handle<Node> shown(parent->GetChild(0));
  platform::Destroy(poolNode);
  // Ends at about 2.2 s, just after the text's two seconds are up and it finds no pool to return
  // to.
  StepObserving(2);
  EXPECT_FALSE(shown);
  EXPECT_EQ(parent->ChildCount(), 0u);
}

TEST_F(TextElementEventTest, WithoutAPoolNothingIsShown) {
  events->_textPool = nullptr;
  events->ShowOriginText("a");
  StepObserving(1);
  EXPECT_EQ(parent->ChildCount(), 0u);
}

TEST_F(TextElementEventTest, TheSceneEventShowsItsTextUnformattedWhileEnabled) {
  Tesk::Tools::GameEventString showEvent;
  events->_showTargetFloatingTextEvent = &showEvent;
  // The component was enabled before the event was assigned, so it is switched off and on to make
  // it subscribe.
  events->SetEnabled(false);
  events->SetEnabled(true);
  showEvent.RaiseEvent(std::string("Boss!"));
  Observe();
  events->SetEnabled(false);
  EXPECT_EQ(showEvent.TypedListenerCount(), 0u);
  showEvent.RaiseEvent(std::string("ignored"));
  StepObserving(1);
  ASSERT_EQ(sightings.size(), 1u);
  EXPECT_EQ(sightings[0].Text, "Boss!");
}

TEST(TextElementFormat, ReplacesEveryPlaceholderAndUnescapesBraces) {
  struct Case {
    const char* Format;
    const char* Value;
    const char* Expected;
  };
  // In "{{{0}}}" the outer pairs become single braces around the value, giving "{x}". An unclosed
  // "{0" stays as written.
  for (const Case& c : {Case{"+{0} Gold", "5", "+5 Gold"}, Case{"{0}/{0}", "3", "3/3"}, Case{"{{{0}}}", "x", "{x}"},
                        Case{"no placeholder", "x", "no placeholder"}, Case{"", "x", ""}, Case{"{0", "x", "{0"}})
    EXPECT_EQ(TextElementEvent::FormatWith(c.Format, c.Value), c.Expected) << c.Format;
}

TEST(TextMeshElementTest, WritesTheWorldTextFirstThenTheCanvasText) {
  platform::Runtime runtime;
  Node* node = Node::Create("Element");
  platform::RectTransform::Of(*node);
  auto& world = node->AddComponent<platform::Text>();
  auto& canvas = node->CreateChild("Canvas")->AddComponent<platform::Text>();
  auto& element = node->AddComponent<TextMeshElement>();
  element.SetText("nothing set");  // neither text: no effect, no crash
  element._textGUI = &canvas;
  element.SetText("canvas");
  EXPECT_EQ(canvas.GetText(), "canvas");
  element._text = &world;
  // With both texts set only the world text is written, so the canvas keeps its earlier "canvas".
  element.SetText("world");
  EXPECT_EQ(world.GetText(), "world");
  EXPECT_EQ(canvas.GetText(), "canvas");
}

}  // namespace
