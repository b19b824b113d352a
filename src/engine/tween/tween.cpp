/*
 * Runs tweens from their clock to their callbacks. TweenSystem owns the free-standing ones, and
 * its Update calls Step, which uses up the delay and passes the new time to GotoPosition; that
 * sets the loop count, has Render apply the eased value, then fires callbacks. A sequence is
 * itself a tween whose rendered value is a time, with which it positions its children. TweenRef
 * and SequenceRef lock their tween for each call and do nothing if it is gone. Killed and nested
 * tweens stay listed until Compact runs outside all list walks, so callbacks may create or kill
 * tweens freely.
 */
#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_system.h"

namespace engine {

// ---- Tween timing ------------------------------------------------------------------------

namespace {
void Call(const std::function<void()>& fn) {
    if (fn) fn();
}
}  // namespace

// The flag is set before the calls, so an onStart that moves the tween doesn't start it again.
// Nothing here clears it, so rewinding and restarting keep the start values first read.
void Tween::EnsureStarted() {
    if (started) return;
    started = true;
    Startup();
    Call(onStart);
}

void Tween::Step(float dt) {
    if (killed || !playing || complete) return;
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < delay) return;
        // The part of the frame beyond the delay goes to the tween. With a delay of 0.5, 0.4
        // elapsed and dt = 0.3, it starts 0.2 in.
        dt = delayElapsed - delay;
        delayElapsed = delay;
    }
    EnsureStarted();
    GotoPosition(position + dt, true);
}

// The one way to move a tween, used by Step, jumps, rewinds and sequences. With fireCallbacks
// false, onUpdate, onStepComplete and onComplete stay silent, but onStart and onKill can still
// run.
void Tween::GotoPosition(float pos, bool fireCallbacks) {
    if (killed) return;
    EnsureStarted();
    // Frame times add up with rounding: within a microsecond of the end is the end.
    bool finished = !infinite() && pos + 1e-6f >= fullDuration();
    if (finished) pos = fullDuration();
    if (pos < 0.0f) pos = 0.0f;
    int before = completedLoops;
    position = pos;
    if (finished)
        completedLoops = loops;
    else
        completedLoops = duration > 0.0f ? static_cast<int>(std::floor(pos / duration)) : 0;
    // Applying the value may run foreign code that kills this tween, hence the check that follows.
    Render(fireCallbacks);
    if (killed) return;
    if (fireCallbacks) {
        Call(onUpdate);
        // Fires once per call, even if a long frame crosses several laps.
        if (completedLoops > before) Call(onStepComplete);
    }
    if (finished && !complete) {
        // Set before onComplete, so a callback that completes the tween again finds nothing to do.
        complete = true;
        if (fireCallbacks) Call(onComplete);
        // A nested tween must outlive its end, as its sequence may rewind or loop it.
        if (autoKill && !nested && !killed) DoKill(false);
    } else if (!finished) {
        // Moving back before the end lets the tween finish, and report it, again.
        complete = false;
    }
}

void Tween::Render(bool fireCallbacks) {
    int loop;
    float local;
    // A tween without length has no progress to compute, so t becomes 1 below and it lands on its
    // end value.
    if (duration <= 0.0f) {
        loop = std::max(0, completedLoops - 1);
        local = 0.0f;
    } else if (!infinite() && position >= fullDuration()) {
        // At the very end floor would name a lap that doesn't exist. With duration 2 and 3 loops,
        // position 6 would give lap 3 at time 0, the start value; this gives lap 2 at time 2.
        loop = loops - 1;
        local = duration;
    } else {
        loop = static_cast<int>(std::floor(position / duration));
        local = position - float(loop) * duration;
    }
    float t = duration > 0.0f ? local / duration : 1.0f;
    // Time is mirrored before easing, so the way back retraces the same curve. Two yoyo loops
    // therefore end on the start value.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0f - t;
    // Looked up on each render, so a change of the default ease also reaches running tweens that
    // set none.
    Ease e = ease == Ease::Unset ? TweenSystem::Get().defaultEase : ease;
    if (appliesRawTime()) {
        // The default ease is left out for a sequence, or it would warp the timing of all its
        // children. An ease set on the sequence itself does apply.
        float eased =
            (ease == Ease::Unset || ease == Ease::Linear) ? t : EaseValue(e, t, overshoot, period);
        ApplyRaw(eased * duration, loop, fireCallbacks);
    } else {
        Apply(EaseValue(e, t, overshoot, period), loop);
    }
}

