// The small shared UI components: the tooltip placer keeping a panel inside an area, the text
// recolourer's choice of text, the two-state switch, and the resource amount view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/GameData/VorlenDataAsset.h"
#include "CustomSO/SpriteAsset.h"
#include "UI/GameResourceItemView.h"
#include "UI/OpenPopupEvent.h"
#include "UI/SwitchHandler.h"
#include "UI/TextMeshColorChanger.h"
#include "UI/UITargetYPositionAdjuster.h"
#include "StateChannels/Listener.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using platform::Node;
using platform::RectTransform;
using platform::Vec2;

class UIUtilitiesTest : public ::testing::Test {
 protected:
  // A rectangle of `size` with its pivot at its centre, placed at `center` under `parent`.
  RectTransform& Rect(const std::string& name, Vec2 center, Vec2 size, Node* parent = nullptr) {
    RectTransform& rect = RectTransform::Of(*Node::Create(name, parent));
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(center);
    return rect;
  }

  static platform::Rect Box(const RectTransform& rect) { return rect.WorldBounds(); }

  platform::Runtime runtime;
};

struct PlacementCase {
  const char* Name;
  Vec2 TargetCenter;
  Vec2 PanelSize;
  bool WithBound;
  // The panel's world box afterwards: x min, y min, x max, y max.
  float XMin, YMin, XMax, YMax;
};

// The bound is the box from (0, 0) to (400, 400); targets are 40 x 20.
TEST_F(UIUtilitiesTest, TooltipGoesAboveTheTargetAndBackInsideTheBound) {
  const PlacementCase cases[] = {
      // Bottom edge on the target's top (y 110), raised by the offset of 70.
      {"inside the bound: only raised", {200, 100}, {100, 60}, true, 150, 180, 250, 240},
      {"no bound", {390, 390}, {100, 60}, false, 340, 470, 440, 530},
      {"past the right edge", {380, 100}, {100, 60}, true, 300, 180, 400, 240},
      {"past the left edge", {10, 100}, {100, 60}, true, 0, 180, 100, 240},
      {"past the top edge", {200, 330}, {100, 60}, true, 150, 340, 250, 400},
      {"wider than the bound: left edges meet", {200, 100}, {500, 60}, true, 0, 180, 500, 240},
  };
  RectTransform& bound = Rect("bound", {200, 200}, {400, 400});
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.Name);
    RectTransform& target = Rect("target", c.TargetCenter, {40, 20});
    RectTransform& panel = Rect("panel", {0, 0}, c.PanelSize);
    auto& adjuster = panel.GetNode().AddComponent<Vorlen::UI::UITargetYPositionAdjuster>();
    if (c.WithBound) adjuster._boundLayoutRect = &bound;
    adjuster.SetPosition(target);
    const platform::Rect box = Box(panel);
    EXPECT_NEAR(box.xMin(), c.XMin, 1e-3);
    EXPECT_NEAR(box.yMin(), c.YMin, 1e-3);
    EXPECT_NEAR(box.xMax(), c.XMax, 1e-3);
    EXPECT_NEAR(box.yMax(), c.YMax, 1e-3);
  }
}

// On a canvas drawn at half size the panel's height counts in world units like the target's:
// its bottom edge still meets the target's top edge before the offset (70 canvas units, 35 world
// units) lifts it.
TEST_F(UIUtilitiesTest, TooltipOnAScaledCanvasSitsOnItsTarget) {
  Node* canvas = Node::Create("canvas");
  canvas->SetLocalScale({0.5f, 0.5f});
  RectTransform& target = Rect("target", {200, 200}, {40, 20}, canvas);
  RectTransform& panel = Rect("panel", {0, 0}, {100, 60}, canvas);
  auto& adjuster = panel.GetNode().AddComponent<Vorlen::UI::UITargetYPositionAdjuster>();
  adjuster.SetPosition(target);
  EXPECT_NEAR(Box(panel).yMin(), Box(target).yMax() + 35, 1e-3);
  EXPECT_NEAR(Box(panel).center().x, Box(target).center().x, 1e-3);
}

TEST_F(UIUtilitiesTest, ColourChangerRecoloursTheWorldTextFirst) {
  const platform::Color red{1, 0, 0, 1};
  struct Case {
    const char* Name;
    bool World, Canvas;
  };
  for (const Case& c : {Case{"both set", true, true}, Case{"canvas only", false, true}, Case{"none", false, false}}) {
    SCOPED_TRACE(c.Name);
    auto& worldText = Node::Create("world")->AddComponent<platform::Text>();
    auto& canvasText = Node::Create("canvas")->AddComponent<platform::Text>();
    auto& changer = Node::Create("changer")->AddComponent<Vorlen::UI::TextMeshColorChanger>();
    changer._color = red;
    if (c.World) changer._worldTextLabel = &worldText;
    if (c.Canvas) changer._canvasTextLabel = &canvasText;
    changer.ChangeTextColor();
    EXPECT_EQ(worldText.GetColor(), c.World ? red : platform::Color::White());
    EXPECT_EQ(canvasText.GetColor(), !c.World && c.Canvas ? red : platform::Color::White());
  }

  // Without references it recolours the text on its own object.
  Node* label = nullptr;
  platform::Instantiate(nullptr, "label", [&](Node& n) {
    label = &n;
    n.AddComponent<platform::Text>();
    n.AddComponent<Vorlen::UI::TextMeshColorChanger>()._color = red;
  });
  label->GetComponent<Vorlen::UI::TextMeshColorChanger>()->ChangeTextColor();
  EXPECT_EQ(label->GetComponent<platform::Text>()->GetColor(), red);
}

