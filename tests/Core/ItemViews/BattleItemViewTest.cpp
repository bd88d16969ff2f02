// The battle item view and the floating numbers: the cooldown fill its runner drives, the fill's
// direction for each rotation, the use feedback, its place in its side's collection, and a
// runner that outlives its view touching nothing.
#include <gtest/gtest.h>

#include "Core/Battle/BattleItemEvent.h"
#include "Core/Item/BattleGameItemAgent.h"
#include "Core/Item/ItemFloatingEffect.h"
#include "Core/UI/FloatingText/FloatingTextCanvas.h"
#include "CustomSO/GameEvent/GameEventVorlenItemAgent.h"
#include "ItemViewFixture.h"
#include "platform/anim/Feedbacks.h"
#include "platform/ui/Text.h"

namespace {

using namespace itemviewtest;
using Vorlen::Core::BattleGameItemAgent;
using Vorlen::Core::ItemFloatingEffect;

// Tests build views through the inherited View helper, or by hand where that helper would hide the
// step under test. Floating numbers need FloatingEffects first, and its variable must then be
// given to the view.
class BattleItemViewTest : public ItemViewTest {
 protected:
  // Each call registers a new definition, sword1, sword2 and so on, so one test can ask for
  // several cooldowns without reusing an asset id.
  const VorlenItemDataAsset* Sword(float cooldown = 2) {
    return Def("sword" + std::to_string(++_defs), 1, 2, {"Equip", "Equip"}, {{"cooldown", cooldown}});
  }

  // The scene's floating-effect component with one pool, for RestoreHp.
  ItemFloatingEffect& FloatingEffects() {
    Node* node = canvasNode->CreateChild("ItemFloatingEffect");
    auto& effects = node->AddComponent<ItemFloatingEffect>();
    // This variable is the link between component and views: a view given the same variable
    // reaches this component without a direct pointer.
    effects._floatingEffect = Add<Vorlen::GameAssets::RuntimeVariableItemFloatingEffect>(
        "Variables/ItemFloatingEffect", R"({"type": "RuntimeVariableItemFloatingEffect"})");
    auto& pool = node->CreateChild("RestoreHp")->AddComponent<Vorlen::Core::FloatingTextPool>();
    // The pool calls this to make a text. Label and floating component share one node, and the
    // component must be given its label by hand because no scene file wires it.
    pool._createObject.push_back([](Node& parent) {
      Node* text = Node::Create("Text", &parent);
      auto& label = text->AddComponent<Text>();
      auto& floating = text->AddComponent<Vorlen::Core::FloatingTextCanvas>();
      floating._floatingTextCanvas = &label;
      return &floating;
    });
    effects._floatingEffects[BackpackItemEffectType::RestoreHp] = &pool;
    effects._localizationFloatingTexts[BackpackItemEffectType::RestoreHp] = "HP {0}";
    effects._localizationFloatingTexts[BackpackItemEffectType::RestoreMp] = "MP {0}";
    runtime.Step();
    return effects;
  }
  // Collects every label under the component's node, hidden ones included, so its length also
  // tells how many texts were made.
  std::vector<std::string> Shown(ItemFloatingEffect& effects) {
    std::vector<Text*> labels;
    // A text without an animation ends at once and goes back to the pool, hidden.
    effects.GetNode().GetComponentsInChildren(labels, IncludeInactive::Yes);
    std::vector<std::string> texts;
    for (Text* label : labels) texts.push_back(label->GetText());
    return texts;
  }