// An infinite tween has no end to jump to, so it is left as it is. Any remaining delay is skipped.
void Tween::DoComplete() {
    if (killed || complete || infinite()) return;
    GotoPosition(fullDuration(), true);
}

void Tween::DoKill(bool completeFirst) {
    if (killed) return;
    if (completeFirst && !complete && !infinite()) {
        // With autoKill on, GotoPosition would kill the tween in the middle of completing. It is
        // held off here so that the kill happens below; a callback may still have killed it, which
        // the second check catches.
        bool keep = autoKill;
        autoKill = false;
        DoComplete();
        autoKill = keep;
    }
    if (killed) return;
    killed = true;
    playing = false;
    Call(onKill);
}

void Tween::DoRewind() {
    if (killed) return;
    // A tween that never started has changed nothing, and moving it would run Startup and onStart.
    // The fields are reset after the move, since a zero-length tween counts as finished even at
    // position 0.
    if (started) GotoPosition(0.0f, false);
    position = 0.0f;
    completedLoops = 0;
    complete = false;
    delayElapsed = 0.0f;
    playing = false;
    Call(onRewind);
}

void Tween::DoRestart(bool includeDelay) {
    if (killed) return;
    if (started) GotoPosition(0.0f, false);
    position = 0.0f;
    completedLoops = 0;
    complete = false;
    // A full delayElapsed makes Step treat the delay as over.
    delayElapsed = includeDelay ? 0.0f : delay;
    playing = true;
    Call(onPlay);
}

// ---- Sequence ------------------------------------------------------------------------------

namespace {

// A timeline of child tweens and callbacks. Its duration is the length of one lap, measured again
// on each insertion, and Run moves all items from the last time to the new one.
class SequenceTween final : public Tween {
  public:
    // Holds either a tween or a callback; with neither it is just a mark that stretches the
    // sequence. The time is in seconds from the start of the lap, and fired is used for callbacks
    // alone.
    struct Item {
        float at;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
        bool fired = false;
    };

    SequenceTween() { ease = Ease::Linear; }

    void Insert(float at, std::shared_ptr<Tween> t) {
        t->nested = true;
        t->autoKill = false;
        // Children are positioned by the sequence and not by Step, so a delay would be ignored. It
        // becomes part of the start time: inserted at 1 with a delay of 0.5, the child starts at
        // 1.5.
        at += t->delay;
        t->delay = 0.0f;
        t->delayElapsed = 0.0f;
        items_.push_back({at, std::move(t), nullptr});
        SortAndMeasure();
    }
    void InsertCallback(float at, std::function<void()> fn) {
        items_.push_back({at, nullptr, std::move(fn)});
        SortAndMeasure();
    }
    void ShiftAll(float by) {
        for (auto& i : items_)
            i.at += by;
        SortAndMeasure();
    }
    // Start of the last appended child, delay included; Join places its tween there. It is 0
    // before the first Append.
    float lastStart = 0.0f;

  protected:
    bool appliesRawTime() const override { return true; }
    // Render takes the ApplyRaw branch for sequences, so there is nothing to do here.
    void Apply(float, int) override {}

    void ApplyRaw(float local, int loop, bool fire) override {
        if (loop != lastLoop_) {
            // A new lap of a restarting sequence first runs the old lap to its end.
            if (lastLoop_ >= 0 && loopType != LoopType::Yoyo) {
                Run(duration, fire);
                Run(0.0f, false);  // rewind the children, latest first
                // Run(0) clears the flag of callbacks later than 0 only, so one placed at 0 would
                // not fire in the next lap without this.
                for (auto& i : items_)
                    i.fired = false;
            }
            // An odd yoyo lap begins at the end, so the first Run must see itself as moving
            // backwards.
            prev_ = loopType == LoopType::Yoyo && loop % 2 == 1 ? duration : 0.0f;
            lastLoop_ = loop;
        }
        Run(local, fire);
    }

  private:
    void SortAndMeasure() {
        // The stable sort keeps insertion order among equal times, so callbacks appended one after
        // another also fire in that order.
        std::stable_sort(items_.begin(), items_.end(),
                         [](const Item& a, const Item& b) { return a.at < b.at; });
        float end = 0.0f;
        for (auto& i : items_)
            end = std::max(end, i.at + (i.tween ? i.tween->fullDuration() : 0.0f));
        duration = end;
    }