TEST_F(UIUtilitiesTest, SwitchSlidesToTheMirrorOnRealTimeAndTakesTheSideAtTheEnd) {
  Node* knob = Node::Create("knob");
  knob->SetLocalPosition({30, 0});
  auto& handler = Node::Create("switch")->AddComponent<SwitchHandler>();
  handler.switchBtn = knob;
  // The game is paused; the switch still moves.
  platform::Time::SetTimeScale(0);

  handler.OnSwitchButtonClicked();
  runtime.Step(6);
  EXPECT_GT(knob->LocalPosition().x, -30);
  EXPECT_EQ(handler.switchState, 1);
  runtime.Step(6);
  EXPECT_FLOAT_EQ(knob->LocalPosition().x, -30);
  EXPECT_EQ(handler.switchState, -1);

  // A second click during a slide aims at the mirror of where the knob is at that moment.
  handler.OnSwitchButtonClicked();
  runtime.Step(3);
  const float midway = knob->LocalPosition().x;
  ASSERT_GT(midway, -30);
  ASSERT_LT(midway, 30);
  handler.OnSwitchButtonClicked();
  runtime.Step(20);
  EXPECT_FLOAT_EQ(knob->LocalPosition().x, -midway);
  EXPECT_EQ(handler.switchState, midway < 0 ? 1 : -1);
  platform::Time::SetTimeScale(1);
}

TEST_F(UIUtilitiesTest, SwitchDestroyedDuringItsSlideIsNotTouched) {
  Node* knob = Node::Create("knob");
  knob->SetLocalPosition({30, 0});
  auto& handler = Node::Create("switch")->AddComponent<SwitchHandler>();
  handler.switchBtn = knob;
  handler.OnSwitchButtonClicked();
  platform::Destroy(&handler.GetNode());
  runtime.Step(20);
  EXPECT_FLOAT_EQ(knob->LocalPosition().x, -30);
}

TEST_F(UIUtilitiesTest, ResourceViewShowsTheIconAndThePlainAmount) {
  Vorlen::GameAssets::SpriteAsset gold;
  platform::Sprite art;
  art.Glyph = "G";
  gold.SetSprite(art);
  Vorlen::GameAssets::VorlenDataAsset data;
  data.GameResourceIcons.Add(GameResourceType::Gold, &gold);

  Node* node = Node::Create("reward");
  auto& view = node->AddComponent<Vorlen::Meta::GameResourceItemView>();
  auto& icon = node->CreateChild("icon")->AddComponent<platform::Image>();
  auto& value = node->CreateChild("value")->AddComponent<platform::Text>();
  view._vorlenData = &data;
  view._iconImage = &icon;
  view._valueText = &value;

  view.Refresh({GameResourceType::Gold, 12345});
  EXPECT_EQ(icon.GetSprite(), &gold.Sprite());
  EXPECT_TRUE(icon.Enabled());
  EXPECT_EQ(value.GetText(), "12345");

  view.Refresh({GameResourceType::Soul, -3});
  EXPECT_EQ(icon.GetSprite(), nullptr);
  EXPECT_FALSE(icon.Enabled());
  EXPECT_EQ(value.GetText(), "-3");
}

struct PopupRequests {
  std::vector<Tesk::Engine::Meta::PopupType> Heard;
  void Hear(const Tesk::Engine::Meta::PopupType& type) { Heard.push_back(type); }
};

TEST_F(UIUtilitiesTest, PopupButtonRaisesThePopupStateEventWithItsType) {
  Tesk::Engine::Meta::GameEventPopupState event;
  PopupRequests requests;
  event.AddListener(Tesk::Tools::Listener<Tesk::Engine::Meta::PopupType>::Of<&PopupRequests::Hear>(&requests));
  auto& button = Node::Create("button")->AddComponent<Vorlen::UI::OpenPopupEvent>();
  button.OpenPopup();
  EXPECT_TRUE(requests.Heard.empty());
  button._openPopupEvent = &event;
  button._popupType = Tesk::Engine::Meta::PopupType::Setting;
  button.OpenPopup();
  EXPECT_EQ(requests.Heard, (std::vector<Tesk::Engine::Meta::PopupType>{Tesk::Engine::Meta::PopupType::Setting}));
}

}  // namespace
