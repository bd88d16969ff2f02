// A player's drag, through the event system: press an item on screen, drag it over the board,
// let go over a cell. The item lands on the cells under the point where it was let go, and while
// it moves the cells under it show whether the drop would fit.
#include <gtest/gtest.h>

#include "Audio/AudioController.h"
#include "BackpackBoardFixture.h"
#include "platform/audio/SoundManager.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputQueue.h"

namespace {

using namespace boardtest;

// Stands in for the manage phase's drag handling: the item follows the finger, the board tints
// the cells under it on every step and takes it on release.
class DragOntoBoard : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  TestItemView* View = nullptr;
  Vorlen::Core::ManageBackpackAgent* Board = nullptr;
  std::optional<bool> Dropped;
  int Steps = 0;

  void OnBeginDrag(PointerEventData&) override {}
  void OnDrag(PointerEventData& e) override {
    View->MoveBy(e.Delta);
    Board->ResetDisplaySlotColor();
    Board->DisplayValidateSlot(*View);
    ++Steps;
  }
  void OnEndDrag(PointerEventData&) override { Dropped = Board->OnItemDropEvent(*View); }
};

class BackpackDropTest : public BoardTest {
 protected:
  BackpackDropTest() {
    Node::Create("EventSystem")->AddComponent<EventSystem>();
    InputQueue::Clear();
    UseLayout({"........", "..####..", "..####..", "..####..", "..++++..", "........"});
  }

  DragOntoBoard& Draggable(TestItemView& view) {
    auto& drag = view.GetNode().AddComponent<DragOntoBoard>();
    drag.View = &view;
    drag.Board = board;
    return drag;
  }

  // The board's equip sound, over the null audio backend.
  void PlatformSound() {
    table = Add<Vorlen::GameAssets::AudioTableAsset>("Audio/Table", R"({"type": "AudioTableAsset", "sfxUIClips": ["equip"]})");
    table->SetSoundManager(&sound.emplace());
    auto& controller = board->GetNode().AddComponent<Vorlen::AudioController>();
    controller._audioTableAsset = table;
    controller._audioType = Vorlen::AudioController::AudioType::SfxUI;
    controller._selectedAudioClip = "equip";
    board->_sfxEquipEvent = &controller;
  }

  // Press at `from`, move there in a few steps, let go at `to`: one frame each.
  void DragFromTo(Vec2 from, Vec2 to, int steps = 6) {
    InputQueue::PushPointerDown(from, 0, PointerButton::Left);
    runtime.Step();
    for (int i = 1; i <= steps; ++i) {
      InputQueue::PushPointerMove(Vec2::Lerp(from, to, static_cast<float>(i) / steps), 0);
      runtime.Step();
    }
    InputQueue::PushPointerUp(to, 0, PointerButton::Left);
    runtime.Step();
  }

  Vorlen::GameAssets::AudioTableAsset* table = nullptr;
  std::optional<SoundManager> sound;
};

TEST_F(BackpackDropTest, TheItemLandsWhereThePlayerLetsGo) {
  const auto* fang = Item("fang", 2, 2, {"Equip", "Chain", "Equip", "Empty"});
  TestItemView& view = MakeView(fang, 90);
  DragOntoBoard& drag = Draggable(view);
  PlatformSound();

  // Grab the item by its top-left cell, a little off its centre, and let go with that finger
  // over cell 19 (row 2, column 3), off that cell's centre by the same amount.
  const Vec2 grab = view.TopLeftEquipCentre() + Vec2{6, -4};
  DragFromTo(grab, CellCentre(19) + Vec2{6, -4});

  ASSERT_TRUE(drag.Dropped.has_value());
  EXPECT_TRUE(*drag.Dropped);
  EXPECT_GT(drag.Steps, 0);
  const EquipItem* placed = backpack->FindEquipItem(view.Item.EntityId);
  ASSERT_NE(placed, nullptr);
  // Turned a quarter left, the fang lies on 19 and 20 with its chain cell above 19.
  EXPECT_EQ(placed->BackpackEquipIndices(), (std::vector<int>{19, 20}));
  EXPECT_EQ(placed->BackpackChainIndices(), (std::vector<int>{11}));
  for (Vec2 centre : view.EquipCentres()) {
    const int cell = board->GetBackpackSlotIndex(centre);
    ASSERT_GE(cell, 0);
    EXPECT_LT(Vec2::Distance(centre, CellCentre(cell)), 0.01f) << "snapped onto the cell centres";
  }
  EXPECT_EQ(sound->ActiveSourceCount(), 1) << "the equip sound played";
}

TEST_F(BackpackDropTest, LettingGoOffTheActiveCellsLeavesTheBackpackAlone) {
  const auto* bar = Item("bar", 2, 1, {"Equip", "Equip"});
  TestItemView& view = MakeView(bar, 0);
  DragOntoBoard& drag = Draggable(view);
  // Over row 4: InActive cells.
  DragFromTo(view.TopLeftEquipCentre(), CellCentre(34));
  ASSERT_TRUE(drag.Dropped.has_value());
  EXPECT_FALSE(*drag.Dropped);
  EXPECT_TRUE(backpack->EquipItems().empty());
  // The last drag step tinted nothing: the cells under it are closed.
  for (int cell : {34, 35})
    EXPECT_EQ(board->_backpackSlotAgents[cell]->_slotView->SlotColor(), board->_backpackSlotAgents[cell]->_slotView->OriginColor);
}

}  // namespace