    void Run(float local, bool fire) {
        // Standing still counts as forward, so that a first run at time 0 fires the callbacks
        // placed there.
        bool forward = local >= prev_;
        auto visit = [&](Item& item) {
            if (!item.tween) {
                // Callbacks fire on the way forward only. Going back past one just arms it for the
                // next forward pass.
                if (forward && !item.fired && item.at <= local) {
                    item.fired = true;
                    if (fire && item.callback) item.callback();
                } else if (!forward && item.at > local) {
                    item.fired = false;
                }
                return;
            }
            Tween& t = *item.tween;
            // A finished child is held at its end: at local 2.5, a child of length 1 placed at 1
            // gets min(1.5, 1) = 1. One not reached yet is left alone, so it reads its start value
            // only when its turn comes.
            if (local >= item.at)
                t.GotoPosition(std::min(local - item.at, t.fullDuration()), fire);
            else if (t.started && t.position > 0.0f)
                t.GotoPosition(0.0f, false);
        };
        // Going forward in time order gives a later child the last word on a shared property.
        // Going back in reverse lets the earliest child restore its start value last.
        if (forward)
            for (auto& item : items_)
                visit(item);
        else
            for (auto it = items_.rbegin(); it != items_.rend(); ++it)
                visit(*it);
        prev_ = local;
    }

    std::vector<Item> items_;
    float prev_ = 0.0f;
    // No lap has run yet, so the first ApplyRaw skips finishing an old one.
    int lastLoop_ = -1;
};

// Changes no value; it exists for its duration and its onComplete.
class CallbackTween final : public Tween {
  protected:
    void Apply(float, int) override {}
};

SequenceTween* AsSequence(const std::shared_ptr<Tween>& t) {
    return dynamic_cast<SequenceTween*>(t.get());
}

// A tween handed to a sequence leaves the free-standing list.
std::shared_ptr<Tween> Adopt(const TweenRef& ref) {
    auto t = ref.lock();
    // A tween that has started or belongs to another sequence is refused, and callers then leave
    // the sequence unchanged. Marking it nested makes Update and ForEach skip it at once and
    // Compact drop it later, while the sequence's item keeps it alive.
    if (!t || t->killed || t->started || t->nested) return nullptr;
    t->nested = true;
    return t;
}

}  // namespace

// The system's list holds the owning pointer; the refs handed to users don't keep a tween alive.
std::shared_ptr<Tween> RegisterTween(std::shared_ptr<Tween> t) {
    return TweenSystem::Get().Add(std::move(t));
}

// ---- TweenRef ----------------------------------------------------------------------------

#define WITH_TWEEN(body)                           \
    if (auto t = tween_.lock(); t && !t->killed) { \
        body;                                      \
    }                                              \
    return *this

// This and the setters below do nothing on a dead tween and return the ref for chaining.
TweenRef& TweenRef::SetEase(Ease e) {
    WITH_TWEEN(t->ease = e);
}
TweenRef& TweenRef::SetEase(Ease e, float o, float p) {
    WITH_TWEEN(t->ease = e; t->overshoot = o; t->period = p);
}
TweenRef& TweenRef::SetDelay(float s) {
    WITH_TWEEN(t->delay = std::max(0.0f, s));
}
// Call this before adding the tween to a sequence, which measures its children when something is
// inserted.
TweenRef& TweenRef::SetLoops(int l, LoopType type) {
    WITH_TWEEN(t->loops = l == 0 ? 1 : l; t->loopType = type);
}
TweenRef& TweenRef::SetUpdate(bool u) {
    WITH_TWEEN(t->unscaled = u);
}
TweenRef& TweenRef::SetUpdate(TweenUpdate up, bool u) {
    WITH_TWEEN(t->updateType = up; t->unscaled = u);
}
TweenRef& TweenRef::SetId(TweenId id) {
    WITH_TWEEN(t->id = std::move(id));
}
TweenRef& TweenRef::SetTarget(const void* target) {
    WITH_TWEEN(t->target = target);
}
// hasLink tells a tween that was never linked from one whose object is gone; Update kills only the
// latter.
TweenRef& TweenRef::SetLink(Object* o) {
    WITH_TWEEN(t->link = Ref<Object>(o); t->hasLink = o != nullptr);
}
TweenRef& TweenRef::SetAutoKill(bool a) {
    WITH_TWEEN(t->autoKill = a);
}
TweenRef& TweenRef::SetRelative(bool r) {
    WITH_TWEEN(t->relative = r);
}
TweenRef& TweenRef::From() {
    WITH_TWEEN(t->isFrom = true);
}
TweenRef& TweenRef::OnStart(std::function<void()> fn) {
    WITH_TWEEN(t->onStart = std::move(fn));
}
TweenRef& TweenRef::OnPlay(std::function<void()> fn) {
    WITH_TWEEN(t->onPlay = std::move(fn));
}
TweenRef& TweenRef::OnUpdate(std::function<void()> fn) {
    WITH_TWEEN(t->onUpdate = std::move(fn));
}
TweenRef& TweenRef::OnStepComplete(std::function<void()> fn) {
    WITH_TWEEN(t->onStepComplete = std::move(fn));
}
TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
    WITH_TWEEN(t->onComplete = std::move(fn));
}
TweenRef& TweenRef::OnKill(std::function<void()> fn) {
    WITH_TWEEN(t->onKill = std::move(fn));
}
TweenRef& TweenRef::OnRewind(std::function<void()> fn) {
    WITH_TWEEN(t->onRewind = std::move(fn));
}

