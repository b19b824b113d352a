/*
 * Keeps a tree of local poses and works out world matrices and rotations when they are read.
 * Setters store local values and call MarkDirty, which invalidates the caches here and below;
 * getters rebuild a stale cache from the parent's, going up as far as needed. World-space setters
 * convert into the parent's space and end in the local setters. The parent pointer and the
 * parent's child list are two sides of one link and must change together.
 */
#include "engine/transform.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"

namespace engine {

Transform::~Transform() = default;

// Reading a world value of a child also refreshes the same value in its ancestors, so three stale
// flags here mean that nothing below is fresh. Moving a parent many times without reads thus walks
// the subtree once; the later calls notify this transform alone.
void Transform::MarkDirty() {
    ++changes_;
    // Children below a transform with nothing kept were told at its first change already.
    const bool kept = !dirty_ || !inverseDirty_ || !rotationDirty_;
    dirty_ = inverseDirty_ = rotationDirty_ = true;
    if (kept)
        for (Transform* c : children_)
            c->MarkDirty();
    OnTransformChanged();
}

void Transform::setLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::setLocalRotation(Quaternion q) {
    // Normalized so that rounding errors from repeated products do not build up in the rotation.
    localRotation_ = q.normalized();
    MarkDirty();
}

void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

// Returns a reference to the cache, whose contents change when it is rebuilt after a move; copy it
// to keep an old pose.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    if (inverseDirty_) {
        inverse_ = localToWorldMatrix().inverse();
        inverseDirty_ = false;
    }
    return inverse_;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

void Transform::setPosition(Vector3 p) {
    // Under an unrotated, unscaled parent at (10, 0, 0), the world point (12, 0, 0) is stored as
    // (2, 0, 0).
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

// Built from quaternions alone and cached apart from the matrix, so scale has no influence on it.
Quaternion Transform::rotation() const {
    if (rotationDirty_) {
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        rotationDirty_ = false;
    }
    return worldRotation_;
}

void Transform::setRotation(Quaternion q) {
    // World rotation is parent * local, so the parent's inverse on the left leaves the local part.
    setLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

// Multiplies the scales axis by axis up to the root, ignoring rotations, so it is approximate when
// a rotated child sits under an uneven scale. It is not cached.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_)
        s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    setRotation(q);
    setPosition(p);
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    return worldToLocalMatrix().MultiplyPoint3x4(p);
}

void Transform::Translate(Vector3 d, Space space) {
    if (space == Space::Self) d = TransformDirection(d);
    setPosition(position() + d);
}

void Transform::Rotate(Vector3 euler, Space space) {
    Quaternion q = Quaternion::Euler(euler);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    setRotation(Quaternion::LookRotation(worldTarget - position(), up));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

// The walk starts at this transform, so it counts as its own child; SetParent relies on that to
// refuse a transform as its own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Leaves the pose and the caches alone; the caller has to mark them stale.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("SetParent: '" + name() + "' cannot become a child of its own child");
        return;
    }
    // Read before the link is cut, since these values depend on the old parent chain.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    int oldScene = gameObject()->scene().handle();

    DetachFromParent();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
    } else {
        // A new root stays in the scene it belonged to under its old parent.
        gameObject()->sceneHandle_ = oldScene;
    }
    if (worldPositionStays) {
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 3 becomes 2; under a parent scale of 0 it
        // stays 6, which avoids a division by zero.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                       safeDiv(worldScale.z, ps.z)};
        // Written straight to the fields, not through the setters, so that listeners hear of one
        // change, after the whole pose is in place.
        localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * worldRot : worldRot;
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    }
    // One cleared flag is enough for MarkDirty to go down the tree; the matrix is still stale, so
    // nothing may read it between these two lines.
    dirty_ = false;  // the pose changed whatever the flag said: reach every child
    MarkDirty();
    gameObject()->RefreshActiveInHierarchy();
    OnParentChanged();
}

// Goes down one level per part: "arm/hand" looks for "arm" among the direct children, then for
// "hand" among its children. The first child with a matching name wins, and a part without a match
// gives null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->name() == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int i) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the index counts the other siblings: in A, B, C, moving A to 5
    // gives 2 and the order B, C, A.
    i = std::clamp(i, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + i, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

}  // namespace engine
