// The stages the game ships keep the promises a run relies on: a tutorial stage and a full stage
// in play order, floors with monsters, coins and grade weights that the shop and the rest event
// can always serve, monsters of every kind with their looks, a pet for every pet item, a starting
// backpack a bag can grow, and tutorial offers the player can afford and that teach what they are
// meant to teach.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Audio/AudioTableAsset.h"
#include "Core/Backpack/Backpack.h"
#include "Core/Backpack/BackpackShape.h"
#include "Core/Character/CharacterDataAsset.h"
#include "Core/Character/MonsterVisualAsset.h"
#include "Core/Character/PetTableAsset.h"
#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/VorlenItemContainerAsset.h"
#include "Core/RunTestSupport.h"
#include "Core/Stage/ForcedGenerateItemsAsset.h"
#include "Core/Stage/StageDataAsset.h"
#include "Localization/VorlenLocalizationTableAsset.h"

namespace {

using namespace Vorlen::GameAssets;
using Vorlen::Core::Backpack;
using Vorlen::Core::StageDataAsset;
using Vorlen::Core::StageFloorData;

// The shop shows three offers; the tutorial's guided purchases are offers one to three.
constexpr size_t ShopOffers = 3;

// Loads the game data, the item container and the character once per test, then follows references
// from them to stages, floors, monsters and items. The helpers restate the shop's and rest event's
// offer rules and try items on a backpack, so the tests can compare what a floor may roll with
// what is there to give.
class StageContentTest : public ::testing::Test {
 protected:
  // Types are registered and the store is switched to memory before the first load. The empty
  // store matters to the stage test, which expects the active stage of a new player.
  StageContentTest() : db(runtest::ShippedAssetsRoot()) {
    runtest::RegisterAll();
    platform::KeyValueStore::UseInMemory();
    game = db.Load<VorlenDataAsset>("Data/GameData");
    container = db.Load<VorlenItemContainerAsset>("Data/ItemContainer");
    character = db.Load<Vorlen::Core::CharacterDataAsset>("Data/Character");
  }

  // The items the shop may offer on a stage, by grade: normal items unlocked below the stage's
  // key, every potion and every bag.
  std::vector<const VorlenItemDataAsset*> ShopItems(VorlenItemGrade grade, int stageKey) const {
    // Potions and bags skip the unlock check. For normal items, stage key 1 allows UnlockedStage
    // -1 and 0 but not 1, whereas RestItems allows 1 as well.
    if (grade == VorlenItemGrade::Potion) return container->Potions;
    if (grade == VorlenItemGrade::Bag) return container->Bags;
    std::vector<const VorlenItemDataAsset*> items;
    for (const VorlenItemDataAsset* item : container->Items)
      if (item->Grade == grade && item->UnlockedStage < stageKey) items.push_back(item);
    return items;
  }
  // The items the rest event may offer: any of the grade's list unlocked at or below the key.
  std::vector<const VorlenItemDataAsset*> RestItems(VorlenItemGrade grade, int stageKey) const {
    // A grade that has no list leaves the result empty, which the caller reports as a grade with
    // nothing to offer.
    std::vector<const VorlenItemDataAsset*> items;
    if (const auto* list = container->GetItemsByGrade().Find(grade))
      for (const VorlenItemDataAsset* item : *list)
        if (item->UnlockedStage <= stageKey) items.push_back(item);
    return items;
  }

  // Returns a changed copy in which each InActive cell is Active and other statuses stay as they
  // are. That is the largest area the backpack can grow to; the shared layout asset isn't touched.
  static std::vector<BackpackSlotStatus> Opened(const BackpackDataAsset& layout) {
    std::vector<BackpackSlotStatus> statuses = layout.Slots;
    for (auto& status : statuses)
      if (status == BackpackSlotStatus::InActive) status = BackpackSlotStatus::Active;
    return statuses;
  }
  // Tries each of the 48 cells as the anchor at the given rotation and stops at the first that
  // works. Nothing is placed, so repeated calls see the same backpack.
  static bool FitsAnywhere(const Backpack& backpack, const VorlenItemDataAsset& item, int degree) {
    for (int anchor = 0; anchor < 48; ++anchor)
      if (Vorlen::Core::FitsFreeAt(backpack, item, degree, anchor)) return true;
    return false;
  }