 private:
  int _defs = 0;
};

// The fill axis belongs to the picture, not the screen. A turn of 90 brings the shape's left
// column to the bottom, so the fill runs horizontally from origin 0; 270 brings the right column
// there, hence origin 1; 180 brings the top row, vertical from origin 1.
TEST_F(BattleItemViewTest, TheFillGrowsFromTheTurnedItemsBottom) {
  struct Case {
    int degree;
    FillMethod method;
    int origin;
  };
  const Case cases[] = {{0, FillMethod::Vertical, 0},
                        {90, FillMethod::Horizontal, 0},
                        {180, FillMethod::Vertical, 1},
                        {270, FillMethod::Horizontal, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degree);
    auto& view = View<BattleGameItemAgent>(Sword(), c.degree);
    EXPECT_EQ(view._fillImage->Type, ImageType::Filled);
    EXPECT_EQ(view._fillImage->Method, c.method);
    EXPECT_EQ(view._fillImage->FillOrigin, c.origin);
    EXPECT_EQ(view._fillImage->GetSprite(), view._itemImage->GetSprite());
  }
}

TEST_F(BattleItemViewTest, TheFillShowsTheCooldownsProgress) {
  auto& unready = BuildItemView<BattleGameItemAgent>(*itemLayer, look);
  // A marker value: it differs from the empty and full fills, so a Refresh that wrote either of
  // them would show.
  unready._fillImage->FillAmount = 0.3f;
  unready.Refresh(0.5f);
  EXPECT_FLOAT_EQ(unready._fillImage->FillAmount, 0.3f) << "a view not yet initialised ignores its runner";

  struct Case {
    float cooldown, remain, fill;
  };
  // The fill is the elapsed share, 1 - remain / cooldown: 2 s with 0.5 s left gives 1 - 0.25 =
  // 0.75. A cooldown of 0 has no share to divide by and is expected to stay at 0.
  const Case cases[] = {{2, 2, 0}, {2, 0.5f, 0.75f}, {2, 0, 1}, {0, 0.5f, 0}};
  for (const Case& c : cases) {
    auto& view = View<BattleGameItemAgent>(Sword(c.cooldown), 0);
    view.Refresh(c.remain);
    EXPECT_FLOAT_EQ(view._fillImage->FillAmount, c.fill) << c.cooldown << " s cooldown, " << c.remain << " s left";
  }
}

TEST_F(BattleItemViewTest, TheRunnerDrivesItsViewAndLeavesADestroyedOneAlone) {
  auto& view = View<BattleGameItemAgent>(Sword(2), 0);
  EquipItem placed(view.Item()->ItemData, 0, {0, 8}, {});
  Vorlen::Core::BattleItemEvent runner(placed, {});
  runner.SetBattleItemAgent(Vorlen::Core::ViewHandle<Vorlen::Core::IBattleItemView>(&view));
  // No remaining time has been set yet, and 0 s left of 2 s is a full fill.
  EXPECT_FLOAT_EQ(view._fillImage->FillAmount, 1);

  runner.SetRemainTime(1.5f);
  EXPECT_FLOAT_EQ(view._fillImage->FillAmount, 0.25f);
  // Asserted rather than expected, because calling an empty callback on the next line would throw.
  ASSERT_TRUE(runner.OnActivatedItemCallback);
  runner.OnActivatedItemCallback(AbilityBehaviourType::BattlePlay);
  EXPECT_TRUE(view._useFeedback == nullptr || view._useFeedback->IsPlaying());

  // The step lets the destruction run its course, so the calls below meet a view that is gone
  // while the runner still holds its handle.
  Destroy(&view.GetNode());
  runtime.Step();
  // Under the address sanitizer, any touch of the destroyed view fails here.
  runner.SetRemainTime(0.5f);
  runner.OnActivatedItemCallback(AbilityBehaviourType::BattlePlay);
  // The third way from runner to view, after the cooldown fill and the use callback; each must
  // check the handle for itself.
  runner.ShowItemFloatingEffect(3, BackpackItemEffectType::RestoreHp);
}

TEST_F(BattleItemViewTest, TheUseFeedbackPlaysAndTheViewDrawsOnTopWhenShown) {
  auto& view = View<BattleGameItemAgent>(Sword(), 0);
  // A second view becomes the later sibling, so the first one is not already on top; the ASSERT_NE
  // below guards that starting point.
  View<BattleGameItemAgent>(Sword(), 0);
  view._useFeedback = &view.GetNode().AddComponent<FeedbackPlayer>();
  view._useFeedback->Add<ScalePunchFeedback>();
  view.ShowUseItemEffect(AbilityBehaviourType::BattlePlay);
  EXPECT_TRUE(view._useFeedback->IsPlaying());

  ASSERT_NE(view.GetNode().SiblingIndex(), static_cast<int>(view.GetNode().Parent()->ChildCount()) - 1);
  view.DisplayEquipItemSlot(true);
  EXPECT_EQ(view.GetNode().SiblingIndex(), static_cast<int>(view.GetNode().Parent()->ChildCount()) - 1);
}

TEST_F(BattleItemViewTest, BattleViewsJoinTheirCollectionOnceAndLeaveWhenDestroyed) {
  // Built by hand because the View helper adds a missing view to the collection itself, which
  // would hide whether Initialize does so.
  auto& view = BuildItemView<BattleGameItemAgent>(*itemLayer, look);
  view.collectionVorlenGameItemAgent = collection;
  Vorlen::Core::VorlenItem item(Sword(), 0);
  view.Initialize(item);
  // Initialising again with the same item must not list the view twice.
  view.Initialize(item);
  EXPECT_EQ(collection->Count(), 1);
  EXPECT_TRUE(view.Initialized());
  Destroy(&view.GetNode());
  runtime.Step();
  EXPECT_EQ(collection->Count(), 0);
}

TEST_F(BattleItemViewTest, FloatingNumbersShowTheSignedValueInTheKindsText) {
  struct Case {
    int value;
    const char* text;
  };
  // Zero carries no sign; a positive value gets an explicit plus.
  const Case signs[] = {{5, "+5"}, {-3, "-3"}, {0, "0"}};
  for (const Case& c : signs) EXPECT_EQ(ItemFloatingEffect::FormatSigned(c.value), c.text);

  ItemFloatingEffect& effects = FloatingEffects();
  auto& view = View<BattleGameItemAgent>(Sword(), 0);
  view._floatingEffects = effects._floatingEffect;
  // Through the interface the runner holds.
  Vorlen::Core::IItemEffectView& shown = view;
  // 12 is formatted as "+12" and put in place of {0} in "HP {0}", giving "HP +12".
  shown.ShowFloatingEffect(12, BackpackItemEffectType::RestoreHp);
  // RestoreMp has a text but no pool; IncreaseShield has neither.
  shown.ShowFloatingEffect(4, BackpackItemEffectType::RestoreMp);
  shown.ShowFloatingEffect(4, BackpackItemEffectType::IncreaseShield);
  // Comparing the whole list also proves that the two kinds without a pool made no label.
  EXPECT_EQ(Shown(effects), (std::vector<std::string>{"HP +12"}));
}

TEST_F(BattleItemViewTest, TheTooltipEventCarriesTheViewOrNothing) {
  auto* tooltip = Add<Vorlen::GameEventVorlenItemAgent>("Events/Tooltip", R"({"type": "GameEventVorlenItemAgent"})");
  std::vector<VorlenItemAgent*> heard;
  // The listener writes to a local vector by reference, so it has to be removed before the test
  // ends.
  std::function<void(const Handle<VorlenItemAgent>&)> listen = [&](const Handle<VorlenItemAgent>& v) { heard.push_back(v.Get()); };
  tooltip->AddListener(Tesk::Tools::Listener<Handle<VorlenItemAgent>>::Of(listen));
  auto& view = View(Sword(), 0);
  view._itemStatusView = tooltip;
  view.ShowItemStatusView(true);
  view.ShowItemStatusView(false);
  // Showing sends the view's handle; hiding sends an empty one, which reads as null, so a listener
  // needs no second event to close the tooltip.
  EXPECT_EQ(heard, (std::vector<VorlenItemAgent*>{&view, nullptr}));
  // Built from the same function object as the one added, so that the event can match the two.
  tooltip->RemoveListener(Tesk::Tools::Listener<Handle<VorlenItemAgent>>::Of(listen));
}

}  // namespace
