// The rest popup after a won battle on a rest floor of the first stage, opened by the run
// manager: the potion on the left, a random unlocked item of the rolled grade on the right, one
// pick taken through the acquire request however fast the player taps, the popup closed half a
// second later and the run on to the next floor; the tooltip after a selection; a bag only while
// the backpack has a closed cell; the container's lists never reordered.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Core/Item/VorlenItemDataAsset.h"
#include "Core/RunScreens/RunScreenFixture.h"
#include "Core/Stage/StageDataAsset.h"

namespace {

using runscreens::FramesPerSecond;
using runscreens::Listener;
using runscreens::PopupType;
using Vorlen::GameAssets::VorlenItemDataAsset;

// The loaded definition, for a test that changes what the data says.
VorlenItemDataAsset& Editable(const VorlenItemDataAsset* item) { return *const_cast<VorlenItemDataAsset*>(item); }

class RestEventTest : public runscreens::RunScreenTest {
 protected:
  static constexpr const char* Left = "Canvas/PopupBattleRestEvent/Panel/Left";
  static constexpr const char* Right = "Canvas/PopupBattleRestEvent/Panel/Right";

  // Wins the battle of floor 2 (a rest floor) and waits for the run manager to open the popup.
  void WinRestFloor() {
    GoToFloor(2);
    SwitchMode();
    ASSERT_EQ(manager->GameMode(), MainGameMode::Battle);
    manager->SetIsWin(true);
    lastFade = -1;
    changeMode->RaiseEvent();
    ASSERT_TRUE(player.WaitForNode("Canvas/PopupBattleRestEvent"));
    ASSERT_TRUE(player.WaitUntil("the fade to uncover the popup", [&] { return lastFade == 0.f; }));
  }
  // The popup opened as the run manager opens it, on the current floor.
  void OpenRest() {
    openPopup->RaiseEvent(PopupType::RestItemEvent);
    runtime.Step();
  }
  void CloseRest() {
    closePopup->RaiseEvent();
    runtime.Step();
  }
  const VorlenItemDataAsset* Offered(const Vorlen::Core::PopupRestEventItemElement& choice) const {
    const Vorlen::Core::VorlenItem* item = choice.OfferedItem();
    return item != nullptr && choice.GetNode().ActiveSelf() ? item->ItemData : nullptr;
  }
  Vorlen::Core::PopupRestEventItemElement& LeftChoice() const { return *rest->_leftItemAgent; }
  Vorlen::Core::PopupRestEventItemElement& RightChoice() const { return *rest->_rightItemAgent; }
  const VorlenItemDataAsset* Potion() const { return container->Potions[0]; }

  float lastFade = -1;
  std::function<void(const float&)> onFade = [this](const float& v) { lastFade = v; };
};

class RestChoiceTest : public RestEventTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RestChoiceTest, IsTakenOnceAndTheRunGoesOnHalfASecondLater) {
  const std::string choice = GetParam() == std::string("Left") ? Left : Right;
  fade->AddListener(Listener<float>::Of(onFade));
  Build();
  WinRestFloor();
  fade->RemoveListener(Listener<float>::Of(onFade));
  ASSERT_TRUE(rest->IsActivated());
  EXPECT_EQ(Offered(LeftChoice()), Potion());
  const VorlenItemDataAsset* right = Offered(RightChoice());
  ASSERT_NE(right, nullptr);
  // Floor 2 rolls Uncommon or Rare, unlocked on the first stage at the latest.
  EXPECT_TRUE(right->Grade == VorlenItemGrade::Uncommon || right->Grade == VorlenItemGrade::Rare) << right->Id;
  EXPECT_LE(right->UnlockedStage, 1);
  const VorlenItemDataAsset* expected = choice == Left ? Potion() : right;

  ASSERT_TRUE(player.Tap(choice + "/Take"));
  EXPECT_EQ(acquired, std::vector<const VorlenItemDataAsset*>{expected});
  // A second take, of either choice, while the popup waits to close: refused.
  ASSERT_TRUE(player.Tap(std::string(Left) + "/Take"));
  ASSERT_TRUE(player.Tap(std::string(Right) + "/Take"));
  EXPECT_EQ(acquired.size(), 1u);

