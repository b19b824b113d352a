#pragma once
// Tweens of UI components on top of DOTween. Each has the component as its target (so
// DOTween::Kill(component) stops it) and dies with the component's object. DOScale and the
// other transform tweens work on RectTransforms as they are.
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

TweenRef DOFade(CanvasGroup* group, float to, float duration);
// The graphic's colour alpha.
TweenRef DOFade(Graphic* graphic, float to, float duration);
TweenRef DOColor(Graphic* graphic, Color to, float duration);
TweenRef DOAnchorPos(RectTransform* rt, Vector2 to, float duration, bool snapping = false);
TweenRef DOAnchorPosX(RectTransform* rt, float to, float duration, bool snapping = false);
TweenRef DOAnchorPosY(RectTransform* rt, float to, float duration, bool snapping = false);
TweenRef DOSizeDelta(RectTransform* rt, Vector2 to, float duration, bool snapping = false);
TweenRef DOFillAmount(Image* image, float to, float duration);

}  // namespace engine
