#pragma once
// The standard ease set, plus flash eases.
namespace engine {

enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    // Flash between start and end: `overshoot` (rounded, at least 1) is the number of flashes;
    // an odd count ends on the end value, an even count on the start value.
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress for `t` in [0, 1]: 0 at 0 and 1 at 1 for every ease but the even flashes.
// `overshoot` drives Back (overshoot) and Elastic (amplitude); `period` drives Elastic
// (0 picks 0.3).
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.0f);

}  // namespace engine
