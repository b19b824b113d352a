/*
 * Builds tweens that move, turn and scale a Transform. Simple properties go through Make, which
 * hands a getter and a setter to DOTween::To; rotations, paths, punches and shakes go through
 * MakeProgress, which saves a start state and computes each pose from that state and the eased
 * progress. Both end in Bind, which ties the tween to the transform and its game object. Since
 * poses come from the saved start and not from the last frame, errors don't pile up and a tween
 * can run backwards or loop.
 */
#include "engine/tween/transform_tweens.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/tween/value_tween.h"

namespace engine {

namespace {

// The target is what DOKill matches on, and the link lets TweenSystem::Update kill a free-standing
// tween once the game object is gone. It reads t->gameObject(), so callers must rule out a null
// transform first.
TweenRef Bind(TweenRef ref, Transform* t) {
    return ref.SetTarget(t).SetLink(t->gameObject());
}

// A null transform gives an empty TweenRef, on which later calls such as SetEase do nothing. The
// getter and setter may capture the null pointer, as they are dropped here without being called.
template <class T>
TweenRef Make(Transform* t, std::function<T()> get, std::function<void(T)> set, T to, float d) {
    if (!t) return {};
    return Bind(DOTween::To<T>(std::move(get), std::move(set), to, d), t);
}

// A tween of progress 0..1 that calls `apply` with the eased progress and the value at start.
template <class State>
class ProgressTween final : public Tween {
  public:
    using StartFn = std::function<State()>;
    using ApplyFn = std::function<void(const State&, float)>;
    ProgressTween(StartFn s, ApplyFn a) : start_(std::move(s)), apply_(std::move(a)) {}

  protected:
    // Runs once, on the first step after the delay or the first jump, so the start state is the
    // one found then and not the one at creation.
    void Startup() override { state_ = start_(); }
    // The loop index is ignored, so a restarting lap replays from the same start state.
    void Apply(float e, int) override { apply_(state_, e); }

