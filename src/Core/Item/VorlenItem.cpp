/*
 * Ties each newly made item to a fresh GUID, while copying and assigning pass on the source's
 * EntityId, so two objects can stand for one item.
 */
#include "Core/Item/VorlenItem.h"

#include "Core/Item/VorlenItemDataAsset.h"
#include "platform/util/Guid.h"

namespace Vorlen::Core {

VorlenItem::VorlenItem() : EntityId(platform::Guid::NewGuid()) {}

VorlenItem::VorlenItem(const GameAssets::VorlenItemDataAsset* itemData, int degree)
    : ItemData(itemData), EntityId(platform::Guid::NewGuid()), _degree(degree) {}

VorlenItem::VorlenItem(const VorlenItem& other)
    : ItemData(other.ItemData), EntityId(other.EntityId), _degree(other.Degree()) {}

VorlenItem& VorlenItem::operator=(const VorlenItem& other) {
  if (this != &other) {
    ItemData = other.ItemData;
    EntityId = other.EntityId;
    // Set through the property, so observers already subscribed to this item hear of a changed
    // degree; ItemData and EntityId are replaced by then.
    SetDegree(other.Degree());
  }
  return *this;
}

VorlenItemCategory VorlenItem::Category() const { return ItemData ? ItemData->Category : VorlenItemCategory::None; }

VorlenItemTag VorlenItem::Tag() const { return ItemData ? ItemData->Tag : VorlenItemTag::None; }

}  // namespace Vorlen::Core
