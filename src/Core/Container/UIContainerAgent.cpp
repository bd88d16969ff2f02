/*
 * Holds the hit tests the zones share. IsOver asks for a rectangle, a manage-screen view and an
 * overlap together, so a zone that got true from it can use AsManageItem's result without a null
 * check.
 */
#include "Core/Container/UIContainerAgent.h"

#include "Core/Item/ManageGameItemAgent.h"
#include "Global/Vorlen.h"

namespace Vorlen::Core {

bool UIContainerAgent::IsInsideRect(const platform::RectTransform& itemRect) const {
  // A zone without a rectangle contains nothing.
  return _layoutRect != nullptr && Vorlen::IsInsideRect(*_layoutRect, itemRect);
}

bool UIContainerAgent::IsInsidePoint(float x, float y) const {
  return _layoutRect != nullptr && Vorlen::IsInsidePoint(*_layoutRect, {x, y});
}

IManageItemAgentEvent* UIContainerAgent::AsManageItem(VorlenGameItemAgent& gameItemAgent) {
  return dynamic_cast<ManageGameItemAgent*>(&gameItemAgent);
}

bool UIContainerAgent::IsOver(VorlenGameItemAgent& gameItemAgent) const {
  const platform::RectTransform* rect = gameItemAgent.LayoutRect();
  return rect != nullptr && AsManageItem(gameItemAgent) != nullptr && IsInsideRect(*rect);
}

}  // namespace Vorlen::Core
