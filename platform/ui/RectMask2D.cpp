/*
 * Computes the clip box from the node's rectangle on each call, adding a default rectangle if
 * there is none.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/core/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

Rect RectMask2D::ScreenClipRect(const ICameraProjection* camera) const {
  return RectTransformUtility::ScreenBounds(RectTransform::Of(GetNode()), camera);
}

}  // namespace platform