  private:
    StartFn start_;
    ApplyFn apply_;
    State state_{};
};

// The counterpart of Make for tweens that need more than a start and an end value. State can't be
// deduced from the lambdas passed in, so callers name it.
template <class State>
TweenRef MakeProgress(Transform* t, float duration, typename ProgressTween<State>::StartFn s,
                      typename ProgressTween<State>::ApplyFn a) {
    if (!t) return {};
    auto tw = std::make_shared<ProgressTween<State>>(std::move(s), std::move(a));
    tw->duration = duration;
    return Bind(TweenRef(RegisterTween(std::move(tw))), t);
}

// Moves the goal to the turn nearest to the start. From 350 to 10 the delta is 20, so the goal is
// 370 and the lerp goes forward by 20 instead of back by 340.
float ShortestTarget(float from, float to) {
    return from + Mathf::DeltaAngle(from, to);
}

TweenRef Rotate(Transform* t, Vector3 to, float duration, RotateMode mode, bool local) {
    // Both forms are saved because the modes need different ones: the Fast modes lerp Euler
    // angles, and the Add modes multiply onto the rotation.
    struct Start {
        Vector3 euler;
        Quaternion rotation;
    };
    auto read = [t, local] {
        return Start{local ? t->localEulerAngles() : t->eulerAngles(),
                     local ? t->localRotation() : t->rotation()};
    };
    auto write = [t, local](Quaternion q) {
        if (local)
            t->setLocalRotation(q);
        else
            t->setRotation(q);
    };
    return MakeProgress<Start>(t, duration, read, [=](const Start& s, float e) {
        switch (mode) {
            // Each axis takes its own shortest way. The unclamped lerp lets Back and Elastic eases
            // swing past the goal.
            case RotateMode::Fast: {
                Vector3 goal{ShortestTarget(s.euler.x, to.x), ShortestTarget(s.euler.y, to.y),
                             ShortestTarget(s.euler.z, to.z)};
                write(Quaternion::Euler(Vector3::LerpUnclamped(s.euler, goal, e)));
                break;
            }
            case RotateMode::FastBeyond360:
                write(Quaternion::Euler(Vector3::LerpUnclamped(s.euler, to, e)));
                break;
            case RotateMode::WorldAxisAdd:
                // Multiplying on the left turns around world or parent axes, on the right (below)
                // around the object's own. The added turn is scaled from zero and put on the saved
                // rotation, so nothing accumulates between steps.
                write(Quaternion::Euler(to * e) * s.rotation);
                break;
            case RotateMode::LocalAxisAdd:
                write(s.rotation * Quaternion::Euler(to * e));
                break;
        }
    });
}

// Blends whole rotations with Slerp, so no Euler angles are involved and the axes don't turn
// separately as they do in Rotate.
TweenRef RotateQuaternion(Transform* t, Quaternion to, float duration, bool local) {
    return MakeProgress<Quaternion>(
        t, duration, [t, local] { return local ? t->localRotation() : t->rotation(); },
        [t, to, local](const Quaternion& from, float e) {
            Quaternion q = Quaternion::Slerp(from, to, e);
            if (local)
                t->setLocalRotation(q);
            else
                t->setRotation(q);
        });
}

// A cubic that runs from p1 at u = 0 to p2 at u = 1; p0 and p3 only bend it. The slope at p1 is
// (p2 - p0) / 2, the same as at the end of the previous segment, so neighbours join smoothly.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

// Point at progress e along the points, by length for linear paths and by segment otherwise.
Vector3 PathPoint(const std::vector<Vector3>& pts, PathType type, float e) {
    // The list must hold at least one point, or segs would wrap around. Path ensures this by
    // putting the current position first.
    if (pts.size() == 1) return pts[0];
    size_t segs = pts.size() - 1;
    if (type == PathType::Linear) {
        float total = 0.0f;
        for (size_t i = 0; i < segs; ++i)
            total += Vector3::Distance(pts[i], pts[i + 1]);
        // Clamping stops an overshooting ease at the ends of the path. For lengths 1 and 3 and e =
        // 0.5 the goal is 2: the first segment uses up 1, and the remaining 1 is a third of the
        // second.
        float goal = total * Mathf::Clamp01(e);
        for (size_t i = 0; i < segs; ++i) {
            float len = Vector3::Distance(pts[i], pts[i + 1]);
            // The last segment takes whatever rounding leaves over. A segment of length 0 would
            // divide by zero, so its end point is used.
            if (goal <= len || i + 1 == segs)
                return Vector3::LerpUnclamped(pts[i], pts[i + 1], len > 0 ? goal / len : 1.0f);
            goal -= len;
        }
        return pts.back();
    }
    // Every segment gets an equal share of progress, so longer ones are crossed faster. With 3
    // segments, e = 0.5 gives f = 1.5: segment 1, halfway. The cap below keeps e = 1 in the last
    // segment with u = 1.
    float f = Mathf::Clamp01(e) * float(segs);
    size_t i = std::min(segs - 1, static_cast<size_t>(f));
    float u = f - float(i);
    // The first and last segments have no outer neighbour, so the end point is used twice.
    Vector3 p0 = i == 0 ? pts[0] : pts[i - 1];
    Vector3 p3 = i + 2 < pts.size() ? pts[i + 2] : pts.back();
    return CatmullRom(p0, pts[i], pts[i + 1], p3, u);
}

// The current position is read when the tween starts, so the path leads off from wherever the
// transform is by then. An empty point list leaves just that position, and the transform stays
// there.
TweenRef Path(Transform* t, std::vector<Vector3> points, float duration, PathType type,
              bool local) {
    return MakeProgress<std::vector<Vector3>>(
        t, duration,
        [t, points, local] {
            std::vector<Vector3> all{local ? t->localPosition() : t->position()};
            all.insert(all.end(), points.begin(), points.end());
            return all;
        },
        [t, type, local](const std::vector<Vector3>& all, float e) {
            Vector3 p = PathPoint(all, type, e);
            if (local)
                t->setLocalPosition(p);
            else
                t->setPosition(p);
        });
}

template <class Get, class Set>
TweenRef Punch(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity, Get get,
               Set set) {
    auto tw = MakeProgress<Vector3>(t, duration, get, [=](const Vector3& start, float p) {
        set(start + punch * PunchWave(p, vibrato, elasticity));
    });
    // PunchWave shapes the motion itself; without this the default ease would bend it a second
    // time.
    return tw.SetEase(Ease::Linear);
}

}  // namespace

// Vibrato counts half waves of the sine, going out and back in turn, while 1 - p fades them.
// Elasticity scales just the negative ones: with vibrato 2, elasticity 0.5 and p = 0.75 the sine
// is -1, halved to -0.5, then faded to -0.125. With elasticity 0 those halves rest at the start.
float PunchWave(float p, int vibrato, float elasticity) {
    p = Mathf::Clamp01(p);
    float swing = std::sin(p * Mathf::PI * float(std::max(1, vibrato)));
    if (swing < 0.0f) swing *= Mathf::Clamp01(elasticity);
    return swing * (1.0f - p);
}

TweenRef DOMove(Transform* t, Vector3 to, float d) {
    return Make<Vector3>(
        t, [t] { return t->position(); }, [t](Vector3 v) { t->setPosition(v); }, to, d);
}
// The setter reads the whole position again on each step and replaces one axis, so tweens of the
// other axes can run at the same time. The other single-axis tweens work the same way.
TweenRef DOMoveX(Transform* t, float to, float d) {
    return Make<float>(
        t, [t] { return t->position().x; },
        [t](float v) {
            auto p = t->position();
            p.x = v;
            t->setPosition(p);
        },
        to, d);
}
TweenRef DOMoveY(Transform* t, float to, float d) {
    return Make<float>(
        t, [t] { return t->position().y; },
        [t](float v) {
            auto p = t->position();
            p.y = v;
            t->setPosition(p);
        },
        to, d);
}
TweenRef DOMoveZ(Transform* t, float to, float d) {
    return Make<float>(
        t, [t] { return t->position().z; },
        [t](float v) {
            auto p = t->position();
            p.z = v;
            t->setPosition(p);
        },
        to, d);
}
TweenRef DOLocalMove(Transform* t, Vector3 to, float d) {
    return Make<Vector3>(
        t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->setLocalPosition(v); }, to, d);
}
TweenRef DOLocalMoveX(Transform* t, float to, float d) {
    return Make<float>(
        t, [t] { return t->localPosition().x; },
        [t](float v) {
            auto p = t->localPosition();
            p.x = v;
            t->setLocalPosition(p);
        },
        to, d);
}
TweenRef DOLocalMoveY(Transform* t, float to, float d) {
    return Make<float>(
        t, [t] { return t->localPosition().y; },
        [t](float v) {
            auto p = t->localPosition();
            p.y = v;
            t->setLocalPosition(p);
        },
        to, d);
}
TweenRef DOLocalMoveZ(Transform* t, float to, float d) {
    return Make<float>(
        t, [t] { return t->localPosition().z; },
        [t](float v) {
            auto p = t->localPosition();
            p.z = v;
            t->setLocalPosition(p);
        },
        to, d);
}
TweenRef DORotate(Transform* t, Vector3 to, float d, RotateMode m) {
    return Rotate(t, to, d, m, false);
}
TweenRef DOLocalRotate(Transform* t, Vector3 to, float d, RotateMode m) {
    return Rotate(t, to, d, m, true);
}
TweenRef DORotateQuaternion(Transform* t, Quaternion to, float d) {
    return RotateQuaternion(t, to, d, false);
}
TweenRef DOLocalRotateQuaternion(Transform* t, Quaternion to, float d) {
    return RotateQuaternion(t, to, d, true);
}
TweenRef DOScale(Transform* t, Vector3 to, float d) {
    return Make<Vector3>(
        t, [t] { return t->localScale(); }, [t](Vector3 v) { t->setLocalScale(v); }, to, d);
}
TweenRef DOScale(Transform* t, float to, float d) {
    return DOScale(t, Vector3(to, to, to), d);
}
TweenRef DOScaleX(Transform* t, float to, float d) {
    return Make<float>(
        t, [t] { return t->localScale().x; },
        [t](float v) {
            auto s = t->localScale();
            s.x = v;
            t->setLocalScale(s);
        },
        to, d);
}
TweenRef DOScaleY(Transform* t, float to, float d) {
    return Make<float>(
        t, [t] { return t->localScale().y; },
        [t](float v) {
            auto s = t->localScale();
            s.y = v;
            t->setLocalScale(s);
        },
        to, d);
}
TweenRef DOPunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Punch(
        t, punch, d, vibrato, elasticity, [t] { return t->localPosition(); },
        [t](Vector3 v) { t->setLocalPosition(v); });
}
TweenRef DOPunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Punch(
        t, punch, d, vibrato, elasticity, [t] { return t->localScale(); },
        [t](Vector3 v) { t->setLocalScale(v); });
}
// The offset is added to the Euler angles saved at the start, and they are never read back, so a
// different but equal set of angles from the transform can't disturb the swing.
TweenRef DOPunchRotation(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Punch(
        t, punch, d, vibrato, elasticity, [t] { return t->localEulerAngles(); },
        [t](Vector3 v) { t->setLocalEulerAngles(v); });
}
TweenRef DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato) {
    int steps = std::max(1, vibrato);
    // The offsets are drawn once, here, so a looping or rewound shake repeats the same motion.
    // They are shared so that copies of the lambda use one table.
    auto offsets = std::make_shared<std::vector<Vector3>>();
    for (int i = 0; i < steps; ++i)
        offsets->push_back({Random::Range(-1.0f, 1.0f) * strength.x,
                            Random::Range(-1.0f, 1.0f) * strength.y,
                            Random::Range(-1.0f, 1.0f) * strength.z});
    auto tw = MakeProgress<Vector3>(
        t, duration, [t] { return t->localPosition(); },
        [t, offsets, steps](const Vector3& start, float p) {
            if (p >= 1.0f) return t->setLocalPosition(start);
            // With 10 steps and p = 0.25, f is 2.5: halfway between offsets 2 and 3, at 0.75 of
            // the strength. The last offset blends towards zero.
            float f = p * float(steps);
            size_t i = std::min(size_t(steps - 1), static_cast<size_t>(f));
            Vector3 a = (*offsets)[i];
            Vector3 b = i + 1 < offsets->size() ? (*offsets)[i + 1] : Vector3::zero();
            t->setLocalPosition(start + Vector3::LerpUnclamped(a, b, f - float(i)) * (1.0f - p));
        });
    return tw.SetEase(Ease::Linear);
}
TweenRef DOPath(Transform* t, std::vector<Vector3> pts, float d, PathType type) {
    return Path(t, std::move(pts), d, type, false);
}
TweenRef DOLocalPath(Transform* t, std::vector<Vector3> pts, float d, PathType type) {
    return Path(t, std::move(pts), d, type, true);
}

// The cast picks the overload that compares targets, not ids. Tweens already placed in a sequence
// are passed over, because ForEach skips nested ones. Returns the number of tweens matched.
int DOKill(Transform* t, bool complete) {
    return DOTween::Kill(static_cast<const void*>(t), complete);
}

}  // namespace engine
