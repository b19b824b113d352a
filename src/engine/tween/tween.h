#pragma once
// Tweening: values animated over time with eases, delays, loops and callbacks.
//
//   DOTween::To<float>([&]{ return alpha; }, [&](float v){ alpha = v; }, 1.0f, 0.25f)
//       .SetEase(Ease::OutCubic).SetUpdate(true).OnComplete([]{ ... });
//
// A tween starts playing on the next tween update; its start value is read when it starts
// (after its delay). It is removed when it completes (unless auto-kill is off) or is killed.
// TweenRef is a weak handle: every call on an expired handle does nothing.
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "engine/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine {

class GameObject;
class Tween;

class TweenRef {
  public:
    TweenRef() = default;
    explicit TweenRef(std::weak_ptr<Tween> t) : tween_(std::move(t)) {}

    TweenRef& SetEase(Ease ease);
    TweenRef& SetEase(Ease ease, float overshoot, float period = 0.0f);
    TweenRef& SetDelay(float seconds);
    // -1 loops for ever.
    TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: unscaled time (runs while the time scale is 0).
    TweenRef& SetUpdate(bool unscaledTime);
    TweenRef& SetUpdate(TweenUpdate update, bool unscaledTime = false);
    TweenRef& SetId(TweenId id);
    TweenRef& SetTarget(const void* target);
    // Killed when the object is destroyed.
    TweenRef& SetLink(Object* object);
    TweenRef& SetAutoKill(bool autoKill);
    // The end value is added to the start value.
    TweenRef& SetRelative(bool relative = true);
    // Plays from the given value to the current one.
    TweenRef& From();

    TweenRef& OnStart(std::function<void()> fn);
    TweenRef& OnPlay(std::function<void()> fn);
    TweenRef& OnUpdate(std::function<void()> fn);
    TweenRef& OnStepComplete(std::function<void()> fn);
    TweenRef& OnComplete(std::function<void()> fn);
    TweenRef& OnKill(std::function<void()> fn);
    TweenRef& OnRewind(std::function<void()> fn);

    void Kill(bool complete = false);
    void Complete();
    // Back to the start (before the delay), paused.
    void Rewind();
    // From the start again, with the delay, playing.
    void Restart(bool includeDelay = true);
    void Play();
    void Pause();
    // Jumps to a position in seconds (without the delay).
    void Goto(float position, bool andPlay = false);
    // Advances by hand (manual tweens).
    void ManualUpdate(float dt);

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const;

    std::shared_ptr<Tween> lock() const { return tween_.lock(); }
    explicit operator bool() const { return IsActive(); }

  private:
    std::weak_ptr<Tween> tween_;
};

// A timeline of tweens and callbacks.
class SequenceRef : public TweenRef {
  public:
    using TweenRef::TweenRef;
    SequenceRef& Append(TweenRef t);
    SequenceRef& Join(TweenRef t);  // at the start of the last appended one
    SequenceRef& Insert(float at, TweenRef t);
    SequenceRef& Prepend(TweenRef t);
    SequenceRef& AppendInterval(float seconds);
    SequenceRef& PrependInterval(float seconds);
    SequenceRef& AppendCallback(std::function<void()> fn);
    SequenceRef& InsertCallback(float at, std::function<void()> fn);
};

class DOTween {
  public:
    template <class T>
    static TweenRef To(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                       float duration);
    static SequenceRef Sequence();

    // Each returns how many tweens it reached.
    static int Kill(const TweenId& id, bool complete = false);
    static int Kill(const void* target, bool complete = false);
    static int Complete(const TweenId& id);
    static int Complete(const void* target);
    static int Pause(const TweenId& id);
    static int Play(const TweenId& id);
    static int Rewind(const TweenId& id);
    static int Restart(const TweenId& id);
    static bool IsTweening(const TweenId& id);
    static bool IsTweening(const void* target);
    static int KillAll(bool complete = false);
    static int TotalActiveTweens();
    static int TotalPlayingTweens();
    // The ease of tweens that do not set one (OutQuad unless changed).
    static Ease defaultEase();
    static void setDefaultEase(Ease ease);
};

// Helpers that are not bound to an object.
class DOVirtual {
  public:
    // Calls `fn` after `delay` seconds; unscaled time unless told otherwise.
    static TweenRef DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);
    static TweenRef Float(float from, float to, float duration,
                          std::function<void(float)> onUpdate);
};

}  // namespace engine

#include "engine/tween/value_tween.h"
