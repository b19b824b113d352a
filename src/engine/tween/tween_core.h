#pragma once
// The tween object behind TweenRef. Subtypes say how a value is read at start and written at
// a given eased progress; this class does the timing, loops and callbacks.
#include <functional>
#include <memory>

#include "engine/object.h"
#include "engine/tween/tween_types.h"

namespace engine {

class Tween : public std::enable_shared_from_this<Tween> {
  public:
    virtual ~Tween() = default;

    // Configuration.
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::Unset;
    float overshoot = kDefaultOvershoot;
    float period = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    TweenUpdate updateType = TweenUpdate::Normal;
    TweenId id;
    const void* target = nullptr;
    Ref<Object> link;
    bool hasLink = false;
    bool autoKill = true;
    bool relative = false;
    bool isFrom = false;

    std::function<void()> onStart, onPlay, onUpdate, onStepComplete, onComplete, onKill, onRewind;

    // State.
    bool playing = true;
    bool started = false;  // start values read
    bool complete = false;
    bool killed = false;
    bool nested = false;  // owned by a sequence, not updated on its own
    float delayElapsed = 0.0f;
    float position = 0.0f;  // seconds played, loops included, delay excluded
    int completedLoops = 0;

    bool infinite() const { return loops < 0; }
    float fullDuration() const { return infinite() ? duration : duration * float(loops); }

    // Advances by dt seconds of the tween's own time.
    void Step(float dt);
    void GotoPosition(float pos, bool fireCallbacks);
    void DoComplete();
    void DoKill(bool completeFirst);
    void DoRewind();
    void DoRestart(bool includeDelay);
    void EnsureStarted();

  protected:
    // Reads start values (called once, when the tween starts).
    virtual void Startup() {}
    // Writes the value for eased progress `e` within loop number `loop` (0-based).
    virtual void Apply(float e, int loop) = 0;
    // Sequences apply their children by raw time instead of by eased progress.
    virtual bool appliesRawTime() const { return false; }
    virtual void ApplyRaw(float /*localTime*/, int /*loop*/, bool /*fireCallbacks*/) {}

  private:
    void Render(bool fireCallbacks);
};

std::shared_ptr<Tween> RegisterTween(std::shared_ptr<Tween> t);

}  // namespace engine
