// Buttons, toggles, drop-downs, scroll views and scroll bars, pressed and dragged through the
// input queue as a player would.
#include <cmath>

#include "UITestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace uitest {
namespace {

class ControlsTest : public UITest {
 protected:
  ControlsTest() {
    Node::Create("EventSystem")->AddComponent<EventSystem>();
    canvas = MakeCanvas();
  }
  template <class Control>
  Control& Make(Node* parent, const std::string& name, Vec2 position, Vec2 size) {
    RectTransform& r = At(parent, name, position, size);
    r.GetNode().AddComponent<Image>();
    return r.GetNode().AddComponent<Control>();
  }
  void Tap(Vec2 p) {
    Press(p);
    Release(p);
    runtime.StepSeconds(0.5f);  // apart from the next tap
  }
  Node* canvas;
};

TEST_F(ControlsTest, ButtonClicksOnlyWhileInteractableAndTintsByState) {
  auto& button = Make<Button>(canvas, "button", {100, 100}, {200, 100});
  std::vector<std::string> heard;
  button.OnClick.AddListener([&] { heard.push_back("first"); });
  int second = button.OnClick.AddListener([&] { heard.push_back("second"); });
  Tap({150, 150});
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));

  button.OnClick.RemoveListener(second);
  button.Interactable = false;
  Tap({150, 150});
  button.Interactable = true;
  auto& group = canvas->AddComponent<CanvasGroup>();
  group.Interactable = false;
  Tap({150, 150});
  group.Interactable = true;
  Tap({150, 150});
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "first"}));

  Graphic* look = button.TargetGraphic();
  Move({900, 900});
  EXPECT_EQ(look->TransitionTint(), button.Colors.NormalColor);
  Move({150, 150});
  EXPECT_EQ(look->TransitionTint(), button.Colors.HighlightedColor);
  Press({150, 150});
  EXPECT_EQ(button.CurrentState(), Selectable::SelectionState::Pressed);
  EXPECT_EQ(look->TransitionTint(), button.Colors.PressedColor);
  Release({150, 150});
  EXPECT_EQ(look->TransitionTint(), button.Colors.HighlightedColor);
  group.Interactable = false;
  runtime.Step();
  EXPECT_EQ(look->TransitionTint(), button.Colors.DisabledColor);
  // The button's own colour is untouched by its looks.
  EXPECT_EQ(look->GetColor(), Color::White());
}

TEST_F(ControlsTest, TogglesInAGroupAreExclusiveAndReportOnlyRealChanges) {
  auto& group = canvas->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> heard;
  for (int i = 0; i < 3; ++i) {
    auto& t = Make<Toggle>(canvas, "toggle" + std::to_string(i), {100.f + 200 * i, 100}, {100, 100});
    Node* tick = t.GetNode().CreateChild("tick");
    RectTransform::Of(*tick);
    t.SetGraphic(&tick->AddComponent<Image>());
    t.OnValueChanged.AddListener([&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
    t.SetGroup(&group);
    toggles.push_back(&t);
  }
  // A group that may not be all off switches its first toggle on.
  group.EnsureValidState();
  EXPECT_TRUE(toggles[0]->IsOn());
  EXPECT_TRUE(toggles[0]->GetGraphic()->Enabled());
  EXPECT_FALSE(toggles[1]->GetGraphic()->Enabled());

  Tap({350, 150});
  EXPECT_EQ(heard, (std::vector<std::string>{"0-", "1+"}));
  Tap({350, 150});  // the one that is on stays on
  EXPECT_TRUE(toggles[1]->IsOn());
  EXPECT_EQ(heard.size(), 2u);

  group.AllowSwitchOff = true;
  Tap({350, 150});
  EXPECT_FALSE(group.AnyTogglesOn());
  toggles[2]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"0-", "1+", "1-"}));
  EXPECT_TRUE(toggles[2]->GetGraphic()->Enabled());
}