#undef WITH_TWEEN

void TweenRef::Kill(bool complete) {
    if (auto t = tween_.lock()) t->DoKill(complete);
}
void TweenRef::Complete() {
    if (auto t = tween_.lock()) t->DoComplete();
}
void TweenRef::Rewind() {
    if (auto t = tween_.lock()) t->DoRewind();
}
void TweenRef::Restart(bool includeDelay) {
    if (auto t = tween_.lock()) t->DoRestart(includeDelay);
}
// Reports onPlay only on a real change from paused to playing.
void TweenRef::Play() {
    if (auto t = tween_.lock(); t && !t->killed && !t->playing) {
        t->playing = true;
        if (t->onPlay) t->onPlay();
    }
}
void TweenRef::Pause() {
    if (auto t = tween_.lock()) t->playing = false;
}
void TweenRef::Goto(float position, bool andPlay) {
    if (auto t = tween_.lock(); t && !t->killed) {
        // The delay counts as served, or the next Step would wait before moving on from the new
        // position.
        t->delayElapsed = t->delay;
        t->GotoPosition(position, false);
        t->playing = andPlay;
    }
}
// Works beside the system's own Update, for a tween driven by hand; a paused one still doesn't
// move.
void TweenRef::ManualUpdate(float dt) {
    if (auto t = tween_.lock()) t->Step(dt);
}
bool TweenRef::IsActive() const {
    auto t = tween_.lock();
    return t && !t->killed;
}
bool TweenRef::IsPlaying() const {
    auto t = tween_.lock();
    return t && !t->killed && t->playing && !t->complete;
}
// Does not look at killed, so it stays true for a finished tween that was killed, until the tween
// is freed.
bool TweenRef::IsComplete() const {
    auto t = tween_.lock();
    return t && t->complete;
}
float TweenRef::Duration(bool includeLoops) const {
    auto t = tween_.lock();
    return t ? (includeLoops ? t->fullDuration() : t->duration) : 0.0f;
}
float TweenRef::Elapsed(bool includeLoops) const {
    auto t = tween_.lock();
    if (!t) return 0.0f;
    if (includeLoops || t->duration <= 0.0f) return t->position;
    // Time within the current lap. After the last of 3 laps of 2 seconds the position is 6 and
    // completedLoops 3; capping at 2 laps gives 2, a full lap, instead of 0.
    return t->position -
           float(std::min(t->completedLoops, std::max(0, t->loops - 1))) * t->duration;
}
float TweenRef::ElapsedPercentage(bool includeLoops) const {
    float d = Duration(includeLoops);
    // Without a length there is nothing to divide by, so the result is 1 when complete and 0
    // before.
    return d > 0.0f ? std::min(1.0f, Elapsed(includeLoops) / d) : (IsComplete() ? 1.0f : 0.0f);
}
int TweenRef::CompletedLoops() const {
    auto t = tween_.lock();
    return t ? t->completedLoops : 0;
}

// ---- SequenceRef -------------------------------------------------------------------------

SequenceRef& SequenceRef::Insert(float at, TweenRef ref) {
    auto s = lock();
    auto* seq = s ? AsSequence(s) : nullptr;
    // Adopt runs only when there is a sequence to take the tween; otherwise it would be marked
    // nested with no owner.
    if (auto child = seq ? Adopt(ref) : nullptr) seq->Insert(at, child);
    return *this;
}

