// The run's heads-up display over the first stage: the battle button's three refusals in their
// order and its countdown into the battle, the floor strip's marks and lights, and the player's
// bars and numbers in either phase.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Core/RunScreens/RunScreenFixture.h"
#include "Core/Stage/StageDataAsset.h"

namespace {

using runscreens::FramesPerSecond;
using runscreens::PopupType;
using Vorlen::GameAssets::VorlenItemDataAsset;

class RunHudTest : public runscreens::RunScreenTest {
 protected:
  static constexpr const char* BattleButton = "Canvas/ManageScreen/BattleButton";

  const VorlenItemDataAsset* ItemData(const std::string& name) { return db.Load<VorlenItemDataAsset>("Items/" + name); }

  // The manage phase's doing, stood in for: an item recorded on backpack cells.
  void Equip(const std::string& name, const std::vector<int>& cells) {
    Vorlen::Core::VorlenItem item(ItemData(name), 0);
    PlayerBackpack().EquipItemEvent(item, cells, {});
  }
  // An item view lying in storage, as the manage phase lists it.
  void Store(const std::string& name) {
    stored.push_back(std::make_unique<Vorlen::Core::VorlenItem>(ItemData(name), 0));
    auto& view = Vorlen::Core::BuildItemView<Vorlen::VorlenGameItemAgent>(*canvas, itemLook, "Stored" + name);
    view.Initialize(*stored.back());
    manageViews->Add(platform::Handle<Vorlen::VorlenGameItemAgent>(&view));
  }

  std::vector<std::unique_ptr<Vorlen::Core::VorlenItem>> stored;
};

// A backpack of four open cells in its top row, the rest closed or not there.
constexpr const char* FourCells =
    R"({"type": "BackpackDataAsset", "slots": ["####++..", "++++....", "........", "........", "........", "........"]})";

struct Press {
  const char* Name;
  std::vector<std::pair<const char*, std::vector<int>>> Equipped;
  std::vector<const char*> Stored;
  int Bought;
  // The notice that opens; None: the countdown starts.
  PopupType Notice;
};

void PrintTo(const Press& press, std::ostream* out) { *out << press.Name; }

const Press Presses[] = {
    // The empty backpack comes first, whatever else holds.
    {"NothingEquippedNothingBought", {}, {"IronDagger"}, 0, PopupType::NotiEmptyItem},
    {"NothingEquippedButBought", {}, {}, 2, PopupType::NotiEmptyItem},
    // Then nothing bought, before any storage item is looked at.
    {"NothingBoughtWithItemsStored", {{"IronDagger", {0}}}, {"HoneyBread"}, 0, PopupType::NotiNotConsumeItem},
    // Two free cells and a stored item of two: it does not count as fitting.
    {"StoredItemAsLargeAsTheFreeCells",
     {{"WoodenSword", {0, 1}}},
     {"HoneyBread", "LeatherBuckler"},
     1,
     PopupType::None},
    // Three free cells: the two-cell item would still fit.
    {"StoredItemSmallerThanTheFreeCells",
     {{"IronDagger", {0}}},
     {"LeatherBuckler", "HoneyBread"},
     1,
     PopupType::NotiItemUnequipped},
    // No free cell: stored items never hold the battle back.
    {"NoFreeCell", {{"LeatherBuckler", {0, 1, 2, 3}}}, {"IronDagger"}, 1, PopupType::None},
    {"NothingStored", {{"IronDagger", {0}}}, {}, 1, PopupType::None},
};

class BattleButtonTest : public RunHudTest, public ::testing::WithParamInterface<Press> {};

TEST_P(BattleButtonTest, RefusesWithTheFirstNoticeThatHoldsOrCountsIntoTheBattle) {
  const Press& press = GetParam();
  db.AddMemoryAsset("Backpacks/FourCells", FourCells);
  character->DefaultBackpack = db.Load<Vorlen::GameAssets::BackpackDataAsset>("Backpacks/FourCells");
  Build();
  for (const auto& [name, cells] : press.Equipped) Equip(name, cells);
  for (const char* name : press.Stored) Store(name);
  buyCount->SetValue(press.Bought);
  runtime.Step();
  popupsAsked.clear();

  ASSERT_TRUE(player.Tap(BattleButton));
  if (press.Notice != PopupType::None) {
    EXPECT_EQ(popupsAsked, std::vector<PopupType>{press.Notice});
    Tesk::Engine::Meta::PopupBehaviour* notice = TopPopup();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice, agent->_popups.At(press.Notice).Get());
    EXPECT_EQ(hud.Countdown->GetNode().ActiveSelf(), false);
    // The notice's button closes it; the game stays in the manage phase.
    ASSERT_TRUE(
        player.Tap("Canvas/Hud/Notices/" + std::string(platform::EnumName(press.Notice).value()) + "/Panel/Ok"));
    EXPECT_EQ(TopPopup(), nullptr);
    runtime.Step(4 * FramesPerSecond);
    EXPECT_EQ(modeChanges, 0);
    EXPECT_EQ(manager->GameMode(), MainGameMode::Manage);
    return;
  }

