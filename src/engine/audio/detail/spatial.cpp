/*
 * Computes a left and right gain for one source from its pan, its distance and its direction as
 * heard by the listener. SourceGain blends the flat and the positioned result, using Rolloff for
 * loudness and Balance for the split between ears; all three are pure functions.
 */
#include "engine/audio/detail/spatial.h"

#include <algorithm>

namespace engine::audio_detail {

namespace {
// A source straight to one side still reaches the far ear a little, as in a room.
constexpr float kSpatialPanWidth = 0.7f;
}  // namespace

// Limits 1 and 5 give 0.5 at distance 3. Equal limits never reach the division, as one of the two
// tests above it catches every distance.
float Rolloff(float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance) return 1.0f;
    if (distance >= maxDistance) return 0.0f;
    return (maxDistance - distance) / (maxDistance - minDistance);
}

// Pan 0.5 gives left 0.5 and right 1.
StereoGain Balance(float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    return {std::min(1.0f, 1.0f - pan), std::min(1.0f, 1.0f + pan)};
}

StereoGain SourceGain(const SpatialParams& p, Vector3 sourcePosition,
                      const ListenerPose& listener) {
    float blend = std::clamp(p.spatialBlend, 0.0f, 1.0f);
    if (blend <= 0.0f) return Balance(p.panStereo);
    // Into the listener's own axes, where x points to the right ear.
    Vector3 local = Quaternion::Inverse(listener.rotation) * (sourcePosition - listener.position);
    float distance = local.magnitude();
    // At nearly zero distance there is no direction to divide out, so the source is centred.
    float spatialPan = distance > 1e-4f ? kSpatialPanWidth * local.x / distance : 0.0f;
    float pan = p.panStereo + (spatialPan - p.panStereo) * blend;
    // Pan and attenuation are blended separately. Fully positioned and straight to the right, pan
    // is 0.7, so the left ear gets 0.3 of the attenuated volume.
    float attenuation = 1.0f + (Rolloff(distance, p.minDistance, p.maxDistance) - 1.0f) * blend;
    StereoGain g = Balance(pan);
    return {g.left * attenuation, g.right * attenuation};
}

}  // namespace engine::audio_detail
