#pragma once
// The popup that ends every battle: a floor cleared, the stage cleared, or the run lost.
//
// Opening (Refresh with the run manager's IsWin) for a result not shown before:
//   win    the clear analytics event; below the stage's last floor: the FloorClear panel, nothing
//          paid; on the last floor: the StageClear panel and the rewards of floors 1 to it,
//          with the first-clear rewards and the stored clear when the stage was not cleared
//   loss   the lost floor's monsters on the icon slots (a slot shows only when it has one),
//          the tip (more damage when the battle ended with 15 s or less left, else more
//          armour), the Lose panel, the lose analytics event, the rewards of floors 1 to the
//          one before
// The rewards are summed by resource in order of first appearance, paid into the player's
// stored resources and shown as one entry each on the screen of the outcome.
//
// A result is the floor and the outcome it was opened for. Opening the popup again for the
// same result shows it again as it was, and raises, pays and stores nothing: the rewards and
// the clear belong to the battle, not to the popup's openings.
//
// What each outcome shows, and the controls that lead on (continue to the next floor after a
// floor clear; leave the run after a stage clear or a loss), are the scene's, bound in
// _resultEvents. Without a run manager or a stage the popup shows nothing.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Core/GameData/GameResourceItem.h"
#include "Core/Player/PlayerDataAsset.h"
#include "Core/Popup/PopupBattleResultEnemyIcon.h"
#include "Engine/Meta/Popup/PopupBehaviour.h"
#include "Localization/VrLocalizationCanvas.h"
#include "StateChannels/GameEventBase.h"
#include "StateChannels/InspectorEvent.h"
#include "Tools/Runtime/SerializeDictionary.h"
#include "UI/GameResourceItemView.h"
#include "platform/assets/EnumNames.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Vorlen::Core {

class StageDataAsset;

class PopupBattleResult : public Tesk::Engine::Meta::PopupBehaviour {
 public:
  enum class ResultState { FloorClear = 0, StageClear = 1, Lose = 2 };
  // The tips of the loss screen.
  static constexpr const char* MoreDamageTip = "Ingame_GameOver_Tip_MoreDamageRequired";
  static constexpr const char* MoreArmorTip = "Ingame_GameOver_Tip_MoreArmorRequired";

  // Makes one reward entry under the given parent: the scene's template of it.
  using ResourceItemTemplate = std::function<Meta::GameResourceItemView*(platform::Node& parent)>;

  // Scene data.
  PlayerDataAsset* _playerData = nullptr;
  Tesk::Tools::GameEventBase<>* _analyticsBattleClearEvent = nullptr;
  Tesk::Tools::GameEventBase<>* _analyticsBattleLoseEvent = nullptr;
  platform::Handle<platform::Node> _gameOverRewardParent;
  platform::Handle<platform::Node> _clearRewardParent;
  ResourceItemTemplate _resourceItemTemplate;
  platform::Handle<platform::Text> _gameOverStageName;
  platform::Handle<platform::Text> _stageClearStageName;
  platform::Handle<Localization::VrLocalizationCanvas> _gameOverTipText;
  std::vector<platform::Handle<PopupBattleResultEnemyIcon>> _monsterIcon;
  Tesk::Tools::SerializeDictionary<ResultState, Tesk::Tools::InspectorEvent<>> _resultEvents;

  // Builds the popup for the run's current floor and this outcome.
  void Refresh(bool isWin);

  // The outcome last shown, and the rewards it paid, summed by resource.
  std::optional<ResultState> ShownState() const;
  const std::vector<Meta::GameResourceItem>& RewardItems() const { return _rewardItems; }

 protected:
  void OnEnable() override;

 private:
  struct Result {
    int Floor = 0;
    bool IsWin = false;
    ResultState State = ResultState::FloorClear;
    std::string StageName;
    std::vector<const MonsterDataAsset*> Monsters;
    std::string TipKey;
    std::vector<Meta::GameResourceItem> Rewards;
  };

  // Decides the result, pays its rewards and stores the clear.
  static Result Settle(StageDataAsset& stage, int floor, bool isWin, float remainTime, PlayerDataAsset* playerData);
  void Show(const Result& result, bool first);
  void ShowRewards(const Result& result);

  std::optional<Result> _result;
  std::vector<Meta::GameResourceItem> _rewardItems;
};

}  // namespace Vorlen::Core

template <>
struct platform::EnumNames<Vorlen::Core::PopupBattleResult::ResultState> {
  using E = Vorlen::Core::PopupBattleResult::ResultState;
  static constexpr platform::EnumEntry<E> Table[] = {
      {E::FloorClear, "FloorClear"},
      {E::StageClear, "StageClear"},
      {E::Lose, "Lose"},
  };
};
