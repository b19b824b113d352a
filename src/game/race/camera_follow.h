#pragma once
// The race camera's maths as a value: a running mean of the followed body's velocity, a speed
// factor from it, and an offset that eases toward its target (higher and farther back with
// speed and inside camera zones).
#include <cstddef>
#include <deque>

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

    // Not clamped: twice the top speed gives 2.
    float SpeedFactor(float meanSpeed) const;
    engine::Vector3 TargetOffset(float speedFactor) const;
    // One frame: adds the velocity sample and eases the offset (weight dt x 6, at most 1).
    engine::Vector3 Step(engine::Vector2 velocity, float dt);
    // A new body to follow from a clean state.
    void Reset();
};

}  // namespace flipline