TEST_F(ControlsTest, DropdownOpensAListAndAnOptionTapChoosesIt) {
  auto& dropdown = Make<Dropdown>(canvas, "language", {100, 1000}, {400, 80});
  Node* captionNode = dropdown.GetNode().CreateChild("caption");
  Place(captionNode, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  auto& caption = captionNode->AddComponent<Text>();
  dropdown.SetCaptionText(&caption);
  dropdown.AddOptions({"English", "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4", "Other"});
  EXPECT_EQ(caption.GetText(), "English");
  std::vector<int> heard;
  dropdown.OnValueChanged.AddListener([&](int v) { heard.push_back(v); });

  Tap({200, 1040});
  ASSERT_TRUE(dropdown.IsExpanded());
  // Options hang below the drop-down, 80 units each: the third spans 760..840.
  Rect third = RectTransform::Of(*dropdown.ListNode()->GetChild(2)).WorldBounds();
  EXPECT_EQ(third, Rect::MinMax(100, 760, 500, 840));
  Tap({300, 800});
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(dropdown.Value(), 2);
  EXPECT_EQ(caption.GetText(), "Other");
  EXPECT_EQ(heard, (std::vector<int>{2}));

  // A tap beside the list closes it and changes nothing.
  Tap({200, 1040});
  ASSERT_TRUE(dropdown.IsExpanded());
  Tap({900, 300});
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(dropdown.Value(), 2);
  dropdown.SetValue(7);  // out of range: clamped
  EXPECT_EQ(dropdown.Value(), 2);
  EXPECT_EQ(heard, (std::vector<int>{2}));
}

class ScrollTest : public ControlsTest {
 protected:
  ScrollTest() {
    // A 300 x 300 viewport at (100..400, 100..400); content 1000 tall, its top at the viewport's.
    RectTransform& view = At(canvas, "scroll", {100, 100}, {300, 300});
    view.GetNode().AddComponent<Image>();
    view.GetNode().AddComponent<RectMask2D>();
    scroll = &view.GetNode().AddComponent<ScrollRect>();
    scroll->Horizontal = false;
    content = &Place(view.GetNode().CreateChild("content"), {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 1000});
    scroll->SetContent(content);
    button = &Make<Button>(&content->GetNode(), "button", {0, 900}, {300, 100});
    button->OnClick.AddListener([this] { ++clicks; });
  }
  // A vertical drag whose content movement is dy: the first 11 pixels only start the drag (the
  // content follows the pointer from where the drag began).
  void DragBy(Vec2 from, float dy, bool release = true) {
    float lead = dy < 0 ? -11.f : 11.f;
    Press(from);
    Move(from + Vec2{0, lead});
    Move(from + Vec2{0, lead + dy});
    if (release) Release(from + Vec2{0, lead + dy});
  }
  ScrollRect* scroll;
  RectTransform* content;
  Button* button;
  int clicks = 0;
};

TEST_F(ScrollTest, AButtonInsideTheListClicksOnATapButNotOnADrag) {
  // The button spans 300..400 on screen; 9 pixels of wobble still click.
  Press({250, 350});
  Move({250, 359});
  Release({250, 359});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
  runtime.StepSeconds(1);

  scroll->Inertia = false;
  DragBy({250, 350}, 20);
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 20);
}

TEST_F(ScrollTest, NormalisedPositionMapsTheContentRangeAndClampedDragsStopAtTheEnds) {
  scroll->Movement = ScrollRect::MovementType::Clamped;
  scroll->Inertia = false;
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  std::vector<float> heard;
  scroll->OnValueChanged.AddListener([&](Vec2 p) { heard.push_back(p.y); });

  DragBy({250, 150}, 200);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 200);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 200.f / 700, 1e-4f);
  ASSERT_FALSE(heard.empty());
  EXPECT_NEAR(heard.back(), 1 - 200.f / 700, 1e-4f);

  // Past the top: the content stops with its top at the viewport's.
  DragBy({250, 380}, -300);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);

  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 700);
  EXPECT_EQ(content->WorldBounds().yMin(), 100);
  // The wheel turned towards the player scrolls on down; past the end it is clamped.
  scroll->SetVerticalNormalizedPosition(0.5f);
  InputQueue::PushScroll({250, 250}, {0, -1});
  runtime.Step();
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 350 + 40);
}

TEST_F(ScrollTest, ElasticOverscrollResistsAndSpringsBackAndInertiaGlides) {
  DragBy({250, 300}, -100, false);
  // Pulled 100 past the top, the content gives way by the rubber band only.
  EXPECT_NEAR(content->AnchoredPosition().y, -(1 - 1 / (100 * 0.55f / 300 + 1)) * 300, 1e-3f);
  Release({250, 189});
  runtime.StepSeconds(1);
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);

  // A fast flick upwards keeps moving after the release and slows to a stop.
  Press({250, 150});
  Move({250, 200});
  Move({250, 250});
  Release({250, 300});
  float atRelease = content->AnchoredPosition().y;
  EXPECT_GT(scroll->Velocity().y, 0);
  runtime.StepSeconds(0.5f);
  EXPECT_GT(content->AnchoredPosition().y, atRelease + 10);
  runtime.StepSeconds(10);
  EXPECT_EQ(scroll->Velocity(), (Vec2{0, 0}));
  EXPECT_LE(content->AnchoredPosition().y, 700.5f);
}

TEST_F(ScrollTest, AScrollbarShowsTheVisibleShareAndMovesTheContent) {
  RectTransform& barRect = At(canvas, "bar", {400, 100}, {20, 300});
  barRect.GetNode().AddComponent<Image>();
  auto& bar = barRect.GetNode().AddComponent<Scrollbar>();
  Node* handle = barRect.GetNode().CreateChild("handle");
  bar.SetHandleRect(&RectTransform::Of(*handle));
  handle->AddComponent<Image>();
  scroll->Movement = ScrollRect::MovementType::Clamped;
  scroll->SetVerticalScrollbar(&bar);
  runtime.Step();
  EXPECT_NEAR(bar.Size(), 0.3f, 1e-4f);
  EXPECT_FLOAT_EQ(bar.Value(), 1);
  EXPECT_EQ(RectTransform::Of(*handle).WorldBounds(), Rect::MinMax(400, 310, 420, 400));

  bar.SetValue(0);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 700);
  // Pressing the bar's middle puts the handle's centre there.
  Press({410, 250});
  Release({410, 250});
  EXPECT_NEAR(bar.Value(), 0.5f, 1e-4f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace uitest
