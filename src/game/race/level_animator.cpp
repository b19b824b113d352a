/*
 * Plays keyframe clips on level pieces in the fixed step. Play picks a clip and shows its pose at
 * once; Advance then moves the time, samples the tracks and fires the events passed on the way.
 * targets_ mirrors clips by index, clip by clip and track by track, so the two must stay in step.
 * Tracks write local values, and a later track overwrites an earlier one on the same target and
 * property.
 */
#include "game/race/level_animator.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/race/level_refs.h"

namespace flipline {

engine::Vector3 AnimTrack::Evaluate(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimKey& b = keys[i];
        if (t > b.time) continue;
        const AnimKey& a = keys[i - 1];
        float span = b.time - a.time;
        // Between keys at 1 s and 3 s, t = 1.5 gives u = 0.25; smoothed, that becomes 0.0625 * 2.5
        // = 0.156. The span test keeps out a division by zero.
        float u = span > 0.0f ? (t - a.time) / span : 1.0f;
        if (smooth) u = u * u * (3.0f - 2.0f * u);
        return a.value + (b.value - a.value) * u;
    }
    return keys.back().value;
}

const AnimClip* Animator::FindClip(const std::string& name) const {
    for (const AnimClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

const std::string& Animator::currentClip() const {
    return current_.empty() ? defaultClip : current_;
}

void Animator::Awake() {
    ResolveTargets();
}

void Animator::Start() {
    if (playOnAwake && !playing_ && !defaultClip.empty()) Play(defaultClip);
}

void Animator::ResolveTargets() {
    targets_.clear();
    for (const AnimClip& clip : clips) {
        std::vector<engine::Ref<engine::Transform>> t;
        for (const AnimTrack& track : clip.tracks) {
            engine::Transform* target = ResolveRef(*this, track.target);
            if (!target)
                engine::Debug::LogWarning("[Animator] " + gameObject()->name() + ": clip " +
                                          clip.name + " has no object at '" + track.target + "'");
            // Null targets are kept, so the list still matches the tracks; Sample steps over them.
            t.emplace_back(target);
        }
        targets_.push_back(std::move(t));
    }
}

bool Animator::Play(const std::string& name, float time) {
    const AnimClip* clip = FindClip(name);
    if (!clip) {
        engine::Debug::LogWarning("[Animator] " + gameObject()->name() + ": no clip '" + name +
                                  "'");
        return false;
    }
    if (targets_.size() != clips.size()) ResolveTargets();
    current_ = name;
    time_ = time;
    playing_ = true;
    firstFrame_ = true;
    Sample(*clip, time_);
    return true;
}

void Animator::FixedUpdate() {
    Advance(engine::Time::fixedDeltaTime());
}

void Animator::Advance(float dt) {
    if (!playing_) return;
    const AnimClip* clip = FindClip(current_);
    if (!clip) {
        playing_ = false;
        return;
    }
    // Events at the very start fire with the first step.
    float from = firstFrame_ ? time_ - 1e-6f : time_;
    firstFrame_ = false;
    float to = time_ + dt * speed;
    // With length 2, a step from 1.9 to 2.1 first fires the events in (1.9, 2.0], then goes on
    // from 0 to 0.1. The new start lies just below 0 so that an event at 0 fires in each round.
    if (clip->loop && clip->length > 0.0f && to > clip->length) {
        FireEvents(*clip, from, clip->length);
        to = std::fmod(to, clip->length);
        from = -1e-6f;
    }
    if (!clip->loop && to >= clip->length) {
        to = clip->length;
        // Cleared before the events fire, so a receiver that calls Play from the last event keeps
        // its new clip running.
        playing_ = false;
    }
    time_ = to;
    Sample(*clip, time_);
    // Events may start another clip or disable this one; they come last.
    FireEvents(*clip, from, to);
}

void Animator::Sample(const AnimClip& clip, float t) {
    // The index comes from the address, so the clip must be an element of clips, not a copy.
    size_t index = static_cast<size_t>(&clip - clips.data());
    if (index >= targets_.size()) return;
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        engine::Transform* target = targets_[index][i].get();
        if (!target) continue;
        const AnimTrack& track = clip.tracks[i];
        engine::Vector3 v = track.Evaluate(t);
        switch (track.property) {
            case AnimProperty::Position:
                target->setLocalPosition(v);
                break;
            case AnimProperty::Rotation:
                target->setLocalEulerAngles(v);
                break;
            case AnimProperty::Scale:
                target->setLocalScale(v);
                break;
            case AnimProperty::Active:
                // Interpolated like the others: between keys 0 and 1 the object appears once the
                // value passes one half.
                target->gameObject()->SetActive(v.x > 0.5f);
                break;
        }
    }
}

void Animator::FireEvents(const AnimClip& clip, float from, float to) {
    // A copy: a receiver may change the clips or destroy things.
    std::vector<AnimEvent> due;
    // Open at the start, closed at the end: an event at 0.12 fires in the step from 0.10 to 0.12
    // and not again in the next.
    for (const AnimEvent& e : clip.events)
        if (e.time > from && e.time <= to) due.push_back(e);
    std::sort(due.begin(), due.end(),
              [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    for (const AnimEvent& e : due) {
        bool taken = false;
        // The call stands left of ||, so each receiver hears the event even after another has
        // taken it.
        for (IClipEventReceiver* r : gameObject()->GetComponents<IClipEventReceiver>())
            taken = r->OnClipEvent(e.function) || taken;
        if (!taken)
            engine::Debug::LogWarning("[Animator] " + gameObject()->name() + ": nobody takes '" +
                                      e.function + "'");
    }
}

}  // namespace flipline