  // The countdown: 3, 2, 1, a second each, then the battle.
  EXPECT_TRUE(popupsAsked.empty());
  ASSERT_TRUE(hud.Countdown->GetNode().ActiveSelf());
  const platform::Text& count = *hud.Countdown->_countText;
  EXPECT_EQ(count.GetText(), "3");
  runtime.Step(FramesPerSecond);
  EXPECT_EQ(count.GetText(), "2");
  runtime.Step(FramesPerSecond);
  EXPECT_EQ(count.GetText(), "1");
  EXPECT_EQ(modeChanges, 0);
  ASSERT_TRUE(player.WaitUntil(
      "the countdown's end", [&] { return modeChanges > 0; }, FramesPerSecond + 2));
  EXPECT_FALSE(hud.Countdown->GetNode().ActiveSelf());
  ASSERT_TRUE(player.WaitUntil("the battle phase", [&] { return !manager->IsSwitching(); }));
  EXPECT_EQ(manager->GameMode(), MainGameMode::Battle);
  EXPECT_EQ(modeChanges, 1);
}

INSTANTIATE_TEST_SUITE_P(Presses, BattleButtonTest, ::testing::ValuesIn(Presses),
                         [](const ::testing::TestParamInfo<Press>& info) { return std::string(info.param.Name); });

TEST_F(RunHudTest, TheButtonAndTheStripFollowTheFloor) {
  Build();
  // Forest's six floors: the start, three plain floors, every fifth floor's dot, the boss.
  const std::vector<std::string> marks{"Start", "Line", "Line", "Line", "Dot", "Boss"};
  ASSERT_TRUE(hud.Progress->Initialized());
  std::vector<std::string> built;
  for (Vorlen::Core::BattleProgressElementUI* element : hud.Progress->Elements())
    built.push_back(element->GetNode().Name());
  EXPECT_EQ(built, marks);
  EXPECT_EQ(hud.Progress->Elements()[4]->_text->GetText(), "5");

  const platform::Text& buttonLabel = *hud.BattleButton->_battleButtonText;
  const platform::Text& stripLabel = *hud.Progress->_textFloor;
  for (int floor = 1; floor <= 6; ++floor) {
    SCOPED_TRACE("floor " + std::to_string(floor));
    GoToFloor(floor);
    EXPECT_EQ(buttonLabel.GetText(), std::to_string(floor) + "F");
    EXPECT_EQ(stripLabel.GetText(), std::to_string(floor) + "F");
    const auto elements = hud.Progress->Elements();
    for (size_t k = 0; k < elements.size(); ++k)
      EXPECT_EQ(elements[k]->GetNode().GetComponent<platform::Image>()->GetColor() == platform::Color::White(),
                static_cast<int>(k) < floor)
          << "mark " << k;
  }
}

struct Strip {
  const char* Name;
  int Floors;
  std::vector<std::string> Marks;
};

void PrintTo(const Strip& strip, std::ostream* out) { *out << strip.Name; }