SequenceRef& SequenceRef::Append(TweenRef ref) {
    auto s = lock();
    auto* seq = s ? AsSequence(s) : nullptr;
    if (!seq) return *this;
    float at = seq->duration;
    if (auto child = Adopt(ref)) {
        // Read before Insert, which moves the delay into the start time and sets it to 0.
        seq->lastStart = at + child->delay;
        seq->Insert(at, child);
    }
    return *this;
}

SequenceRef& SequenceRef::Join(TweenRef ref) {
    auto s = lock();
    auto* seq = s ? AsSequence(s) : nullptr;
    if (!seq) return *this;
    if (auto child = Adopt(ref)) seq->Insert(seq->lastStart, child);
    return *this;
}

SequenceRef& SequenceRef::Prepend(TweenRef ref) {
    auto s = lock();
    auto* seq = s ? AsSequence(s) : nullptr;
    if (!seq) return *this;
    if (auto child = Adopt(ref)) {
        // Everything moves back by the delay too. A child of length 2 with a delay of 0.5 shifts
        // the rest by 2.5 and starts at 0.5 itself.
        float length = child->delay + child->fullDuration();
        seq->ShiftAll(length);
        seq->Insert(0.0f, child);
    }
    return *this;
}

SequenceRef& SequenceRef::AppendInterval(float seconds) {
    auto s = lock();
    // An empty callback at the new end stretches the measured duration, so the next Append starts
    // after the gap.
    if (auto* seq = s ? AsSequence(s) : nullptr) seq->InsertCallback(seq->duration + seconds, {});
    return *this;
}

SequenceRef& SequenceRef::PrependInterval(float seconds) {
    auto s = lock();
    if (auto* seq = s ? AsSequence(s) : nullptr) seq->ShiftAll(seconds);
    return *this;
}

SequenceRef& SequenceRef::AppendCallback(std::function<void()> fn) {
    auto s = lock();
    if (auto* seq = s ? AsSequence(s) : nullptr) seq->InsertCallback(seq->duration, std::move(fn));
    return *this;
}

SequenceRef& SequenceRef::InsertCallback(float at, std::function<void()> fn) {
    auto s = lock();
    if (auto* seq = s ? AsSequence(s) : nullptr) seq->InsertCallback(at, std::move(fn));
    return *this;
}

// ---- DOTween and DOVirtual ---------------------------------------------------------------

namespace {
// An unset id matches nothing; otherwise killing by an empty id would hit every tween without one.
// ByTarget treats null the same way.
std::function<bool(const Tween&)> ById(const TweenId& id) {
    return
        [id](const Tween& t) { return !std::holds_alternative<std::monostate>(id) && t.id == id; };
}
std::function<bool(const Tween&)> ByTarget(const void* target) {
    return [target](const Tween& t) { return target && t.target == target; };
}
}  // namespace

SequenceRef DOTween::Sequence() {
    auto s = std::make_shared<SequenceTween>();
    return SequenceRef(RegisterTween(std::move(s)));
}

int DOTween::Kill(const TweenId& id, bool complete) {
    return TweenSystem::Get().ForEach(ById(id), [&](Tween& t) { t.DoKill(complete); });
}
int DOTween::Kill(const void* target, bool complete) {
    return TweenSystem::Get().ForEach(ByTarget(target), [&](Tween& t) { t.DoKill(complete); });
}
int DOTween::Complete(const TweenId& id) {
    return TweenSystem::Get().ForEach(ById(id), [](Tween& t) { t.DoComplete(); });
}
int DOTween::Complete(const void* target) {
    return TweenSystem::Get().ForEach(ByTarget(target), [](Tween& t) { t.DoComplete(); });
}
int DOTween::Pause(const TweenId& id) {
    return TweenSystem::Get().ForEach(ById(id), [](Tween& t) { t.playing = false; });
}
// Sets the flag directly, so onPlay is not called here, unlike in TweenRef::Play.
int DOTween::Play(const TweenId& id) {
    return TweenSystem::Get().ForEach(ById(id), [](Tween& t) { t.playing = true; });
}
int DOTween::Rewind(const TweenId& id) {
    return TweenSystem::Get().ForEach(ById(id), [](Tween& t) { t.DoRewind(); });
}
int DOTween::Restart(const TweenId& id) {
    return TweenSystem::Get().ForEach(ById(id), [](Tween& t) { t.DoRestart(true); });
}
// Uses ForEach as a counter, with an action that does nothing. A tween still waiting out its delay
// counts too.
bool DOTween::IsTweening(const TweenId& id) {
    return TweenSystem::Get().ForEach(
               [m = ById(id)](const Tween& t) { return m(t) && t.playing && !t.complete; },
               [](Tween&) {}) > 0;
}
bool DOTween::IsTweening(const void* target) {
    return TweenSystem::Get().ForEach(
               [m = ByTarget(target)](const Tween& t) { return m(t) && t.playing && !t.complete; },
               [](Tween&) {}) > 0;
}
int DOTween::KillAll(bool complete) {
    return TweenSystem::Get().KillAll(complete);
}
int DOTween::TotalActiveTweens() {
    return TweenSystem::Get().activeCount();
}
int DOTween::TotalPlayingTweens() {
    return TweenSystem::Get().playingCount();
}
Ease DOTween::defaultEase() {
    return TweenSystem::Get().defaultEase;
}
void DOTween::setDefaultEase(Ease e) {
    TweenSystem::Get().defaultEase = e;
}

