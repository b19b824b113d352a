#pragma once
// How loud a source is in each ear: its 2D pan, and for positioned sources the distance
// rolloff and direction relative to the listener.
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine::audio_detail {

// Where the ears are. With no listener in the scene they sit at the origin, facing +z.
struct ListenerPose {
    Vector3 position;
    Quaternion rotation;
};

struct SpatialParams {
    float panStereo = 0.0f;     // -1 left .. 1 right
    float spatialBlend = 0.0f;  // 0: 2D, 1: fully positioned
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
};

struct StereoGain {
    float left = 1.0f;
    float right = 1.0f;
};

// Full volume up to minDistance, silent from maxDistance, a straight line between.
float Rolloff(float distance, float minDistance, float maxDistance);

// Balance law: the centre is full volume in both ears, a side turns the other ear down.
StereoGain Balance(float pan);

StereoGain SourceGain(const SpatialParams& params, Vector3 sourcePosition,
                      const ListenerPose& listener);

}  // namespace engine::audio_detail
