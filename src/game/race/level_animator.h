#pragma once
// Keyframed animation of a level's pieces: clips of tracks that move, turn, scale or show the
// objects under the animator, and events at set times that call a named operation of the
// components on the animator's own object (IClipEventReceiver). It advances in the engine's
// fixed step, so a clip plays the same in the window and headless.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math/vector3.h"
#include "engine/object.h"

namespace engine {
class Transform;
}

namespace flipline {

// A component that takes clip events by function name; true when it knew the name.
class IClipEventReceiver {
  public:
    virtual ~IClipEventReceiver() = default;
    virtual bool OnClipEvent(const std::string& function) = 0;
};

enum class AnimProperty { Position, Rotation, Scale, Active };

struct AnimKey {
    float time = 0.0f;
    engine::Vector3 value;
};

struct AnimTrack {
    // Path from the animator's object (level reference rules).
    std::string target;
    AnimProperty property = AnimProperty::Position;
    // Smoothstep between keys instead of straight lines.
    bool smooth = false;
    std::vector<AnimKey> keys;  // by time

    engine::Vector3 Evaluate(float time) const;
};

struct AnimEvent {
    float time = 0.0f;
    std::string function;
};

struct AnimClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;
};

class Animator : public engine::Behaviour {
  public:
    std::vector<AnimClip> clips;
    // The clip of its first layer: played on awake when playOnAwake is set.
    std::string defaultClip;
    bool playOnAwake = true;
    float speed = 1.0f;

    // Plays a clip from `time` seconds; false (logged) for an unknown name.
    bool Play(const std::string& clip, float time = 0.0f);
    void Stop() { playing_ = false; }
    // The clip it is playing, or its default one.
    const std::string& currentClip() const;
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    const AnimClip* FindClip(const std::string& name) const;

    // Moves the clip on by dt seconds (the fixed step does it); events in (t, t + dt] fire.
    void Advance(float dt);

  protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

  private:
    void ResolveTargets();
    void Sample(const AnimClip& clip, float time);
    void FireEvents(const AnimClip& clip, float from, float to);

    std::string current_;
    float time_ = 0.0f;
    bool playing_ = false;
    bool firstFrame_ = false;
    // One target per track of every clip, in order.
    std::vector<std::vector<engine::Ref<engine::Transform>>> targets_;
};

}  // namespace flipline