TweenRef DOVirtual::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    auto t = std::make_shared<CallbackTween>();
    // The wait is the tween's duration and not its delay, so the end of the wait is its
    // completion, which calls fn.
    t->duration = delay;
    t->ease = Ease::Linear;
    t->unscaled = ignoreTimeScale;
    t->onComplete = std::move(fn);
    return TweenRef(RegisterTween(std::move(t)));
}

TweenRef DOVirtual::Float(float from, float to, float duration,
                          std::function<void(float)> onUpdate) {
    // The shared float stands in for a property: both lambdas own it, so it lives as long as the
    // tween does.
    auto value = std::make_shared<float>(from);
    return DOTween::To<float>([value] { return *value; },
                              [value, onUpdate](float v) {
                                  *value = v;
                                  if (onUpdate) onUpdate(v);
                              },
                              to, duration);
}

// ---- TweenSystem -------------------------------------------------------------------------

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Get() {
    return Runtime::Current().tweens();
}

std::shared_ptr<Tween> TweenSystem::Add(std::shared_ptr<Tween> t) {
    tweens_.push_back(t);
    return t;
}

// The count is fixed up front, so tweens added by callbacks wait for the next Update. Each pointer
// is copied because such an addition may reallocate the list, and depth_ keeps Compact from
// shifting the indices when a callback starts another walk.
void TweenSystem::Update(TweenUpdate type, float dt, float unscaledDt) {
    ++depth_;
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<Tween> t = tweens_[i];
        if (t->killed || t->nested) continue;
        // Checked before the update type and the playing flag, so paused tweens also go when their
        // object does.
        if (t->hasLink && !t->link) {
            t->DoKill(false);
            continue;
        }
        if (t->updateType != type || !t->playing) continue;
        try {
            t->Step(t->unscaled ? unscaledDt : dt);
        } catch (const std::exception& e) {
            Debug::LogException(std::string("Tween callback failed: ") + e.what());
            // A tween whose callback throws is dropped, and the rest of the list still gets its
            // step.
            t->DoKill(false);
        }
    }
    --depth_;
    Compact();
}

// Walks the list under the same rules as Update. The count covers the tweens matched, whatever the
// action does to them, and a sequence's children are reached only through the sequence.
int TweenSystem::ForEach(const std::function<bool(const Tween&)>& match,
                         const std::function<void(Tween&)>& action) {
    ++depth_;
    int count = 0;
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<Tween> t = tweens_[i];
        if (t->killed || t->nested || !match(*t)) continue;
        ++count;
        action(*t);
    }
    --depth_;
    Compact();
    return count;
}

int TweenSystem::KillAll(bool complete) {
    return ForEach([](const Tween&) { return true; }, [&](Tween& t) { t.DoKill(complete); });
}

int TweenSystem::activeCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](auto& t) { return !t->killed && !t->nested; }));
}

int TweenSystem::playingCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) {
        return !t->killed && !t->nested && t->playing && !t->complete;
    }));
}

// Inside a walk this does nothing; the outermost one cleans up when depth_ is back at 0. Erasing a
// nested tween drops just the list's pointer.
void TweenSystem::Compact() {
    if (depth_ == 0) std::erase_if(tweens_, [](auto& t) { return t->killed || t->nested; });
}

}  // namespace engine
