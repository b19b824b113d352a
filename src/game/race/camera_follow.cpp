/*
 * Turns a followed body's velocity into a smoothed camera offset, one frame at a time. Step
 * updates the velocity mean, the look-ahead and the eased height first and builds the target from
 * them afterwards, so currentOffset moves toward values of the same frame.
 */
#include "game/race/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace flipline {

engine::Vector2 VelocityAverage::Add(engine::Vector2 sample) {
    samples_.push_back(sample);
    while (samples_.size() > capacity_)
        samples_.pop_front();
    return mean();
}

engine::Vector2 VelocityAverage::mean() const {
    if (samples_.empty()) return {};
    engine::Vector2 sum;
    for (engine::Vector2 v : samples_)
        sum += v;
    return sum / static_cast<float>(samples_.size());
}

float CameraFollow::SpeedFactor(float meanSpeed) const {
    float span = speedZoomMinMaxVelocity.y - speedZoomMinMaxVelocity.x;
    if (span == 0.0f) return 0.0f;
    // With limits 0 and 13, a mean speed of 6.5 gives 0.5; a speed below the lower limit gives a
    // negative factor.
    return (meanSpeed - speedZoomMinMaxVelocity.x) / span;
}

engine::Vector3 CameraFollow::TargetOffset(float f) const {
    return {offset.x * lead_, offset.y + offsetByItem + speedZoomOffset.x * f - air_ * airDrop,
            offset.z - (f * speedZoomOffset.y + zoomByItem * zoneZoomScale + air_ * airZoom)};
}

engine::Vector3 CameraFollow::Step(engine::Vector2 velocity, float dt,
                                   std::optional<float> heightAboveGround) {
    engine::Vector2 v = velocities.Add(velocity);
    float f = SpeedFactor(v.magnitude());
    float k = engine::Mathf::Clamp01(dt * 6.0f);
    // Between -turnSpeed and +turnSpeed the last side is kept.
    if (turnSpeed && std::abs(v.x) > *turnSpeed) leadSide_ = v.x > 0.0f ? 1.0f : -1.0f;
    // The turn is slower than the rest, so a wobble at a standstill does not swing the view.
    lead_ += (leadSide_ - lead_) * engine::Mathf::Clamp01(dt * 1.5f);
    if (airMax > 0.0f) {
        // An unknown height counts as the full airMax. With airStart 2 and airMax 6, a height of 5
        // gives 3.
        float above =
            heightAboveGround ? std::clamp(*heightAboveGround - airStart, 0.0f, airMax) : airMax;
        air_ += (above - air_) * engine::Mathf::Clamp01(dt * airEase);
    }
    engine::Vector3 target = TargetOffset(f);
    currentOffset = currentOffset + (target - currentOffset) * k;
    return currentOffset;
}

void CameraFollow::Reset() {
    offsetByItem = 0.0f;
    zoomByItem = 0.0f;
    leadSide_ = 1.0f;
    lead_ = 1.0f;
    air_ = 0.0f;
    currentOffset = offset;
}

}  // namespace flipline
