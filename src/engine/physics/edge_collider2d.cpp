/*
 * Turns a list of points into Box2D line shapes, either one edge per segment or a single one-sided
 * chain. Each setter stores its value and asks for a rebuild. BuildShapes then thins the points,
 * moves them into the body's frame and hands the shapes to the sink.
 */
#include "engine/physics/edge_collider2d.h"

#include <box2d/box2d.h>

#include "engine/physics/detail/box2d_convert.h"

namespace engine {

namespace {

// Box2D wants chain points further apart than its linear slop.
constexpr float kMinSpacing = 0.005f;

std::vector<Vector2> WithoutRepeats(std::vector<Vector2> pts, bool loop) {
    std::vector<Vector2> out;
    out.reserve(pts.size());
    // Distance is measured from the last point kept, not the last one read: of x = 0, 0.003 and
    // 0.006, the middle one goes and 0.006 stays.
    for (Vector2 p : pts)
        if (out.empty() || Vector2::Distance(out.back(), p) >= kMinSpacing) out.push_back(p);
    if (loop)
        while (out.size() > 2 && Vector2::Distance(out.back(), out.front()) < kMinSpacing)
            out.pop_back();
    return out;
}

}  // namespace

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    RebuildIfLive();
}

void EdgeCollider2D::setUseOneSidedChain(bool on) {
    oneSided_ = on;
    RebuildIfLive();
}

void EdgeCollider2D::setLoop(bool on) {
    loop_ = on;
    RebuildIfLive();
}

void EdgeCollider2D::SetGhostPoints(Vector2 before, Vector2 after) {
    hasGhosts_ = true;
    ghostBefore_ = before;
    ghostAfter_ = after;
    RebuildIfLive();
}

void EdgeCollider2D::BuildShapes(const LocalToBody& toBody, ShapeSink& sink) const {
    std::vector<Vector2> local = WithoutRepeats(points_, loop_);
    if (local.size() < 2) return;
    std::vector<b2Vec2> v;
    v.reserve(local.size());
    for (Vector2 p : local)
        v.push_back(ToB2(toBody(p + offset())));
    int n = static_cast<int>(v.size());

    if (oneSided_) {
        b2ChainShape chain;
        if (loop_ && n >= 3) {
            chain.CreateLoop(v.data(), n);
        } else {
            // Without ghost points the end segments are mirrored outwards: points at x = 0 and 1
            // give -1 and 2.
            b2Vec2 before =
                hasGhosts_ ? ToB2(toBody(ghostBefore_ + offset())) : v[0] + (v[0] - v[1]);
            b2Vec2 after = hasGhosts_ ? ToB2(toBody(ghostAfter_ + offset()))
                                      : v[n - 1] + (v[n - 1] - v[n - 2]);
            chain.CreateChain(v.data(), n, before, after);
        }
        sink.Add(chain);
        return;
    }
    // Four points make four segments when looped, the last wrapping from index 3 to 0, and three
    // when open.
    int segments = loop_ && n >= 3 ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(v[static_cast<size_t>(i)], v[static_cast<size_t>((i + 1) % n)]);
        sink.Add(edge);
    }
}

}  // namespace engine
