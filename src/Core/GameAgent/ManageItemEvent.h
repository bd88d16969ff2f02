#pragma once
// The manage phase's runner of one equipped item: the item's own copies of its abilities, fired
// at the manage phase's moment (ManageReady) against the manage phase, and the item's view on the
// manage screen, through which the coin and mana gains of those abilities show.
//
//   ManageItemEvent runner(equipItem, backpack.GetTargetSlotToEquipItems(equipItem.BackpackChainIndices()));
//   runner.SetManageItemAgent(view);
//   bool activated = runner.Process(manageAgent, AbilityBehaviourType::ManageReady);
//
// Process fires every ability in order, also after one has activated; when any did, the
// activation callback (if one is set) hears the moment. Without a live view the gains are not
// made: there is nowhere for them to show or fly from.
#include "Core/Ability/GameItemEvent.h"
#include "Core/Ability/IManageItemEvent.h"
#include "Core/GameAgent/IGameManageEvent.h"
#include "Core/Item/ManageGameItemAgent.h"
#include "platform/core/Object.h"

namespace Vorlen::Core {

class ManageItemEvent : public GameItemEvent, public IManageItemEvent {
 public:
  ManageItemEvent(const ::EquipItem& equipItem, const std::vector<::EquipItem*>& chainItems)
      : GameItemEvent(equipItem, chainItems) {}

  void SetManageItemAgent(ManageGameItemAgent* agent) { _manageGameItemAgent = agent; }
  // The item's view; null once it is destroyed or when none was found.
  ManageGameItemAgent* ManageItemAgent() const { return _manageGameItemAgent.Get(); }

  // ProgressAbility, then the activation callback when any ability activated.
  bool Process(IGameManageEvent& gameManageEvent, AbilityBehaviourType behaviourType);
  // Every ability in list order; whether any activated.
  bool ProgressAbility(IGameManageEvent& gameManageEvent, AbilityBehaviourType behaviourType);

  // Coins that fly from the item to the counter.
  void IncreaseCoin(int value) override;
  // Mana the player unit keeps for the rest of the run.
  void IncreasePermanentMana(int value) override;

 private:
  platform::Handle<ManageGameItemAgent> _manageGameItemAgent;
};

}  // namespace Vorlen::Core
