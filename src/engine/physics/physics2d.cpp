/*
 * Static front to the shared PhysicsWorld: settings, stepping and collision filters are passed on
 * to it, while ray and overlap queries are worked out here. A query has Box2D report fixtures to a
 * collector, drops those that Accepts refuses, and maps the rest to colliders through their link
 * data. Rays are then sorted by distance; overlaps get an exact shape test after the coarse box
 * search.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <set>

#include <box2d/box2d.h>

#include "engine/physics/collider2d.h"
#include "engine/physics/detail/box2d_convert.h"
#include "engine/physics/detail/fixture_link.h"
#include "engine/physics/detail/physics_world.h"

namespace engine {

namespace {

PhysicsWorld& W() {
    return PhysicsWorld::Get();
}

// Shared filter of the queries. A fixture without a link or collider is refused first, which is
// why callers may use LinkOf(f)->collider unchecked after a true result.
bool Accepts(const b2Fixture* f, int layerMask) {
    const FixtureLinkData* link = LinkOf(f);
    if (!link || !link->collider) return false;
    if (f->IsSensor() && !W().queriesHitTriggers) return false;
    return (layerMask & (1 << CurrentLayer(*link))) != 0;
}

class RayCollector final : public b2RayCastCallback {
  public:
    RayCollector(int mask, bool closestOnly) : mask_(mask), closestOnly_(closestOnly) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        // The return value steers Box2D: -1 skips this fixture, the fraction shortens the ray to
        // this hit, and 1 goes on at full length.
        if (!Accepts(f, mask_)) return -1.0f;
        RaycastHit2D hit;
        hit.point = FromB2(point);
        hit.normal = FromB2(normal);
        hit.fraction = fraction;
        hit.collider = LinkOf(f)->collider;
        hit.rigidbody = hit.collider->attachedRigidbody();
        hits.push_back(hit);
        // In closest mode, hits can still hold several entries, since a farther fixture may be
        // reported before a nearer one. Reports at 0.8 and then 0.3 leave both, and Cast picks 0.3
        // after sorting.
        return closestOnly_ ? fraction : 1.0f;
    }
    std::vector<RaycastHit2D> hits;

  private:
    int mask_;
    bool closestOnly_;
};

std::vector<RaycastHit2D> Cast(Vector2 origin, Vector2 direction, float distance, int mask,
                               bool closestOnly) {
    Vector2 dir = direction.normalized();
    // Written as !(distance > 0) so that NaN is refused too. Box2D asserts that a ray has some
    // length.
    if (dir.sqrMagnitude() == 0.0f || !(distance > 0.0f)) return {};
    Vector2 end = origin + dir * distance;
    RayCollector rc(mask, closestOnly);
    W().native().RayCast(&rc, ToB2(origin), ToB2(end));
    // Box2D reports in no particular order; a stable sort keeps equal fractions in report order.
    std::stable_sort(
        rc.hits.begin(), rc.hits.end(),
        [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    // dir has unit length, so the fraction scales straight to metres: 0.3 of a 10 m ray is 3 m.
    for (RaycastHit2D& h : rc.hits)
        h.distance = h.fraction * distance;
    if (closestOnly && rc.hits.size() > 1) rc.hits.resize(1);
    return rc.hits;
}

class AabbCollector final : public b2QueryCallback {
  public:
    bool ReportFixture(b2Fixture* f) override {
        fixtures.push_back(f);
        return true;
    }
    std::vector<b2Fixture*> fixtures;
};

// Coarse search only: Box2D compares against enlarged bounding boxes, so callers must still test
// the real shape. A fixture with several children, such as a chain, can be listed more than once.
std::vector<b2Fixture*> FixturesNear(Vector2 centre, float radius) {
    AabbCollector q;
    b2AABB box;
    box.lowerBound = ToB2(centre - Vector2{radius, radius});
    box.upperBound = ToB2(centre + Vector2{radius, radius});
    W().native().QueryAABB(&q, box);
    return q.fixtures;
}

// Keeps the first occurrence of each collider in report order; the set serves only as a lookup, so
// pointer values do not affect the order.
std::vector<Collider2D*> Unique(std::vector<Collider2D*> v) {
    std::vector<Collider2D*> out;
    std::set<Collider2D*> seen;
    for (Collider2D* c : v)
        if (seen.insert(c).second) out.push_back(c);
    return out;
}

}  // namespace

Vector2 Physics2D::gravity() {
    return FromB2(W().native().GetGravity());
}
void Physics2D::setGravity(Vector2 g) {
    W().native().SetGravity(ToB2(g));
}
bool Physics2D::autoSimulation() {
    return W().autoSimulation;
}
void Physics2D::setAutoSimulation(bool on) {
    W().autoSimulation = on;
}
int Physics2D::velocityIterations() {
    return W().velocityIterations;
}
void Physics2D::setVelocityIterations(int n) {
    // Keeps at least one solver pass per step; zero and negative counts become 1.
    W().velocityIterations = std::max(n, 1);
}
int Physics2D::positionIterations() {
    return W().positionIterations;
}
void Physics2D::setPositionIterations(int n) {
    W().positionIterations = std::max(n, 1);
}
bool Physics2D::queriesHitTriggers() {
    return W().queriesHitTriggers;
}
void Physics2D::setQueriesHitTriggers(bool on) {
    W().queriesHitTriggers = on;
}
bool Physics2D::Simulate(float dt) {
    return W().Simulate(dt);
}
long Physics2D::stepCount() {
    return W().stepCount();
}
Event<float>& Physics2D::beforeStep() {
    return W().beforeStep;
}
Event<float>& Physics2D::afterStep() {
    return W().afterStep;
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The world stores which layers do collide, hence the negation here and in the getter.
    W().SetLayerCollision(layerA, layerB, !ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !W().LayersCollide(layerA, layerB);
}

void Physics2D::IgnoreCollision(const Collider2D* a, const Collider2D* b, bool ignore) {
    if (!a || !b || a == b) return;
    W().SetPairIgnored(a->GetInstanceID(), b->GetInstanceID(), ignore);
    // Contacts that already exist were filtered under the old rule; Refilter flags them for a new
    // check at the next step. One side is enough, because a contact belongs to both fixtures.
    for (b2Fixture* f : a->nativeFixtures())
        f->Refilter();
}
bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    return a && b && W().PairIgnored(a->GetInstanceID(), b->GetInstanceID());
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int mask) {
    auto hits = Cast(origin, direction, distance, mask, true);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int mask) {
    // Hits are per fixture and not merged, so a collider made of several pieces can appear more
    // than once.
    return Cast(origin, direction, distance, mask, false);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 centre, float radius, int mask) {
    b2CircleShape circle;
    circle.m_p = ToB2(centre);
    circle.m_radius = radius;
    // The circle's centre is already in world coordinates, so its own transform is the identity.
    b2Transform identity;
    identity.SetIdentity();
    std::vector<Collider2D*> out;
    for (b2Fixture* f : FixturesNear(centre, radius)) {
        if (!Accepts(f, mask)) continue;
        const b2Shape* shape = f->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            // Removes candidates whose box alone overlaps: for radius 1 at the origin, a square
            // whose nearest corner is (0.9, 0.9) passes the box search but lies about 1.27 away.
            if (b2TestOverlap(&circle, 0, shape, child, identity, f->GetBody()->GetTransform())) {
                out.push_back(LinkOf(f)->collider);
                break;
            }
        }
    }
    return Unique(std::move(out));
}

Collider2D* Physics2D::OverlapCircle(Vector2 centre, float radius, int mask) {
    auto all = OverlapCircleAll(centre, radius, mask);
    // The first collider in Box2D's report order, not necessarily the nearest.
    return all.empty() ? nullptr : all.front();
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int mask) {
    for (b2Fixture* f : FixturesNear(point, 0.001f))
        if (Accepts(f, mask) && f->TestPoint(ToB2(point))) return LinkOf(f)->collider;
    return nullptr;
}

}  // namespace engine
