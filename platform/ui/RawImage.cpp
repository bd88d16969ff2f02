/*
 * Draws the texture over the element's rectangle, worked out afresh at each draw.
 */
#include "platform/ui/RawImage.h"

#include "platform/ui/RectTransform.h"

namespace platform {

void RawImage::Draw(UIDrawContext& context) {
  DrawLocalRect(context, _texture, GetRectTransform().GetRect(), UvRect, FinalColor(context));
}

}  // namespace platform
