#pragma once
// Tweens of a Transform. Each has the transform as its target and dies with its object.
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

enum class RotateMode {
    Fast,           // shortest way, never beyond 360 degrees
    FastBeyond360,  // the angles as given (720 turns twice)
    WorldAxisAdd,   // adds the angles around world axes
    LocalAxisAdd,   // adds the angles around local axes
};

enum class PathType { Linear, CatmullRom };

TweenRef DOMove(Transform* t, Vector3 to, float duration);
TweenRef DOMoveX(Transform* t, float to, float duration);
TweenRef DOMoveY(Transform* t, float to, float duration);
TweenRef DOMoveZ(Transform* t, float to, float duration);
TweenRef DOLocalMove(Transform* t, Vector3 to, float duration);
TweenRef DOLocalMoveX(Transform* t, float to, float duration);
TweenRef DOLocalMoveY(Transform* t, float to, float duration);
TweenRef DOLocalMoveZ(Transform* t, float to, float duration);
TweenRef DORotate(Transform* t, Vector3 toEuler, float duration,
                  RotateMode mode = RotateMode::Fast);
TweenRef DOLocalRotate(Transform* t, Vector3 toEuler, float duration,
                       RotateMode mode = RotateMode::Fast);
TweenRef DORotateQuaternion(Transform* t, Quaternion to, float duration);
TweenRef DOLocalRotateQuaternion(Transform* t, Quaternion to, float duration);
TweenRef DOScale(Transform* t, Vector3 to, float duration);
TweenRef DOScale(Transform* t, float to, float duration);
TweenRef DOScaleX(Transform* t, float to, float duration);
TweenRef DOScaleY(Transform* t, float to, float duration);
// Swings around the current value and comes back to it. vibrato: swings; elasticity 0..1: how
// far the swing goes back past the start.
TweenRef DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                         float elasticity = 1.0f);
TweenRef DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
TweenRef DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                         float elasticity = 1.0f);
// Random shake with decreasing strength, back to the start at the end.
TweenRef DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10);
// Along the points (the current position first), world or local.
TweenRef DOPath(Transform* t, std::vector<Vector3> points, float duration,
                PathType type = PathType::Linear);
TweenRef DOLocalPath(Transform* t, std::vector<Vector3> points, float duration,
                     PathType type = PathType::Linear);

// Kills every tween whose target is this transform.
int DOKill(Transform* t, bool complete = false);

// Offset of a punch at progress p in [0, 1] (0 at both ends).
float PunchWave(float p, int vibrato, float elasticity);

}  // namespace engine
