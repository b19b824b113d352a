/*
 * Saves and restores child poses by index, so the order of the children must not change between
 * the two calls. Capture appends without clearing: a second capture into the same lists would land
 * behind the first, and restore would still use the first.
 */
#include "game/race/child_poses.h"

#include "engine/transform.h"
#include "game/race/level_animator.h"

namespace flipline {

void CaptureChildPoses(const engine::Transform& parent, std::vector<engine::Vector3>& positions,
                       std::vector<engine::Vector3>& rotations) {
    for (engine::Transform* child : parent.children()) {
        positions.push_back(child->localPosition());
        rotations.push_back(child->localEulerAngles());
    }
}

void RestoreChildPoses(engine::Transform& parent, const std::vector<engine::Vector3>& positions,
                       const std::vector<engine::Vector3>& rotations) {
    const auto& children = parent.children();
    // Children added since the capture have no saved pose and are left alone.
    for (size_t i = 0; i < children.size() && i < positions.size() && i < rotations.size(); ++i) {
        children[i]->setLocalPosition(positions[i]);
        children[i]->setLocalEulerAngles(rotations[i]);
    }
}

void StopAndDisable(Animator* animator) {
    if (!animator) return;
    animator->Stop();
    animator->setEnabled(false);
}

}  // namespace flipline
