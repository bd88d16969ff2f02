#pragma once
// An item at run time: which definition it is, how far it is turned, and its identity. Every
// item in the shop, the rest event, storage or a backpack wraps one. Two items of one definition
// differ only by rotation and identity.
//
// The rotation is observable: DegreeObservable().Subscribe(fn) calls fn with the current degree
// at once and then with every change; setting the degree it already has tells nobody.
//
// A copy carries the definition, the rotation and the identity, but none of the observers: they
// listen to the item they subscribed to. Copies are made where an item's identity moves to a new
// object (a backpack handing out its own copy of a placed item).
#include <functional>
#include <string>

#include "Core/Item/ItemEnums.h"
#include "platform/util/ReactiveProperty.h"
#include "platform/util/Subscription.h"

namespace Vorlen::GameAssets {
class VorlenItemDataAsset;
}

namespace Vorlen::Core {

class VorlenItem {
 public:
  // The read side of the rotation.
  class DegreeStream {
   public:
    explicit DegreeStream(platform::ReactiveProperty<int>& degree) : _degree(degree) {}
    platform::Subscription Subscribe(std::function<void(const int&)> observer) { return _degree.Subscribe(std::move(observer)); }

   private:
    platform::ReactiveProperty<int>& _degree;
  };

  // An empty item: no definition, rotation 0, a new identity.
  VorlenItem();
  // A new identity (a random GUID text) for `itemData`, turned by `degree`.
  VorlenItem(const GameAssets::VorlenItemDataAsset* itemData, int degree);
  virtual ~VorlenItem() = default;

  const GameAssets::VorlenItemDataAsset* ItemData = nullptr;
  std::string EntityId;

  int Degree() const { return _degree.Value(); }
  DegreeStream DegreeObservable() { return DegreeStream(_degree); }
  // The definition's category and tag; None without a definition.
  VorlenItemCategory Category() const;
  VorlenItemTag Tag() const;

  void SetItemData(const GameAssets::VorlenItemDataAsset* itemData) { ItemData = itemData; }
  // Callers pass 0, 90, 180 or 270.
  void SetDegree(int degree) { _degree.SetValue(degree); }
  void SetItemId(std::string itemId) { EntityId = std::move(itemId); }

 protected:
  VorlenItem(const VorlenItem& other);
  VorlenItem& operator=(const VorlenItem& other);

 private:
  platform::ReactiveProperty<int> _degree{0};
};

}  // namespace Vorlen::Core
