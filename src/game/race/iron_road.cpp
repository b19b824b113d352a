/*
 * Drops a stretch of rail when the bike enters its trigger, and can put it back. Awake turns the
 * paths into references, Start records where the segments rest, the trigger makes the bodies
 * dynamic, and ResetObj restores the recorded pose. _localVector runs parallel to _roadIron, so
 * the two must keep the same order.
 */
#include "game/race/iron_road.h"

#include "bike/bike_physics.h"
#include "engine/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/transform.h"
#include "game/race/hazard_contacts.h"
#include "game/race/level_refs.h"

namespace flipline {

void IronRoad::Awake() {
    for (const std::string& path : roadIronPaths)
        if (engine::Transform* t = ResolveRef(*this, path)) _roadIron.emplace_back(t);
    for (const std::string& path : rigidPaths)
        if (engine::Transform* t = ResolveRef(*this, path))
            if (auto* rb = t->gameObject()->GetComponent<engine::Rigidbody2D>())
                _rigid.emplace_back(rb);
    parentAttached = ResolveRef(*this, parentAttachedPath);
}

void IronRoad::Start() {
    _localVector.clear();
    for (auto& segment : _roadIron) {
        engine::Transform* t = segment.get();
        // A lost segment still gets an entry, a zero one, to keep the indexes in step.
        _localVector.push_back(t ? t->localPosition() : engine::Vector3{});
    }
    if (!_roadIron.empty() && _roadIron[0]) {
        engine::Vector3 first = _roadIron[0]->localEulerAngles();
        if (!(first == engine::Vector3{})) _localRotate = first;
    }
}

void IronRoad::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isActive || !IsBikeCollider(other)) return;
    // Set before anything else, so further bike colliders entering the trigger change nothing
    // until ResetObj.
    isActive = true;
    bike::BikePhysics* bike = BikeOf(other);
    bikePlayer = bike;
    // Nothing here puts the bike back: the respawn replaces it.
    if (bike && attachedPlayer) {
        currentParent = bike->transform()->parent();
        if (engine::Transform* carrier = parentAttached.get()) Carry(*bike, carrier);
    }
    ActiveIronRoad();
}

void IronRoad::ActiveIronRoad() {
    for (auto& body : _rigid)
        if (engine::Rigidbody2D* rb = body.get()) rb->setBodyType(engine::RigidbodyType2D::Dynamic);
}

void IronRoad::ResetObj() {
    for (auto& body : _rigid)
        if (engine::Rigidbody2D* rb = body.get()) {
            // The bodies are held and stopped before the segments move, so the next fall starts
            // from rest.
            rb->setBodyType(engine::RigidbodyType2D::Static);
            rb->setVelocity({});
            rb->setAngularVelocity(0.0f);
        }
    for (size_t i = 0; i < _roadIron.size() && i < _localVector.size(); ++i)
        if (engine::Transform* t = _roadIron[i].get()) {
            t->setLocalPosition(_localVector[i]);
            t->setLocalEulerAngles({});
        }
    // The loop has zeroed the angles; the first segment alone gets its recorded ones back. If it
    // rested at 15 degrees it returns to 15, the others to 0.
    if (!_roadIron.empty() && _roadIron[0]) _roadIron[0]->setLocalEulerAngles(_localRotate);
    isActive = false;
}

}  // namespace flipline
