/*
 * Settles a battle's outcome once and shows it each time the popup opens. OnEnable hands the run
 * manager's outcome to Refresh, which compares floor and outcome with the kept _result. Only a
 * difference, or no kept result, runs Settle, which reads the stage, then stores and pays. Show
 * and ShowRewards work from the kept copy and do not go back to the stage.
 */
#include "Core/Popup/PopupBattleResult.h"

#include <algorithm>

#include "Core/GameAgent/MainGameManager.h"
#include "Core/Stage/StageDataAsset.h"
#include "Global/Vorlen.h"
#include "Localization/LocalizationManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/util/Log.h"

namespace Vorlen::Core {

namespace {

// Adds each amount to the entry of its resource, made at the resource's first appearance.
std::vector<Meta::GameResourceItem> SumByResource(const std::vector<Meta::GameResourceItem>& rewards) {
  // Amounts of A 10, B 2, A 5 become A 15, B 2.
  std::vector<Meta::GameResourceItem> summed;
  for (const Meta::GameResourceItem& reward : rewards) {
    auto entry = std::find_if(summed.begin(), summed.end(), [&](const auto& s) { return s.Type == reward.Type; });
    if (entry == summed.end())
      summed.push_back(reward);
    else
      entry->Value += reward.Value;
  }
  return summed;
}

// The index counts up while children are destroyed, so it reaches each child only as long as
// Destroy leaves the child list unchanged during the loop.
void DestroyChildren(platform::Node* parent) {
  if (parent == nullptr) return;
  for (size_t i = 0; i < parent->ChildCount(); ++i) platform::Destroy(parent->GetChild(i));
}

}  // namespace

void PopupBattleResult::OnEnable() {
  if (const MainGameManager* manager = MainGameManager::Instance()) Refresh(manager->IsWin());
}

std::optional<PopupBattleResult::ResultState> PopupBattleResult::ShownState() const {
  if (!_result) return std::nullopt;
  return _result->State;
}

void PopupBattleResult::Refresh(bool isWin) {
  const MainGameManager* manager = MainGameManager::Instance();
  if (manager == nullptr) return;
  const int floor = manager->Floor();
  // A win on floor 3 opened twice is first only once; a loss on floor 4 after it is first again.
  const bool first = !_result || _result->Floor != floor || _result->IsWin != isWin;
  if (first) {
    StageDataAsset* stage = manager->StageData();
    // Returning before _result is assigned means a later opening, once there is a stage, still
    // counts as the first.
    if (stage == nullptr) {
      platform::Log::Error("[PopupBattleResult] the run has no stage; no result to show");
      return;
    }
    _result = Settle(*stage, floor, isWin, manager->BattleRemainTime(), _playerData);
  }
  Show(*_result, first);
}

PopupBattleResult::Result PopupBattleResult::Settle(StageDataAsset& stage, int floor, bool isWin, float remainTime,
                                                    PlayerDataAsset* playerData) {
  Result result;
  result.Floor = floor;
  result.IsWin = isWin;
  // The stage is read before anything is stored: once the clear is stored the run manager's
  // active stage is the next one.
  if (const auto* texts = Localization::LocalizationManager::Instance())
    result.StageName = texts->GetText(stage.StageLevelName);

  int rewardFloor = 0;
  if (isWin) {
    // With a final floor of 10, a win on floor 9 leaves here with the default FloorClear state, no
    // rewards and no write batch opened; a win on floor 10 goes on.
    if (floor < stage.FinalFloor()) return result;
    result.State = ResultState::StageClear;
    rewardFloor = floor;
  } else {
    result.State = ResultState::Lose;
    // Both the table entry and the floor it points to may be null; Monsters then stays empty and
    // Show hides the icon slots.
    if (const FloorDataAsset* const* lost = stage.FloorInfo.Find(floor); lost != nullptr && *lost != nullptr)
      result.Monsters = (*lost)->Monsters;
    result.TipKey = remainTime <= static_cast<float>(MainBattleEmergencyTime) ? MoreDamageTip : MoreArmorTip;
    // The lost floor itself does not count: a loss on floor 4 passes 3 to GetRewards, a loss on
    // floor 1 passes 0.
    rewardFloor = floor - 1;
  }

  // The stage's clear and the rewards reach the save in one transaction: a kill in between
  // leaves neither, so nothing is paid twice and no clear goes without its rewards. Inside the
  // batch GetRewards still stores the clear first, one write per resource follows.
  platform::KeyValueStore::WriteBatch batch(platform::KeyValueStore::Current());
  // Summed before paying, so the amounts paid and the entries shown come from the same list.
  result.Rewards = SumByResource(stage.GetRewards(rewardFloor));
  if (playerData != nullptr) playerData->ReceiveReward(result.Rewards);
  if (!batch.End()) platform::Log::Error("The rewards of this result could not be saved");
  return result;
}

void PopupBattleResult::Show(const Result& result, bool first) {
  if (platform::Text* name = _gameOverStageName.Get()) name->SetText(result.StageName);
  if (platform::Text* name = _stageClearStageName.Get()) name->SetText(result.StageName);

  // Raised for a floor clear as well as a stage clear, but not when the same result is shown
  // again.
  if (result.IsWin && first && _analyticsBattleClearEvent != nullptr) _analyticsBattleClearEvent->RaiseEvent();
  if (result.State == ResultState::Lose) {
    // With two monsters and three slots, slots 0 and 1 are filled and slot 2 is hidden; monsters
    // beyond the last slot are not shown.
    for (size_t i = 0; i < _monsterIcon.size(); ++i) {
      PopupBattleResultEnemyIcon* icon = _monsterIcon[i].Get();
      if (icon == nullptr) continue;
      const bool shown = i < result.Monsters.size();
      if (shown) icon->SetEnemyInfo(result.Monsters[i]);
      icon->GetNode().SetActive(shown);
    }
    if (Localization::VrLocalizationCanvas* tip = _gameOverTipText.Get()) tip->SetLocalization(result.TipKey);
  }
  // Invoked on repeated openings too, so the scene's reaction to the outcome is applied each time;
  // a state without an entry invokes nothing.
  if (Tesk::Tools::InspectorEvent<>* events = _resultEvents.Find(result.State)) events->Invoke();
  if (result.State == ResultState::Lose && first && _analyticsBattleLoseEvent != nullptr)
    _analyticsBattleLoseEvent->RaiseEvent();
  if (result.State != ResultState::FloorClear) ShowRewards(result);
}

void PopupBattleResult::ShowRewards(const Result& result) {
  _rewardItems = result.Rewards;
  // Both rows are emptied, whichever is filled next, so entries from an earlier opening do not
  // pile up.
  DestroyChildren(_clearRewardParent.Get());
  DestroyChildren(_gameOverRewardParent.Get());
  platform::Node* parent = result.IsWin ? _clearRewardParent.Get() : _gameOverRewardParent.Get();
  if (parent == nullptr || !_resourceItemTemplate) return;
  for (const Meta::GameResourceItem& entry : _rewardItems)
    if (Meta::GameResourceItemView* view = _resourceItemTemplate(*parent)) view->Refresh(entry);
}

}  // namespace Vorlen::Core
