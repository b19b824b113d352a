/*
 * Turns anchors, pivot, anchored position and size delta into a local position and a cached
 * rectangle. Setters change the stored values and end in ApplyPlacement, which writes the position
 * and, if the rectangle changed, passes the change on to child rectangles and to behaviours on the
 * object. Movement in the other direction, through the local position, comes back by
 * OnTransformChanged and rewrites the anchored position. The applying_ flag and appliedLocal_ keep
 * these two directions from feeding each other.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/detail/ui_system.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

namespace {

float& Along(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Along(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

// Null when the object has a plain Transform, so callers have to check.
RectTransform* UIBehaviour::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void UIBehaviour::SetLayoutDirty() const {
    if (auto* ui = detail::UiSystem::Find()) ui->MarkLayoutDirty();
}

RectTransform::~RectTransform() {
    if (auto* ui = detail::UiSystem::Find()) ui->MarkLayoutDirty();
}

void RectTransform::setAnchorMin(Vector2 v) {
    if (v == anchorMin_) return;
    anchorMin_ = v;
    ApplyPlacement();
}

void RectTransform::setAnchorMax(Vector2 v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    ApplyPlacement();
}

// Both values are stored before placement, so no rectangle is computed from one new and one old
// anchor.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyPlacement();
}

void RectTransform::setPivot(Vector2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    ApplyPlacement();
}

void RectTransform::setAnchoredPosition(Vector2 v) {
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    ApplyPlacement();
}

Vector3 RectTransform::anchoredPosition3D() const {
    return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z};
}

void RectTransform::setAnchoredPosition3D(Vector3 v) {
    Vector3 lp = localPosition();
    // Anchors do not affect z, so it is written straight to the local position. This happens even
    // when x and y are unchanged and the setter below returns early.
    if (lp.z != v.z) {
        applying_ = true;
        setLocalPosition({lp.x, lp.y, v.z});
        applying_ = false;
    }
    setAnchoredPosition(v.xy());
}

void RectTransform::setSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    ApplyPlacement();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower-left corner while the upper-right stays put. With size 100, pivot 0.5 and
// position 0, changing the offset from -50 to -30 shifts by 20: size becomes 80 and position 10,
// so the far corner is still at 10 + 40 = 50.
void RectTransform::setOffsetMin(Vector2 v) {
    Vector2 shift = v - offsetMin();
    if (shift == Vector2::zero()) return;
    sizeDelta_ -= shift;
    anchoredPosition_ += Vector2::Scale(shift, Vector2::one() - pivot_);
    ApplyPlacement();
}

void RectTransform::setOffsetMax(Vector2 v) {
    Vector2 shift = v - offsetMax();
    if (shift == Vector2::zero()) return;
    sizeDelta_ += shift;
    // The mirror case: growth moves the pivot by its own share, which leaves the lower-left corner
    // in place.
    anchoredPosition_ += Vector2::Scale(shift, pivot_);
    ApplyPlacement();
}

Rect RectTransform::parentRect() const {
    auto* p = dynamic_cast<const RectTransform*>(parent());
    return p ? p->rect_ : Rect();
}

Vector2 RectTransform::anchorReference() const {
    Rect p = parentRect();
    // The pivot picks the point between the anchors. For a parent spanning -200 to 200 with
    // anchors 0.25 and 0.75, pivot 0 gives -100 and pivot 0.5 gives 0.
    Vector2 share = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return p.min() + Vector2::Scale(p.size(), share);
}

// In a parent 400 wide, anchors 0 and 1 with sizeDelta -20 give width 380; pivot 0.5 puts the left
// edge at -190.
Rect RectTransform::ComputeRect() const {
    Vector2 size = Vector2::Scale(parentRect().size(), anchorMax_ - anchorMin_) + sizeDelta_;
    Vector2 origin = -Vector2::Scale(size, pivot_);
    return Rect(origin.x, origin.y, size.x, size.y);
}

void RectTransform::ApplyPlacement() {
    Vector2 local = anchorReference() + anchoredPosition_;
    Vector3 lp = localPosition();
    // Recorded before the write, so that later transform notifications can be compared with the
    // position placed here.
    appliedLocal_ = local;
    if (lp.x != local.x || lp.y != local.y) {
        applying_ = true;
        setLocalPosition({local.x, local.y, lp.z});
        applying_ = false;
    }
    Rect r = ComputeRect();
    // A pure move stops here: children are placed relative to this rectangle, not to its position,
    // so they need no update.
    if (r == rect_) return;
    // Has to be stored before the notification, because children read it through parentRect().
    rect_ = r;
    OnRectChanged();
}

// Children are placed before this object's behaviours are told, and each child whose rectangle
// changes repeats this for its own subtree. Behaviours are called whether enabled or not.
void RectTransform::OnRectChanged() {
    if (!gameObject()) return;
    if (auto* ui = detail::UiSystem::Find()) ui->MarkLayoutDirty();
    // Children may be re-parented by the callbacks below: walk a copy.
    std::vector<Transform*> kids = children();
    for (Transform* c : kids)
        if (auto* rt = dynamic_cast<RectTransform*>(c)) rt->ApplyPlacement();
    for (auto& c : gameObject()->components())
        if (auto* b = dynamic_cast<UIBehaviour*>(c.get())) b->OnRectTransformDimensionsChange();
}

void RectTransform::OnTransformChanged() {
    if (applying_) return;
    // Someone moved the element through its local position (a move tween, setPosition):
    // the anchored position follows.
    Vector3 lp = localPosition();
    // Changes that leave x and y alone, such as a rotation, must not touch the anchored position.
    if (lp.x == appliedLocal_.x && lp.y == appliedLocal_.y) return;
    appliedLocal_ = lp.xy();
    // The inverse of ApplyPlacement: with the reference at -200, a move to local x -150 gives an
    // anchored position of 50.
    anchoredPosition_ = lp.xy() - anchorReference();
}

void RectTransform::OnParentChanged() {
    // Marked here because ApplyPlacement reports nothing when the rectangle keeps its size under
    // the new parent.
    if (auto* ui = detail::UiSystem::Find()) ui->MarkLayoutDirty();
    ApplyPlacement();
}

void RectTransform::GetLocalCorners(Vector3* c) const {
    const Rect& r = rect_;
    c[0] = {r.xMin(), r.yMin(), 0};
    c[1] = {r.xMin(), r.yMax(), 0};
    c[2] = {r.xMax(), r.yMax(), 0};
    c[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3* c) const {
    GetLocalCorners(c);
    const Matrix4x4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i)
        c[i] = m.MultiplyPoint3x4(c[i]);
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    std::array<Vector3, 4> out;
    GetWorldCorners(out.data());
    return out;
}

// For a rotated element this is larger than the rectangle itself: a square of side 100 turned by
// 45 degrees has bounds about 141 wide.
Rect RectTransform::worldRect() const {
    auto c = worldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int a = int(axis);
    Vector2 d = sizeDelta_;
    // Takes off what the anchors already contribute: for size 300 in a parent 400 wide with
    // anchors 0 and 1, sizeDelta becomes -100.
    Along(d, a) =
        size - Along(parentRect().size(), a) * (Along(anchorMax_, a) - Along(anchorMin_, a));
    setSizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool far = edge == Edge::Top || edge == Edge::Right;
    float anchor = far ? 1.0f : 0.0f;
    Along(anchorMin_, a) = anchor;
    Along(anchorMax_, a) = anchor;
    Along(sizeDelta_, a) = size;
    float p = Along(pivot_, a);
    // Far edges measure inward, hence the minus signs. Top with inset 10, size 40 and pivot 0.5
    // gives -30, so the upper edge lies at -30 + 20 = -10. The other axis keeps its anchors,
    // position and size.
    Along(anchoredPosition_, a) = far ? -inset - size * (1.0f - p) : inset + size * p;
    ApplyPlacement();
}

void RectTransform::StretchToParent(Vector2 insetMin, Vector2 insetMax) {
    anchorMin_ = Vector2::zero();
    anchorMax_ = Vector2::one();
    sizeDelta_ = -(insetMin + insetMax);
    // Insets 10 and 20 give sizeDelta -30 and, with pivot 0.5, position -5; the offsets come out
    // as 10 and -20.
    anchoredPosition_ = insetMin + Vector2::Scale(sizeDelta_, pivot_);
    ApplyPlacement();
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rt,
                                                              Vector2 screenPoint,
                                                              Vector2* localPoint) {
    if (!rt) return false;
    Vector3 s = rt->lossyScale();
    // A zero scale flattens the element, so no inverse mapping exists; the finite check below
    // catches other failed results. On failure localPoint is left unwritten.
    if (s.x == 0.0f || s.y == 0.0f) return false;
    Vector3 world{screenPoint.x, screenPoint.y, rt->position().z};
    Vector3 local = rt->InverseTransformPoint(world);
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
    if (localPoint) *localPoint = local.xy();
    return true;
}

// Tested in local space, so rotation and scale are respected, unlike with worldRect(). All four
// edges count as inside.
bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rt,
                                                        Vector2 screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rt, screenPoint, &local)) return false;
    Rect r = rt->rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

// Maps the rectangle's centre, not the pivot, so the result does not depend on where the pivot
// sits. Null gives a default vector.
Vector2 RectTransformUtility::ScreenCenter(const RectTransform* rt) {
    if (!rt) return {};
    return rt->TransformPoint(rt->rect().center()).xy();
}

}  // namespace engine
