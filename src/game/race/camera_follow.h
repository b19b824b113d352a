#pragma once
// The race camera's maths as a value: a running mean of the followed body's velocity, a speed
// factor from it, and an offset that eases toward its target (higher and farther back with
// speed and inside camera zones).
//
// Beyond those rules, the race frames its rider closely and so needs three more terms, each
// off by default: the look-ahead turns to the side the bike travels (`offset.x` ahead of it
// either way), the camera pulls back and drops while the bike is high above the ground below
// it (big jumps, gaps), and camera zones' pull-back can be scaled for a narrow lens.
#include <cstddef>
#include <deque>
#include <optional>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace flipline {

// Mean of the last `capacity` samples (fewer at the start).
class VelocityAverage {
  public:
    explicit VelocityAverage(size_t capacity = 30) : capacity_(capacity) {}
    engine::Vector2 Add(engine::Vector2 sample);
    engine::Vector2 mean() const;
    size_t count() const { return samples_.size(); }
    void Clear() { samples_.clear(); }

  private:
    size_t capacity_;
    std::deque<engine::Vector2> samples_;
};

struct CameraFollow {
    // Base offset from the followed body; z is the (negative) distance.
    engine::Vector3 offset{2.5f, 1.0f, -5.0f};
    // x: extra height, y: extra distance, per unit of speed factor.
    engine::Vector2 speedZoomOffset{0.0f, 0.0f};
    // Speeds at which the speed factor is 0 and 1.
    engine::Vector2 speedZoomMinMaxVelocity{0.0f, 13.0f};
    // Added by camera zones.
    float offsetByItem = 0.0f;
    float zoomByItem = 0.0f;
    VelocityAverage velocities{30};
    engine::Vector3 currentOffset;

    // Look-ahead: when set, the mean speed along x past which the look-ahead turns to that
    // side (it starts ahead to the right).
    std::optional<float> turnSpeed;
    // Heights above the ground: from `airStart` on, each metre more pulls the camera back by
    // `airZoom` and down by `airDrop` metres, up to `airMax` metres of height. The height is
    // eased by itself (dt x airEase), so the ground jumping away under the bike over a gap
    // pulls back smoothly.
    float airStart = 0.0f, airZoom = 0.0f, airDrop = 0.0f, airMax = 0.0f, airEase = 2.0f;
    // Scales what camera zones add to the distance.
    float zoneZoomScale = 1.0f;

    // Not clamped: twice the top speed gives 2.
    float SpeedFactor(float meanSpeed) const;
    engine::Vector3 TargetOffset(float speedFactor) const;
    // One frame: adds the velocity sample and eases the offset (weight dt x 6, at most 1).
    // `heightAboveGround` is how far the ground lies below the body, when known.
    engine::Vector3 Step(engine::Vector2 velocity, float dt,
                         std::optional<float> heightAboveGround = std::nullopt);
    // A new body to follow from a clean state.
    void Reset();

    // Which way the look-ahead points (1 ahead to the right, -1 to the left), eased.
    float lead() const { return lead_; }
    // The eased height above the ground, past airStart (0 on the ground).
    float air() const { return air_; }

  private:
    float leadSide_ = 1.0f;
    float lead_ = 1.0f;
    float air_ = 0.0f;
};

}  // namespace flipline
