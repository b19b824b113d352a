#pragma once
// Position, rotation and scale of an object, and its place in the object tree.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
  public:
    Transform() = default;
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q);
    // Worked out from the quaternion, so the angles may differ from those set yet mean the same
    // rotation.
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);

    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    // The axes come from rotation alone and keep unit length under any scale.
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const {
        return Quaternion::Inverse(rotation()) * d;
    }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

    void Translate(Vector3 d, Space space = Space::Self);
    void Rotate(Vector3 euler, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::up());

    // Null for a root.
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose; otherwise the local pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range for a bad index, negative ones included.
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    // The live list: reparenting or reordering children while iterating breaks the loop, so copy
    // it first.
    const std::vector<Transform*>& children() const { return children_; }
    // A name or a path of names separated by '/'.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;

    // Grows whenever the world pose may have changed (this transform's or a parent's), so a
    // reader that kept the count can tell "unchanged" without reading the pose.
    uint64_t changeCount() const { return changes_; }

  protected:
    // Hooks for subtypes that derive their pose from the parent (UI layout).
    virtual void OnParentChanged() {}
    // Called from MarkDirty, so an override that uses a pose setter comes back here and must stop
    // itself.
    virtual void OnTransformChanged() {}
    void MarkDirty();

  private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The world matrix, its inverse and the world rotation are worked out when first read
    // after a change, from the parents' own (kept) values.
    mutable Matrix4x4 world_;
    mutable Matrix4x4 inverse_;
    mutable Quaternion worldRotation_;
    mutable bool dirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable bool rotationDirty_ = true;
    uint64_t changes_ = 0;
};

}  // namespace engine
