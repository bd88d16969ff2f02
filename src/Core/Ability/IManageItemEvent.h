#pragma once
// What the manage-time abilities ask of the manage phase's runner of an item: coins that fly from
// the item to the counter, and mana the player keeps for the rest of the run. The manage phase's
// runner implements it; an ability whose runner is anything else (a battle runner) does nothing.
namespace Vorlen::Core {

class IManageItemEvent {
 public:
  virtual ~IManageItemEvent() = default;

  virtual void IncreaseCoin(int value) = 0;
  virtual void IncreasePermanentMana(int value) = 0;

 protected:
  IManageItemEvent() = default;
  IManageItemEvent(const IManageItemEvent&) = default;
  IManageItemEvent& operator=(const IManageItemEvent&) = default;
};

}  // namespace Vorlen::Core
