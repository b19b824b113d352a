/*
 * Animates one value: Startup fixes the two ends of the range, then Apply maps eased progress onto
 * it and passes the result to the setter. The Lerp overload is picked by T, so a new value type
 * needs its own overload as well as + and -. The vector and colour overloads are unclamped because
 * an ease may overshoot 0..1.
 */
#pragma once
// A tween of one value through a getter and a setter.
#include <cmath>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween_core.h"

namespace engine {

namespace tweenmath {
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline double Lerp(double a, double b, float t) {
    return a + (b - a) * t;
}
inline int Lerp(int a, int b, float t) {
    // Rounds to the nearest whole number, halves away from zero: 0 to 5 at t 0.5 gives 2.5, so 3.
    return static_cast<int>(std::lround(double(a) + double(b - a) * t));
}
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return Vector2::LerpUnclamped(a, b, t);
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
inline Color Lerp(Color a, Color b, float t) {
    return Color::LerpUnclamped(a, b, t);
}
}  // namespace tweenmath

template <class T>
class ValueTween final : public Tween {
  public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

  protected:
    void Startup() override {
        T current = getter_();
        T to = relative ? current + end_ : end_;
        // The relative offset is applied before the swap: current 10, end 3, relative and From
        // plays from 13 down to 10.
        if (isFrom) {
            from_ = to;
            to_ = current;
        } else {
            from_ = current;
            to_ = to;
        }
    }
    void Apply(float e, int loop) override {
        T from = from_, to = to_;
        // Shifts both ends by the full change once per finished loop: 0 to 10 in loop 2 runs from
        // 20 to 30.
        if (loopType == LoopType::Incremental && loop > 0) {
            T change = to_ - from_;
            for (int i = 0; i < loop; ++i) {
                from = from + change;
                to = to + change;
            }
        }
        setter_(tweenmath::Lerp(from, to, e));
    }

  private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T end_;
    T from_{}, to_{};
};

template <class T>
TweenRef DOTween::To(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                     float duration) {
    auto t = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), endValue);
    t->duration = duration;
    return TweenRef(RegisterTween(std::move(t)));
}

}  // namespace engine