  platform::AssetDatabase db;
  VorlenDataAsset* game = nullptr;
  VorlenItemContainerAsset* container = nullptr;
  Vorlen::Core::CharacterDataAsset* character = nullptr;
};

TEST_F(StageContentTest, ATutorialStageAndAFullStageInPlayOrder) {
  const auto& stages = game->StageDataAssets;
  // Must stop the test, because the first stage is read by index below.
  ASSERT_GE(stages.size(), 2u);
  for (size_t i = 0; i < stages.size(); ++i)
    EXPECT_EQ(stages[i]->StageKey, static_cast<int>(i)) << "stage keys are the stage's index, which the carousel relies on";

  const StageDataAsset* tutorial = stages[0];
  EXPECT_EQ(tutorial->Id(), "Stages/Tutorial");
  EXPECT_GE(tutorial->FinalFloor(), 3);
  bool fullStage = false;
  for (const StageDataAsset* stage : stages) {
    SCOPED_TRACE(stage->Id());
    // Floors have to be numbered 1, 2, 3 and so on, in order. A table holding 1, 2 and 4 fails at
    // 4, where 3 is expected.
    int expected = 1;
    for (const auto& [number, floor] : stage->FloorInfo) EXPECT_EQ(number, expected++);
    // With no gaps in the numbers, the last floor equals the count; a difference would mean a run
    // ends early or looks for a floor that isn't there.
    EXPECT_EQ(stage->FinalFloor(), static_cast<int>(stage->FloorInfo.Count()));
    fullStage = fullStage || (stage->StageKey > 0 && stage->FinalFloor() >= 5);
    EXPECT_FALSE(stage->Rewards.empty()) << "a first clear pays something";
  }
  EXPECT_TRUE(fullStage) << "a stage past the tutorial with five floors or more";
  // Compares with the same object from the stage list, so it also shows that the active stage is
  // taken from that list.
  EXPECT_EQ(game->GetActiveStageData(), tutorial) << "a new player starts on the tutorial";
}

TEST_F(StageContentTest, EveryFloorHasMonstersCoinsAndAShopToRoll) {
  for (const StageDataAsset* stage : game->StageDataAssets) {
    for (const auto& [number, floor] : stage->FloorInfo) {
      SCOPED_TRACE(stage->Id() + " floor " + std::to_string(number));
      EXPECT_FALSE(floor->Monsters.empty());
      EXPECT_FALSE(floor->Rewards.empty());
      // Monsters and coins sit in two tables joined by floor number, so a floor added to FloorInfo
      // needs its entry in StageFloorData too.
      const StageFloorData* economy = stage->StageFloorData.Find(number);
      ASSERT_NE(economy, nullptr);
      EXPECT_GT(economy->CoinEarnOnEnter, 0);
      // Passing false leaves bags out. A floor whose only weighted grade is Bag would have nothing
      // to roll once the backpack is fully grown.
      EXPECT_FALSE(StageFloorData::RollableGrades(economy->ShopItemGradeWeight, false).empty())
          << "the shop rolls even with no closed cell left";
    }
  }
}

TEST_F(StageContentTest, EveryGradeAFloorCanRollHasAnItemToOffer) {
  for (const StageDataAsset* stage : game->StageDataAssets) {
    const int key = stage->StageKey;
    for (const auto& [number, economy] : stage->StageFloorData) {
      // Both settings are checked because leaving out bags shrinks the pool: a floor that reaches
      // three different offers only by counting bags fails in the second pass.
      for (bool isImportBag : {true, false}) {
        SCOPED_TRACE(stage->Id() + " floor " + std::to_string(number) + (isImportBag ? " with bags" : " without bags"));
        // Gathers items across all rollable grades. As a set of pointers it counts an item once,
        // so its size is the number of different offers the shop could show.
        std::set<const VorlenItemDataAsset*> offerable;
        for (VorlenItemGrade grade : StageFloorData::RollableGrades(economy.ShopItemGradeWeight, isImportBag)) {
          const auto items = ShopItems(grade, key);
          EXPECT_FALSE(items.empty()) << "the shop can roll grade " << static_cast<int>(grade) << " and has nothing of it";
          offerable.insert(items.begin(), items.end());
        }
        EXPECT_GE(offerable.size(), ShopOffers) << "the shop can't fill its offers with different items";
        // The rest event has its own weights and a wider unlock rule, so a grade that passes for
        // the shop proves nothing about it.
        for (VorlenItemGrade grade : StageFloorData::RollableGrades(economy.RestEventItemGradeWeight, isImportBag))
          EXPECT_FALSE(RestItems(grade, key).empty()) << "the rest event can roll grade " << static_cast<int>(grade)
                                                      << " and has nothing of it";
      }
    }
  }
  EXPECT_FALSE(container->Potions.empty()) << "the rest event's left choice is the first potion";
}

TEST_F(StageContentTest, MonstersOfEveryKindWithTheirLooksAndItems) {
  auto* visuals = db.Load<MonsterVisualAsset>("Monsters/MonsterVisuals");
  std::set<MonsterCategory> categories;
  for (const StageDataAsset* stage : game->StageDataAssets)
    for (const auto& [number, floor] : stage->FloorInfo)
      for (const Vorlen::Core::MonsterDataAsset* monster : floor->Monsters) {
        SCOPED_TRACE(monster->Id());
        categories.insert(monster->Category);
        // Looks are found by visual type, not by monster, so several monsters may share one entry.
        const MonsterVisualData* look = visuals->Find(monster->VisualType);
        ASSERT_NE(look, nullptr) << "no look for the monster's visual type";
        EXPECT_NE(look->Sprite, nullptr);
        // The backpack is dereferenced on the next line, so a missing one stops the test here.
        ASSERT_NE(monster->Backpack, nullptr);
        EXPECT_FALSE(monster->Backpack->EquipItems.Empty()) << "a monster without items never acts";
      }
  // An exact comparison: each of the three categories must appear somewhere, and a monster left
  // with any other category fails as well.
  EXPECT_EQ(categories, (std::set<MonsterCategory>{MonsterCategory::Normal, MonsterCategory::Elite, MonsterCategory::Boss}));
  // The final floor of the full stage ends on its boss.
  const StageDataAsset* last = game->StageDataAssets.back();
  bool boss = false;
  for (const auto* monster : last->FloorInfo.At(last->FinalFloor())->Monsters) boss = boss || monster->Category == MonsterCategory::Boss;
  EXPECT_TRUE(boss);
}

TEST_F(StageContentTest, EveryPetItemBringsAPet) {
  auto* pets = db.Load<PetTableAsset>("Pets/PetTable");
  int petItems = 0;
  for (const VorlenItemDataAsset* item : container->Items) {
    if (item->Category != VorlenItemCategory::Pet) continue;
    ++petItems;
    // Pets are looked up by the item's Id text, so renaming a pet item without its table entry
    // breaks the link.
    EXPECT_NE(pets->GetPetData(item->Id), nullptr) << item->Id;
  }
  // Without this the test would pass when no item is a pet, as the loop would check nothing.
  EXPECT_GT(petItems, 0);
}

TEST_F(StageContentTest, TheStartingBackpackHasRoomToGrowNextToItsOpenCells) {
  const BackpackDataAsset* layout = character->DefaultBackpack;
  ASSERT_NE(layout, nullptr);
  // The loops below and FitsAnywhere use 48 as a fixed size, so a layout of another size needs
  // changes there too.
  EXPECT_EQ(layout->SlotCount(), 48);
  // The closed cells a bag can open: InActive cells linked to the open area through InActive
  // cells, as the expansion's tick boxes are offered.
  std::vector<int> frontier, neighbors;
  // Marks a cell when it is put on the frontier, not when it is taken off, so a cell next to two
  // open ones is counted once. The starting open cells are marked without being counted.
  std::vector<bool> seen(48, false);
  for (int i = 0; i < 48; ++i)
    if (layout->Slots[i] == BackpackSlotStatus::Active) {
      frontier.push_back(i);
      seen[i] = true;
    }
  // With no open cell the search has no start and would report 0 reachable cells for the wrong
  // reason.
  ASSERT_FALSE(frontier.empty());
  int reachable = 0;
  // Flood fill from the open cells. The order of visits doesn't matter, since only the number of
  // cells reached is used, and it ends because each cell enters the frontier at most once.
  while (!frontier.empty()) {
    const int cell = frontier.back();
    frontier.pop_back();
    // Fills the shared neighbors vector for this cell; the inner loop reads it before the next
    // call replaces it.
    Backpack::GetNeighborIndices(cell, 48, neighbors);
    for (int next : neighbors)
      if (!seen[next] && layout->Slots[next] == BackpackSlotStatus::InActive) {
        seen[next] = true;
        ++reachable;
        frontier.push_back(next);
      }
  }
  EXPECT_GE(reachable, 4) << "the tutorial's bag opens four cells next to the open ones";
  // Uses the layout as shipped, with no cell opened. Each default item is tried alone, so this
  // doesn't show that several would fit together.
  auto backpack = layout->CreateBackpack();
  for (const VorlenItemDataAsset* item : character->DefaultItems)
    EXPECT_TRUE(FitsAnywhere(*backpack, *item, 0)) << item->Id << " must go in unturned on the first floor";
}

TEST_F(StageContentTest, TheTutorialsForcedOffersTeachAndAreAffordable) {
  auto* forced = db.Load<Vorlen::Core::ForcedGenerateItemsAsset>("Stages/TutorialForcedOffers");
  StageDataAsset* tutorial = game->StageDataAssets[0];
  // The offers are written for the tutorial's floors and prices, so the checks below mean nothing
  // if they belong to another stage.
  ASSERT_EQ(forced->Stage, tutorial);
  const auto* floor2 = forced->_forcedGenerateItems.Find(2);
  const auto* floor3 = forced->_forcedGenerateItems.Find(3);
  ASSERT_NE(floor2, nullptr);
  ASSERT_NE(floor3, nullptr);
  ASSERT_EQ(floor2->Items.size(), 3u) << "three guided purchases on floor 2";
  ASSERT_EQ(floor3->Items.size(), 3u) << "a bag, an item to turn and one more on floor 3";

  // Covers each floor with forced offers, not just floors 2 and 3, so an added floor is held to
  // the same price and count limits.
  for (const auto& [floor, offers] : forced->_forcedGenerateItems) {
    SCOPED_TRACE("floor " + std::to_string(floor));
    int price = 0;
    for (const VorlenItemDataAsset* item : offers.Items) price += item->BuyPrice;
    // Only the coins given on entering this floor count; coins left from earlier floors and money
    // from sales are ignored, so the player can buy all offers whatever was spent before.
    EXPECT_LE(price, tutorial->GetStageFloorData(floor)->CoinEarnOnEnter) << "the floor's own coins pay for every guided purchase";
    EXPECT_LE(offers.Items.size(), ShopOffers);
  }

  EXPECT_EQ(floor3->Items[0]->Grade, VorlenItemGrade::Bag) << "the first offer of floor 3 starts the expansion";
  // The rotation lesson: the second offer can't go in as bought, however the backpack was
  // grown, and goes in after a quarter turn even before anything was opened.
  const VorlenItemDataAsset& turned = *floor3->Items[1];
  const BackpackDataAsset& layout = *character->DefaultBackpack;
  // The two backpacks are the extremes of growth. An item that fits nowhere with each closed cell
  // open fits at no smaller stage, and one that fits as shipped needs no bag first.
  Backpack grown(Opened(layout));
  auto asShipped = layout.CreateBackpack();
  // Both 0 and 180 degrees are tried because a half turn keeps width and height. If either fitted,
  // the player could place the item without the quarter turn the lesson is about.
  EXPECT_FALSE(FitsAnywhere(grown, turned, 0)) << turned.Id;
  EXPECT_FALSE(FitsAnywhere(grown, turned, 180)) << turned.Id;
  // Both quarter turns must work, so the lesson succeeds whichever way the player rotates.
  EXPECT_TRUE(FitsAnywhere(*asShipped, turned, 90)) << turned.Id;
  EXPECT_TRUE(FitsAnywhere(*asShipped, turned, 270)) << turned.Id;
  EXPECT_NE(floor3->Items[2]->Grade, VorlenItemGrade::Bag);
  // The sell lesson sells the starting sword.
  bool sword = false;
  for (const VorlenItemDataAsset* item : character->DefaultItems) sword = sword || item->Id == "01_Wooden Sword";
  EXPECT_TRUE(sword);
}

TEST_F(StageContentTest, SoundsAndNamesResolve) {
  auto* audio = db.Load<AudioTableAsset>("Audio/AudioTable");
  // Pointer equality shows that the table refers to the shared event asset itself; a listener on
  // another instance would not hear it.
  EXPECT_EQ(audio->_stopBgmEvent, db.Load<Tesk::Tools::GameEvent>("Audio/StopBgmEvent"));
  // A set makes the lookup for each item sound short. Only the container's normal items are
  // checked against it, not potions or bags.
  std::set<std::string> itemClips(audio->SfxItemClips.begin(), audio->SfxItemClips.end());
  for (const VorlenItemDataAsset* item : container->Items)
    for (const auto& [moment, sound] : item->ActivateSound) EXPECT_TRUE(itemClips.count(sound)) << item->Id << ": " << sound;
  // These names are spelled out here, so renaming a music clip means changing this list as well.
  for (const char* music : {"bgm_lobby", "bgm_manage", "bgm_battle"})
    EXPECT_NE(std::find(audio->BgmClips.begin(), audio->BgmClips.end(), music), audio->BgmClips.end()) << music;

  auto* texts = db.Load<VorlenLocalizationTableAsset>("Localization/LocalizationTable");
  // Checks the level name and the stage name of each stage in both languages, so a new stage needs
  // four texts.
  for (const StageDataAsset* stage : game->StageDataAssets)
    for (const std::string& key : {stage->StageLevelName, stage->StageName})
      for (const char* language : {"kor", "eng"})
        EXPECT_FALSE(texts->GetText(key, language).empty()) << stage->Id() << ": " << key << " in " << language;
}

}  // namespace
