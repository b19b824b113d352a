#pragma once
// The local poses of a piece's direct children, kept when the piece wakes so that a reset can
// put back whatever its clip moved.
#include <vector>

#include "engine/math/vector3.h"

namespace engine {
class Transform;
}

namespace flipline {

class Animator;

void CaptureChildPoses(const engine::Transform& parent, std::vector<engine::Vector3>& positions,
                       std::vector<engine::Vector3>& rotations);
void RestoreChildPoses(engine::Transform& parent, const std::vector<engine::Vector3>& positions,
                       const std::vector<engine::Vector3>& rotations);
// Stops the clip where it is and keeps the animator off until it is played again.
void StopAndDisable(Animator* animator);

}  // namespace flipline
