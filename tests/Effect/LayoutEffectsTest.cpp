// Layout effects: a row's spacing shrinks until its children fit, and a tab row enlarges and
// recolours the chosen button.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Effect/DynamicSpacingHorizontalLayout.h"
#include "Effect/SmoothLayoutAnimation.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using platform::Node;
using platform::RectTransform;

namespace {

// Drives two layout components through a simulated runtime and reads the outcome back from the
// scene. Both fixtures build a canvas holding one row and set the components up inside the
// Instantiate callback, so they are complete before the first frame. The squeeze tests then read
// the layout group's spacing, while the tab tests read scale and normal colour from the buttons.
// Results appear as frames are stepped, so a check placed before a step sees an earlier state.
RectTransform& Sized(Node* node, platform::Vec2 size) {
  RectTransform& rect = RectTransform::Of(*node);
  rect.SetSizeDelta(size);
  return rect;
}

class DynamicSpacingTest : public ::testing::Test {
 protected:
  // A 300-wide row with 10 units of padding on each side and a spacing of 20.
  void Build(const std::vector<float>& widths, const std::vector<bool>& active) {
    Node* canvas = Node::Create("Canvas");
    RectTransform::Of(*canvas);
    canvas->AddComponent<platform::Canvas>();
    platform::Instantiate(canvas, "Row", [&](Node& n) {
      row = &Sized(&n, {300, 100});
      group = &n.AddComponent<platform::HorizontalLayoutGroup>();
      group->Spacing = 20;
      group->Padding.Left = group->Padding.Right = 10;
      n.AddComponent<DynamicSpacingHorizontalLayout>();
      // Both lists are indexed together and the loop runs over the widths, so the flags must be at
      // least as long as the widths.
      for (size_t i = 0; i < widths.size(); ++i) {
        Node* child = n.CreateChild("Child");
        Sized(child, {widths[i], 50});
        child->SetActive(active[i]);
      }
    });
  }
  platform::Runtime runtime;
  RectTransform* row = nullptr;
  platform::HorizontalLayoutGroup* group = nullptr;
};

TEST_F(DynamicSpacingTest, TheSpacingShrinksToWhatFitsAndNoFurtherThanZero) {
  struct Case {
    std::vector<float> Widths;
    std::vector<bool> Active;
    float Spacing;
    const char* Name;
  };
  // Padding leaves 280 of the 300 units. Three children of 80 leave 40 for two gaps, exactly the
  // configured 20; three of 90 leave 10, so 5 each; three of 120 would need -40 each and are held
  // at 0.
  const Case cases[] = {
      {{80, 80, 80}, {true, true, true}, 20, "fits exactly"},
      {{50, 50}, {true, true}, 20, "room to spare: it does not grow"},
      {{90, 90, 90}, {true, true, true}, 5, "squeezed"},
      {{120, 120, 120}, {true, true, true}, 0, "wider than the row"},
      // An inactive child counts as a gap but not with its width: (300 - 290) / 3.
      {{90, 90, 90, 500}, {true, true, true, false}, 10.f / 3, "inactive child"},
      {{500}, {true}, 20, "one child: no gap to squeeze"},
      {{}, {}, 20, "no children"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Build(c.Widths, c.Active);
    runtime.Step();
    // One child means zero gaps, so dividing the leftover width by the gap count would not give a
    // finite number. This check reports that apart from a merely wrong value.
    EXPECT_TRUE(std::isfinite(group->Spacing));
    EXPECT_NEAR(group->Spacing, c.Spacing, 1e-4f);
    // Takes the whole canvas, so the next case starts with a fresh row and a spacing of 20. The
    // step after it lets the destruction finish; until the next Build, row and group must not be
    // used.
    platform::Destroy(row->GetNode().Parent());
    runtime.Step();
  }
}

TEST_F(DynamicSpacingTest, ASqueezedSpacingDoesNotComeBackWhenTheRowWidens) {
  Build({90, 90, 90}, {true, true, true});
  runtime.Step();
  ASSERT_NEAR(group->Spacing, 5, 1e-4f);
  // The wider row would have (980 - 270) / 2 = 355 units per gap, yet the spacing stays at 5,
  // because the squeeze has overwritten the configured 20. Three frames give a later recalculation
  // the chance to show.
  row->SetSizeDelta({1000, 100});
  runtime.Step(3);
  EXPECT_NEAR(group->Spacing, 5, 1e-4f);
}

class SmoothLayoutAnimationTest : public ::testing::Test {
 protected:
  void Build(int count) {
    Node* canvas = Node::Create("Canvas");
    RectTransform::Of(*canvas);
    canvas->AddComponent<platform::Canvas>();
    platform::Instantiate(canvas, "Tabs", [&](Node& n) {
      Sized(&n, {1000, 200});
      n.AddComponent<platform::HorizontalLayoutGroup>();
      tabs = &n.AddComponent<SmoothLayoutAnimation>();
      tabs->layoutParent = &RectTransform::Of(n);
      for (int i = 0; i < count; ++i) {
        Node* child = n.CreateChild("Tab");
        Sized(child, {100, 100});
        child->AddComponent<platform::Image>();
        auto& button = child->AddComponent<platform::Button>();
        button.Colors.NormalColor = Original(i);
        buttons.push_back(&button);
        // The fixture keeps its own list beside the component's, so a test can still reach the
        // buttons after the component is destroyed.
        tabs->buttons.push_back(&button);
      }
    });
    runtime.Step();  // Start
  }
  // Red differs per index, for example 0 for the first and 0.4 for the fifth, so a colour restored
  // to the wrong button is noticed.
  static platform::Color Original(int i) { return {0.1f * static_cast<float>(i), 0.5f, 0.5f, 1}; }
  float Scale(int i) const { return buttons[static_cast<size_t>(i)]->GetNode().LocalScale().x; }
  platform::Color Normal(int i) const { return buttons[static_cast<size_t>(i)]->Colors.NormalColor; }
  // Checks every button, not just the chosen one, so a former choice left enlarged or recoloured
  // fails too. An index of -1 matches no button and so means that none is chosen.
  void ExpectChosen(int chosen) {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(Scale(i), i == chosen ? 1.5f : 1.f, 1e-4f);
      EXPECT_EQ(Normal(i), i == chosen ? buttons[static_cast<size_t>(i)]->Colors.PressedColor : Original(i));
    }
  }

  platform::Runtime runtime;
  SmoothLayoutAnimation* tabs = nullptr;
  std::vector<platform::Button*> buttons;
};

TEST_F(SmoothLayoutAnimationTest, TwoButtonsStartWithNoneChosen) {
  Build(2);
  // Long enough for a growth to finish: 0.25 s is still midway in the restart test below, 0.6 s is
  // past the end.
  runtime.StepSeconds(0.6f);
  ExpectChosen(-1);
}

TEST_F(SmoothLayoutAnimationTest, FiveButtonsStartWithTheThirdAndAClickMovesTheChoice) {
  Build(5);
  runtime.StepSeconds(0.6f);
  ExpectChosen(2);

  buttons[4]->Press();
  EXPECT_FLOAT_EQ(Scale(2), 1);  // at once, not tweened back
  runtime.StepSeconds(0.6f);
  ExpectChosen(4);
  // Finished tweens must leave the list, or it would grow with each click.
  EXPECT_TRUE(tabs->activeTweens.empty());
}

TEST_F(SmoothLayoutAnimationTest, ClickingTheChosenButtonAgainRestartsItsGrowthFromOne) {
  Build(3);
  // No click is needed first: with three buttons the third is already chosen at the start and is
  // growing.
  runtime.StepSeconds(0.25f);
  const float halfway = Scale(2);
  EXPECT_GT(halfway, 1.05f);
  EXPECT_LT(halfway, 1.5f);
  buttons[2]->Press();
  EXPECT_FLOAT_EQ(Scale(2), 1);
  runtime.StepSeconds(0.6f);
  ExpectChosen(2);
}

TEST_F(SmoothLayoutAnimationTest, ClicksAfterTheComponentIsGoneDoNothing) {
  Build(3);
  platform::Destroy(tabs);
  runtime.Step();
  // Button 0 was not the chosen one, so its scale of 1 shows that the click had no effect. The
  // listener count shows why: the component took its listener off the button when it went.
  buttons[0]->Press();
  runtime.StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(Scale(0), 1);
  EXPECT_EQ(buttons[0]->OnClick.ListenerCount(), 0u);
}

}  // namespace
