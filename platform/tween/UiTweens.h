#pragma once
// Tween shortcuts for canvas elements. Each starts a tween with the element as its target, so
// the tween ends quietly once the element (or its node) is destroyed. Positions and sizes are
// canvas units; alphas and colours run from 0 to 1.
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace platform {

Tween DOAnchorPos(RectTransform* rect, Vec2 endValue, float duration);
Tween DOAnchorPosX(RectTransform* rect, float endValue, float duration);
Tween DOAnchorPosY(RectTransform* rect, float endValue, float duration);
Tween DOSizeDelta(RectTransform* rect, Vec2 endValue, float duration);

// The element's own colour; the alpha variant keeps its red, green and blue.
Tween DOColor(Graphic* graphic, Color endValue, float duration);
Tween DOFade(Graphic* graphic, float endAlpha, float duration);
Tween DOFade(CanvasGroup* group, float endAlpha, float duration);

// The scroll view's normalised position (0 shows the left or bottom end of the content, 1 the
// right or top end); the start is read from where the content is when the tween starts.
Tween DONormalizedPos(ScrollRect* scroll, Vec2 endValue, float duration);
Tween DOHorizontalNormalizedPos(ScrollRect* scroll, float endValue, float duration);
Tween DOVerticalNormalizedPos(ScrollRect* scroll, float endValue, float duration);

}  // namespace platform
