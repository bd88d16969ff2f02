#pragma once
// Tween shortcuts for canvas elements. Each starts a tween with the element as its target, so
// the tween ends quietly once the element (or its node) is destroyed. Positions and sizes are
// canvas units; alphas and colours run from 0 to 1.
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Tween DOAnchorPos(RectTransform* rect, Vec2 endValue, float duration);
Tween DOAnchorPosX(RectTransform* rect, float endValue, float duration);
Tween DOAnchorPosY(RectTransform* rect, float endValue, float duration);
Tween DOSizeDelta(RectTransform* rect, Vec2 endValue, float duration);

// The element's own colour; the alpha variant keeps its red, green and blue.
Tween DOColor(Graphic* graphic, Color endValue, float duration);
Tween DOFade(Graphic* graphic, float endAlpha, float duration);
Tween DOFade(CanvasGroup* group, float endAlpha, float duration);

}  // namespace platform
