// The scripted player of the scene tests: controls found by path, tapped and dragged through the
// input queue, and waits that fail the test with what they were waiting for.
#include <gtest/gtest-spi.h>

#include "Support/ScenePlayer.h"
#include "UITestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace uitest {
namespace {

// Every test starts with one clickable button at Canvas/Panel/Go and a count of its clicks, so a
// tap can be judged by its effect as well as its return value.
class ScenePlayerTest : public UITest {
 protected:
  ScenePlayerTest() : player(runtime) {
    Node::Create("EventSystem")->AddComponent<EventSystem>();
    canvas = MakeCanvas();
    // The chain ends in CreateChild, so this pointer holds the Go node, not Panel.
    Node* panel = At(canvas, "Panel", {0, 0}, {1080, 1920}).GetNode().CreateChild("Go");
    // Spans x 400 to 680 and y 800 to 920, which puts the centre at (540, 860).
    Place(panel, {0, 0}, {0, 0}, {0, 0}, {400, 800}, {280, 120});
    panel->AddComponent<Image>();
    button = &panel->AddComponent<Button>();
    button->OnClick.AddListener([this] { ++clicks; });
  }

  testsupport::ScenePlayer player;
  Node* canvas = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ScenePlayerTest, FindsActiveNodesByPathAndTapsTheirCentre) {
  EXPECT_EQ(testsupport::ScenePlayer::FindNode("Canvas/Panel/Go"), &button->GetNode());
  EXPECT_EQ(player.CenterOf("Canvas/Panel/Go"), (Vec2{540, 860}));
  EXPECT_TRUE(player.Tap("Canvas/Panel/Go"));
  EXPECT_EQ(clicks, 1);

  button->GetNode().SetActive(false);
  EXPECT_EQ(testsupport::ScenePlayer::FindNode("Canvas/Panel/Go"), nullptr);
  // The macro wants exactly one failure, the one Tap reports itself; if Tap returned true, the
  // inner check would add a second.
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(player.Tap("Canvas/Panel/Go")), "no active node at 'Canvas/Panel/Go'");
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScenePlayerTest, WaitsEndWhenTheConditionHoldsAndFailNamingWhatWasAwaited) {
  int frames = 0;
  // The post-increment compares the old value, so the condition first holds on its fourth call.
  EXPECT_TRUE(player.WaitUntil("three frames", [&] { return frames++ == 3; }));
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(player.WaitUntil("a door that never opens", [] { return false; }, 5)),
                          "timed out after 5 frames waiting for a door that never opens");
}

}  // namespace
}  // namespace uitest
