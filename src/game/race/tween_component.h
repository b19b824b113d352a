#pragma once
// A tween set up in the level file: it moves, turns or scales its own object, or sends it along
// a path, with a delay, loops, an ease and an update mode. A tweened trigger beside or above it
// plays it and rewinds it for a respawn; with `autoPlay` it starts by itself.
//
// Targets are in the object's parent space (local); with `relative` they are offsets from the
// pose the object has when the tween first plays. A z given as kKeepZ keeps the object's own.
#include <limits>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math/vector3.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"

namespace flipline {

enum class TweenAction { Move, Rotate, Scale, Path };

// Level files mostly give [x, y]; the depth a piece stands at is left as it is.
inline constexpr float kKeepZ = std::numeric_limits<float>::quiet_NaN();

class TweenComponent : public engine::Behaviour {
  public:
    // Level file fields.
    TweenAction action = TweenAction::Move;
    // Move: local position; rotate: local Euler degrees (reached the short way; relative ones
    // are turned as given, so 360 is a whole turn); scale: local scale.
    engine::Vector3 to;
    // Path: the points after the current position.
    std::vector<engine::Vector3> path;
    engine::PathType pathType = engine::PathType::Linear;
    bool relative = false;
    float duration = 1.0f;
    float delay = 0.0f;
    // -1 loops for ever.
    int loops = 1;
    engine::LoopType loopType = engine::LoopType::Restart;
    engine::Ease ease = engine::Ease::OutQuad;
    // Fixed by default: the race counts fixed steps, so a tween plays the same in a replay.
    engine::TweenUpdate updateType = engine::TweenUpdate::Fixed;
    bool autoPlay = false;
    // Called when the tween completes, on the components of the nearest object (this one or
    // up the parents) that take it, like a clip event.
    std::string onComplete;

    // Also for a tween already made (one that played by itself first).
    void SetUpdateType(engine::TweenUpdate update);
    // From the start, with the delay.
    void Play();
    // Back to the pose it started from, stopped.
    void Rewind();
    bool isPlaying() const { return tween_.IsPlaying(); }
    bool isComplete() const { return tween_.IsComplete(); }
    // Times Play was called since the object woke.
    int plays() const { return plays_; }

  protected:
    void Start() override;

  private:
    engine::TweenRef Make();
    void SendOnComplete();

    engine::TweenRef tween_;
    int plays_ = 0;
};

// Ease names as level files write them ("Linear", "OutQuad", "InOutSine", ...).
const std::vector<std::string>& TweenEaseNames();
engine::Ease TweenEaseNamed(const std::string& name);

}  // namespace flipline