class FloorStripTest : public RunHudTest, public ::testing::WithParamInterface<Strip> {};

TEST_P(FloorStripTest, HasOneMarkPerFloor) {
  const Strip& strip = GetParam();
  nlohmann::json stage = {{"type", "StageDataAsset"}, {"stageLevelName", "Stage_Level_1"}, {"stageKey", 1}};
  for (int floor = 1; floor <= strip.Floors; ++floor) {
    stage["floorInfo"]["keys"].push_back(floor);
    stage["floorInfo"]["values"].push_back("Floors/Forest_1");
    stage["stageFloorData"]["keys"].push_back(floor);
    stage["stageFloorData"]["values"].push_back(nlohmann::json::object());
  }
  db.AddMemoryAsset("Stages/Strip", stage.dump());
  gameData->StageDataAssets = {db.Load<Vorlen::Core::StageDataAsset>("Stages/Strip")};
  Build();
  std::vector<std::string> built;
  for (Vorlen::Core::BattleProgressElementUI* element : hud.Progress->Elements())
    built.push_back(element->GetNode().Name());
  EXPECT_EQ(built, strip.Marks);
}

INSTANTIATE_TEST_SUITE_P(Stages, FloorStripTest,
                         ::testing::Values(Strip{"OneFloor", 1, {"Start"}},
                                           Strip{"TwelveFloors",
                                                 12,
                                                 {"Start", "Line", "Line", "Line", "Dot", "Line", "Line", "Line",
                                                  "Line", "Dot", "Line", "Boss"}}),
                         [](const ::testing::TestParamInfo<Strip>& info) { return std::string(info.param.Name); });

TEST_F(RunHudTest, ThePlayersBarsShowHpAndManaAgainstThePhasesMaximum) {
  Build();
  Vorlen::Core::Unit& unit = *manager->PlayerUnit();
  const Vorlen::Core::PlayerStatusUI& status = *hud.PlayerStatus;
  auto hpText = [&] { return status._hpText->GetText(); };
  auto manaText = [&] { return status._manaText->GetText(); };
  EXPECT_EQ(hpText(), "2,000 / 2,000");
  EXPECT_EQ(manaText(), "5");
  EXPECT_FLOAT_EQ(status._hpGauge->FillAmount, 1.f);
  EXPECT_FLOAT_EQ(status._manaGauge->FillAmount, 1.f);

  // Every change redraws at once.
  unit.IncreaseRemainHp(-500);
  unit.IncreaseRemainMana(-2);
  EXPECT_EQ(hpText(), "1,500 / 2,000");
  EXPECT_FLOAT_EQ(status._hpGauge->FillAmount, 0.75f);
  EXPECT_EQ(manaText(), "3");
  EXPECT_FLOAT_EQ(status._manaGauge->FillAmount, 0.6f);
  // Below zero the bar is empty and the number shows as it is.
  unit.IncreaseRemainHp(-1750);
  EXPECT_EQ(hpText(), "-250 / 2,000");
  EXPECT_FLOAT_EQ(status._hpGauge->FillAmount, 0.f);

  // In battle the mana bar is drawn against the battle's mana scale; the switch refills mana.
  unit.SetBattleMana(10);
  SwitchMode();
  ASSERT_EQ(manager->GameMode(), MainGameMode::Battle);
  EXPECT_EQ(manaText(), "5");
  EXPECT_FLOAT_EQ(status._manaGauge->FillAmount, 0.5f);
  unit.IncreaseRemainMana(3);
  EXPECT_EQ(manaText(), "8");
  EXPECT_FLOAT_EQ(status._manaGauge->FillAmount, 0.8f);
}

TEST(PlayerStatusFormat, GroupsDigitsInThrees) {
  using Vorlen::Core::PlayerStatusUI;
  const std::pair<int, const char*> cases[] = {
      {0, "0"},          {999, "999"},        {1000, "1,000"},
      {-1234, "-1,234"}, {123456, "123,456"}, {-2147483647 - 1, "-2,147,483,648"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(PlayerStatusUI::FormatN0(value), text);
}

}  // namespace
