#pragma once
// The plain view of one item: its picture sized to the Equip cells, its shape as cell markers,
// the effects behind and in front of it, all under a rotating child turned by the item's
// rotation. The rest event's offers and the new-item popup use it as it is; the in-run view
// derives from it.
//
// Node tree (built by a template, see ItemViewTemplate.h):
//
//   view (_layoutRect)
//     rotator (_rotLayoutRect)        turned by the item's degree, counter-clockwise
//       back effects                  _backItemEffectParent
//       image (ImageLayoutRect)       Equip cells' box of the unturned shape, centred on the view
//       slot grid (SlotLayoutRect)    the cell markers, Chain markers kept upright
//       front effects                 _frontItemEffectParent
//
// The view does not own its item: whoever owns the item (a backpack, the storage, an offer)
// destroys the view with it or before it.
#include <functional>
#include <string>
#include <vector>

#include "Core/Item/ILayoutRect.h"
#include "Core/Item/ItemSlotAgent.h"
#include "Core/Item/VorlenItem.h"
#include "Core/Item/VorlenItemSlotContainer.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/Subscription.h"

namespace Vorlen {

class VorlenItemAgent : public platform::Component, public ILayoutRect {
 public:
  // Builds one named effect under a parent and returns its root; the scene's library of effect
  // templates. Without it, or for an unknown name (null), the item has no effects.
  using EffectTemplates = std::function<platform::Node*(const std::string& name, platform::Node& parent)>;

  // Scene data.
  platform::RectTransform* _layoutRect = nullptr;
  platform::RectTransform* _rotLayoutRect = nullptr;
  Core::VorlenItemSlotContainer* _slotContainer = nullptr;
  platform::Image* _itemImage = nullptr;
  platform::Color _inActiveColor{0.5f, 0.5f, 0.5f, 1};
  platform::Node* _backItemEffectParent = nullptr;
  platform::Node* _frontItemEffectParent = nullptr;
  platform::RectTransform* ImageLayoutRect = nullptr;
  platform::RectTransform* SlotLayoutRect = nullptr;
  EffectTemplates _effectTemplates;

  platform::RectTransform* LayoutRect() const override { return _layoutRect; }

  // Binds `item` and builds the view of its definition, turned by its rotation from now on.
  virtual void Initialize(Core::VorlenItem& item);
  // Builds the view of a definition, unturned and without an item.
  void Initialize(const GameAssets::VorlenItemDataAsset* itemData);

  Core::VorlenItem* Item() const { return _item; }
  const GameAssets::VorlenItemDataAsset* ItemData() const { return _item != nullptr ? _item->ItemData : _itemData; }
  bool Initialized() const { return _initialized; }
  const std::vector<Core::ItemSlotAgent*>& SlotAgents() const;

  // Every marker of kind None is hidden; every marker of `slotType` is shown or hidden; the
  // others keep their state.
  virtual void DisplayItemSlot(bool isDisplay, ItemSlotType slotType);
  void DisplayEquipItemSlot(bool isDisplay) { DisplayItemSlot(isDisplay, ItemSlotType::Equip); }
  // Shows or hides the Chain markers; unlights them all when `isLightUp` is false.
  virtual void DisplayChainItemSlot(bool isDisplay, bool isLightUp);
  void DisplayItemImage(bool isDisplay);
  void DisplayEffect(bool isDisplay);
  // White while items may be touched, the in-active tint while they are locked.
  void DisplayInActiveColor(bool isInteractable);

  // Whether a world point lies on an Equip marker, edges included. Chain and Empty cells are
  // never part of the item.
  virtual bool IsInPoint(platform::Vec2 point);
  // The grid's markers of one kind, in a list the next call refills.
  const std::vector<Core::ItemSlotAgent*>& GetItemSlotAgents(ItemSlotType slotType);
  // Chain markers stand upright whatever the item's rotation.
  void SetupChainSlotRotation();

 protected:
  void Start() override;
  void OnDestroy() override;

  void MarkNotInitialized() { _initialized = false; }

 private:
  void BuildView(const GameAssets::VorlenItemDataAsset* itemData, int degree);
  void Turn(int degree);
  void ClearEffects(platform::Node* parent);
  void CreateEffect(const std::string& name, platform::Node* parent);

  Core::VorlenItem* _item = nullptr;
  const GameAssets::VorlenItemDataAsset* _itemData = nullptr;
  bool _initialized = false;
  platform::Subscription _degreeSubscription;
};

}  // namespace Vorlen
