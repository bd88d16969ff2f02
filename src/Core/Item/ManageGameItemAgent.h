#pragma once
// The item view of the manage screen: the in-run view that knows whether its item lies in the
// backpack or in storage, turns by quarter turns, shows the coin and mana gains of manage-time
// abilities, and plays one feedback per touch state. Its touch handler (ManageItemEventHandler,
// on the same node) turns presses on it into the tap, drag and drop events of the manage phase.
//
// Placement, ChangeItemStorage(placement):
//   Storage    the view moves under the storage container (keeping its place on screen; the
//              storage sound plays when it was elsewhere) and is kept inside the storage area
//   Backpack   the view moves under the backpack container, silently
//   None       no parent changes
// In every case its local scale is reset to 1. The picture takes touches exactly while the item
// lies in storage: an item in storage is picked on its whole picture, one in the backpack only
// on its Equip cells.
//
// A view made for a new item owns it (Initialize with a shared item); a view the backpack board
// made draws the board's item. Each view is listed once in the screen's item-view collection
// from its first Initialize until it is destroyed.
#include <memory>

#include "Core/Item/IManageItemAgentEvent.h"
#include "Core/Item/VorlenGameItemAgent.h"
#include "Engine/Meta/Collect/GameEventCollectData.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "Tools/Runtime/SerializeDictionary.h"
#include "platform/anim/FeedbackPlayer.h"
#include "platform/core/Object.h"
#include "platform/util/ReactiveProperty.h"
#include "platform/util/Subscription.h"

namespace Vorlen::Core {

class Backpack;
class ManageItemEventHandler;

class ManageGameItemAgent : public VorlenGameItemAgent, public IManageItemAgentEvent {
 public:
  enum class ManageItemState { Default = 0, PressDown = 1, PressUp = 2, Buy = 3, Scale = 4 };

  // Scene data; each may be missing, which skips what it serves.
  Tesk::Tools::RuntimeVariableInt* _coin = nullptr;
  Tesk::Engine::GameEventCollectData* _collectCoinEvent = nullptr;
  Tesk::Tools::RuntimeVariableTransform* _backpackContainer = nullptr;
  Tesk::Tools::RuntimeVariableTransform* _storageContainer = nullptr;
  platform::Handle<ManageItemEventHandler> _eventHandler;
  Tesk::Tools::SerializeDictionary<ManageItemState, platform::Handle<platform::FeedbackPlayer>> _itemStatusEvent;
  platform::Handle<platform::FeedbackPlayer> _sfxRotateEvent;
  platform::Handle<platform::FeedbackPlayer> _sfxGainManaEvent;
  platform::Handle<platform::FeedbackPlayer> _sfxGainCoinEvent;
  platform::Handle<platform::FeedbackPlayer> _sfxEquipEvent;

  using VorlenGameItemAgent::Initialize;
  // Binds the item and keeps it alive as long as the view lives.
  void Initialize(std::shared_ptr<VorlenItem> item);
  void Initialize(VorlenItem& item) override;

  // +90 degrees, 270 turning to 0; the rotate sound plays.
  void ChangeRotation() override;
  void ChangeItemStorage(ItemPlacement placement) override;
  ItemPlacement Placement() const override { return _itemPlacement.Value(); }
  // Where the view stood when the press on it began.
  platform::Vec2 EventOriginPosition() const override;
  // A press on this item is in progress.
  bool IsSelect() const;
  void SetTouchable(bool isTouchable);

  // Plays the feedback stored for the state, when there is one.
  void ShowManageItemStatusEvent(ManageItemState state);
  // Coins gained by an ability: they fly from the item to the counter and are counted at once.
  void IncreaseCoin(int coin);
  // Mana the player unit keeps for the rest of the run, shown over the item.
  void IncreasePermanentMana(int value);

  // In the backpack the view is drawn in front of its siblings first.
  void DisplayItemSlot(bool isDisplay, ItemSlotType slotType) override;
  bool IsInPoint(platform::Vec2 point) override;
  void MoveToStorage() override { ChangeItemStorage(ItemPlacement::Storage); }
  void ShowChainedFeedback() override { ShowManageItemStatusEvent(ManageItemState::Scale); }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  static void Play(const platform::Handle<platform::FeedbackPlayer>& feedback);
  // Shifts the view so that its Equip cells lie inside the storage container's rectangle.
  void KeepInsideStorage(const platform::Node& container);

  std::shared_ptr<VorlenItem> _ownedItem;
  platform::ReactiveProperty<ItemPlacement> _itemPlacement{ItemPlacement::None};
  platform::Subscription _placementSubscription;
  bool _listed = false;
};

}  // namespace Vorlen::Core