  // The close comes 0.5 s (32 frames) after the take; the two refused taps took 4.
  runtime.Step(32 - 4 - 1);
  EXPECT_TRUE(rest->IsActivated());
  runtime.Step(2);
  EXPECT_FALSE(rest->IsActivated());
  EXPECT_FALSE(popupOpen->Value());
  ASSERT_TRUE(player.WaitUntil("the manage phase of floor 3", [&] { return !manager->IsSwitching(); }));
  EXPECT_EQ(manager->GameMode(), MainGameMode::Manage);
  EXPECT_EQ(manager->Floor(), 3);
  EXPECT_EQ(acquired.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Choices, RestChoiceTest, ::testing::Values("Left", "Right"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(RestEventTest, BothChoicesTappedInOneFrameAcquireOnlyTheFirst) {
  Build();
  GoToFloor(2);
  OpenRest();
  ASSERT_NE(Offered(RightChoice()), nullptr);
  player.TapTogether({player.CenterOf(std::string(Right) + "/Take"), player.CenterOf(std::string(Left) + "/Take")});
  EXPECT_EQ(acquired, std::vector<const VorlenItemDataAsset*>{Offered(RightChoice())});
  runtime.Step(FramesPerSecond);
  EXPECT_FALSE(rest->IsActivated());
  EXPECT_EQ(acquired.size(), 1u);

  // The next opening takes a pick again.
  OpenRest();
  ASSERT_TRUE(player.Tap(std::string(Left) + "/Take"));
  EXPECT_EQ(acquired.size(), 2u);
  EXPECT_EQ(acquired.back(), Potion());
}

TEST_F(RestEventTest, ASelectedChoiceShowsItsTooltipAfterThreeTenthsAndLettingGoHidesItAtOnce) {
  Build();
  GoToFloor(2);
  OpenRest();
  Vorlen::VorlenItemAgent* leftView = LeftChoice()._itemAgent.Get();

  // The tooltip comes 0.3 s (about 19 frames) after the selection; the chain cells light.
  ASSERT_TRUE(player.Tap(Left));
  EXPECT_TRUE(LeftChoice().IsSelected());
  EXPECT_TRUE(rest->GetNode().Find("Panel/Left/Selected")->ActiveSelf());
  const size_t before = tooltips.size();
  runtime.Step(16);
  EXPECT_EQ(std::count(tooltips.begin() + before, tooltips.end(), leftView), 0);
  runtime.Step(4);
  EXPECT_EQ(std::count(tooltips.begin() + before, tooltips.end(), leftView), 1);

  // The other choice selected: the first lets go (its tooltip closes at once) and the second's
  // tooltip follows.
  ASSERT_TRUE(player.Tap(Right));
  EXPECT_FALSE(LeftChoice().IsSelected());
  EXPECT_FALSE(rest->GetNode().Find("Panel/Left/Selected")->ActiveSelf());
  EXPECT_EQ(tooltips.back(), nullptr);
  runtime.Step(20);
  EXPECT_EQ(tooltips.back(), RightChoice()._itemAgent.Get());

  // Let go of within 0.3 s (a tap on the dimmer): the tooltip closes and never comes back.
  ASSERT_TRUE(player.Tap(Left));
  player.Tap(platform::Vec2{270, 40});
  EXPECT_FALSE(LeftChoice().IsSelected());
  EXPECT_EQ(tooltips.back(), nullptr);
  const size_t afterLettingGo = tooltips.size();
  runtime.Step(FramesPerSecond);
  EXPECT_EQ(tooltips.size(), afterLettingGo);
  EXPECT_TRUE(acquired.empty());
}

TEST_F(RestEventTest, ABagIsOfferedOnlyWhileTheBackpackHasAClosedCell) {
  Build();
  GoToFloor(2);
  // Floor 2 as a rest floor that offers bags only.
  auto& weights = manager->StageData()->GetStageFloorData(2)->RestEventItemGradeWeight;
  weights = {};
  weights.Add(VorlenItemGrade::Bag, 1);
  ASSERT_GT(PlayerBackpack().GetInActiveSlotCount(), 0);
  OpenRest();
  EXPECT_EQ(Offered(RightChoice()), container->Bags[0]);
  EXPECT_EQ(Offered(LeftChoice()), Potion());
  CloseRest();

  for (const auto& slot : PlayerBackpack().BackpackSlots())
    if (slot->SlotStatus() == BackpackSlotStatus::InActive) slot->SetSlotStatus(BackpackSlotStatus::Active);
  OpenRest();
  EXPECT_EQ(Offered(RightChoice()), nullptr);
  EXPECT_FALSE(rest->GetNode().Find("Panel/Right")->ActiveSelf());
  EXPECT_EQ(Offered(LeftChoice()), Potion()) << "the potion is always offered";
}

TEST_F(RestEventTest, TheRandomItemIsUnlockedByNowAndTheContainersListsKeepTheirOrder) {
  Build();
  GoToFloor(2);
  auto& weights = manager->StageData()->GetStageFloorData(2)->RestEventItemGradeWeight;
  weights = {};
  weights.Add(VorlenItemGrade::Uncommon, 1);
  // Of the Uncommon items only one is unlocked by the first stage, and exactly on it.
  const auto& uncommon = *container->GetItemsByGrade().Find(VorlenItemGrade::Uncommon);
  ASSERT_GE(uncommon.size(), 2u);
  for (const VorlenItemDataAsset* item : uncommon) Editable(item).UnlockedStage = 2;
  const VorlenItemDataAsset* unlocked = uncommon.back();
  Editable(unlocked).UnlockedStage = 1;
  const auto before = container->GetItemsByGrade();

  for (int opening = 0; opening < 8; ++opening) {
    OpenRest();
    EXPECT_EQ(Offered(RightChoice()), unlocked) << "opening " << opening;
    CloseRest();
  }
  for (const auto& [grade, items] : container->GetItemsByGrade()) EXPECT_EQ(items, *before.Find(grade));

  // None unlocked yet: only the potion is offered.
  Editable(unlocked).UnlockedStage = 2;
  OpenRest();
  EXPECT_EQ(Offered(RightChoice()), nullptr);
  EXPECT_EQ(Offered(LeftChoice()), Potion());
}

TEST_F(RestEventTest, OpenedOnAFloorWithoutARestEventItClosesAtOnce) {
  Build();
  ASSERT_FALSE(manager->StageData()->GetStageFloorData(1)->IsRestEvent());
  OpenRest();
  EXPECT_FALSE(rest->IsActivated());
  EXPECT_FALSE(popupOpen->Value());
  EXPECT_EQ(TopPopup(), nullptr);
  EXPECT_TRUE(acquired.empty());
}

}  // namespace
