/*
 * Maps time in 0..1 to eased progress and keeps no state, so a result depends on the arguments
 * alone. EaseValue clamps the time, then picks a formula, with the longer curves held in the
 * helpers above it. Many Out curves are the In curve turned around as 1 - in(1 - t), and InOut
 * joins two half-size copies of an In curve. Back and Elastic can leave 0..1 on the way, which
 * shows only if the caller interpolates unclamped.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

namespace {

constexpr float kPi = Mathf::PI;

// Four parabolas with n = d * d, so the first reaches 1 at t = 1/d. Each later arc is centred and
// raised to meet 1 again: the second starts 0.5/d from its centre, giving 0.25 + 0.75 = 1.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t, float amplitude, float period) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // A period of 0 would divide by zero below.
    if (period == 0.0f) period = 0.3f;
    float s;
    // The shift s makes the curve end on 1, as amplitude * sin(asin(1 / amplitude)) is 1. Below 1
    // the asin has no value, so amplitude is raised to 1, where s is a quarter period.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        s = period / 4.0f;
    } else {
        s = period / (2.0f * kPi) * std::asin(1.0f / amplitude);
    }
    t -= 1.0f;
    return -(amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period));
}

float OutElastic(float t, float amplitude, float period) {
    return 1.0f - InElastic(1.0f - t, amplitude, period);
}

// A triangle wave that crosses between 0 and 1 `count` times over [0, 1].
float FlashWave(float t, float overshoot) {
    int count = std::max(1, static_cast<int>(std::lround(overshoot)));
    float pos = t * float(count);
    // The cap keeps t = 1 in the last crossing. With count 3 and t = 0.4, pos is 1.2, step 1 and
    // local 0.2; odd steps run down, giving 0.8.
    int step = std::min(count - 1, static_cast<int>(pos));
    float local = pos - float(step);
    if (t >= 1.0f) local = 1.0f;
    return step % 2 == 0 ? local : 1.0f - local;
}

// The halves meet at 0.5 only if in(1) is 1. For a square, t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
template <class F>
float InOut(float t, F in) {
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float Power(float t, float p) {
    return std::pow(t, p);
}

}  // namespace

float EaseValue(Ease ease, float t, float overshoot, float period) {
    t = Mathf::Clamp01(t);
    const float s = overshoot;
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return Power(t, 2);
        case Ease::OutQuad:
            return 1.0f - Power(1.0f - t, 2);
        case Ease::InOutQuad:
            return InOut(t, [](float x) { return Power(x, 2); });
        case Ease::InCubic:
            return Power(t, 3);
        case Ease::OutCubic:
            return 1.0f - Power(1.0f - t, 3);
        case Ease::InOutCubic:
            return InOut(t, [](float x) { return Power(x, 3); });
        case Ease::InQuart:
            return Power(t, 4);
        case Ease::OutQuart:
            return 1.0f - Power(1.0f - t, 4);
        case Ease::InOutQuart:
            return InOut(t, [](float x) { return Power(x, 4); });
        case Ease::InQuint:
            return Power(t, 5);
        case Ease::OutQuint:
            return 1.0f - Power(1.0f - t, 5);
        case Ease::InOutQuint:
            return InOut(t, [](float x) { return Power(x, 5); });
        case Ease::InExpo:
            // At 0 the power would still be 2^-10, about 0.001, so 0 is returned outright.
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return InOut(
                t, [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (x - 1.0f)); });
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return InOut(t, [](float x) { return 1.0f - std::sqrt(1.0f - x * x); });
        case Ease::InElastic:
            return InElastic(t, overshoot, period);
        case Ease::OutElastic:
            return OutElastic(t, overshoot, period);
        case Ease::InOutElastic:
            return InOut(t, [&](float x) { return InElastic(x, overshoot, period); });
        case Ease::InBack:
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is scaled down by InOut, so the overshoot is raised to make up for it.
            float s2 = s * 1.525f;
            return InOut(t, [s2](float x) { return x * x * ((s2 + 1.0f) * x - s2); });
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
        case Ease::Flash:
            return FlashWave(t, overshoot);
        case Ease::InFlash:
            return FlashWave(t * t, overshoot);
        case Ease::OutFlash:
            return FlashWave(1.0f - (1.0f - t) * (1.0f - t), overshoot);
        case Ease::InOutFlash:
            return FlashWave(t * t * (3.0f - 2.0f * t), overshoot);
    }
    return t;
}

}  // namespace engine
