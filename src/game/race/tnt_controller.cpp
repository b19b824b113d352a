/*
 * Runs a crate through three states: armed, blown and put back. Awake turns the level file's paths
 * into references, and Start then freezes the pieces and records their local poses, which
 * OnResetAnim later writes back. A trigger entry sets isExploded and goes through Explosion, which
 * frees the pieces and starts the ClearDebris timer. OnResetAnim has to stop that timer before it
 * restores anything. The lists items, originItemsPos and originItemsRot share one index, so they
 * must stay in step.
 */
#include "game/race/tnt_controller.h"

#include "engine/game_object.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/transform.h"
#include "game/audio/sound_fx.h"
#include "game/race/hazard_contacts.h"
#include "game/race/level_refs.h"
#include "game/race/race_waits.h"

namespace flipline {

namespace {

// Every body type change that can stop a body goes through here, so a piece put back after an
// explosion keeps none of its flight or spin.
void SetType(engine::Rigidbody2D& rb, engine::RigidbodyType2D type) {
    rb.setBodyType(type);
    if (type != engine::RigidbodyType2D::Dynamic) {
        // A kinematic body keeps drifting with any speed it had.
        rb.setVelocity({});
        rb.setAngularVelocity(0.0f);
    }
}

}  // namespace

// A path that doesn't resolve leaves its reference empty, and the later steps test for that. A
// path without a rigidbody adds nothing, so items can be shorter than itemPaths and their indices
// need not match.
void TNTController::Awake() {
    if (engine::Transform* t = ResolveRef(*this, particleSystemPath))
        _particleSystem = t->gameObject()->GetComponent<engine::ParticleSystem>();
    for (const std::string& path : itemPaths)
        if (engine::Transform* t = ResolveRef(*this, path))
            if (auto* rb = t->gameObject()->GetComponent<engine::Rigidbody2D>())
                items.emplace_back(rb);
    if (engine::Transform* t = ResolveRef(*this, tntObjectPath)) tntObject = t->gameObject();
    if (engine::Transform* t = ResolveRef(*this, round2DPath))
        _round2D = t->gameObject()->GetComponent<engine::Rigidbody2D>();
}

void TNTController::Start() {
    isExploded = false;
    if (!items.empty()) {
        originItemsPos.clear();
        originItemsRot.clear();
        for (auto& piece : items) {
            engine::Rigidbody2D* rb = piece.get();
            // Kinematic holds the piece in place against gravity until Explosion makes it dynamic.
            if (rb) SetType(*rb, engine::RigidbodyType2D::Kinematic);
            // A missing piece still gets a zero entry; skipping it would shift the poses of the
            // pieces after it.
            originItemsPos.push_back(rb ? rb->transform()->localPosition() : engine::Vector3{});
            originItemsRot.push_back(rb ? rb->transform()->localEulerAngles() : engine::Vector3{});
        }
    }
    if (engine::Rigidbody2D* r = _round2D.get()) SetType(*r, engine::RigidbodyType2D::Static);
}

void TNTController::OnTriggerEnter2D(engine::Collider2D& other) {
    // A bike and its rider can bring several colliders into the trigger; the flag lets just the
    // first one set the crate off.
    if (isExploded || !IsBikeOrRider(other)) return;
    Explosion();
    if (_round2D) ObjReadly();
}

void TNTController::Explosion() {
    isExploded = true;
    if (engine::ParticleSystem* ps = _particleSystem.get()) ps->Play();
    if (engine::GameObject* crate = tntObject.get()) crate->SetActive(false);
    // A crate that lets a body go is heard through that body instead.
    if (!_round2D)
        if (SoundFX* fx = SoundFX::Instance()) fx->Explosion();
    for (auto& piece : items)
        if (engine::Rigidbody2D* rb = piece.get()) {
            SetType(*rb, engine::RigidbodyType2D::Dynamic);
            if (addForce) Push(*rb);
        }
    // Explosion is public and doesn't test isExploded itself, so a second call restarts the full
    // debris time instead of letting the older timer hide the pieces early.
    StopCoroutine(debris_);
    debris_ = StartCoroutine(ClearDebris());
}

// Gives the piece an impulse of size forceAdd along the line from the crate to it. With forceAdd
// 10, a piece 3 to the right and 4 above at the same depth has distance 5 and direction (0.6,
// 0.8), so it gets (6, 8). Depth counts in the distance, so a piece at another z is pushed less in
// the plane.
void TNTController::Push(engine::Rigidbody2D& piece) {
    engine::Vector3 away = piece.transform()->position() - transform()->position();
    float distance = away.magnitude();
    // A piece sitting on the crate's centre has no direction to fly in, and dividing by its
    // distance could give invalid numbers.
    if (distance < kPushMinDistance) return;
    engine::Vector3 dir = away / distance;
    piece.AddForce(engine::Vector2{dir.x, dir.y} * forceAdd, engine::ForceMode2D::Impulse);
}

engine::Routine TNTController::ClearDebris() {
    co_await WaitFixedSeconds(kDebrisSeconds);
    for (auto& piece : items)
        if (engine::Rigidbody2D* rb = piece.get()) {
            SetType(*rb, engine::RigidbodyType2D::Kinematic);
            rb->gameObject()->SetActive(false);
        }
}

void TNTController::ObjReadly() {
    if (engine::Rigidbody2D* r = _round2D.get()) r->setBodyType(engine::RigidbodyType2D::Dynamic);
}

void TNTController::OnResetAnim() {
    // A debris timer still running would hide the pieces just put back.
    StopCoroutine(debris_);
    isExploded = false;
    if (engine::GameObject* crate = tntObject.get()) crate->SetActive(true);
    // The second bound covers a reset that comes before Start has recorded the poses: the lists
    // are empty then and no piece is moved.
    for (size_t i = 0; i < items.size() && i < originItemsPos.size(); ++i) {
        engine::Rigidbody2D* rb = items[i].get();
        if (!rb) continue;
        rb->transform()->setLocalPosition(originItemsPos[i]);
        rb->transform()->setLocalEulerAngles(originItemsRot[i]);
        SetType(*rb, engine::RigidbodyType2D::Kinematic);
        rb->gameObject()->SetActive(true);
    }
    if (engine::Rigidbody2D* r = _round2D.get()) SetType(*r, engine::RigidbodyType2D::Static);
}

}  // namespace flipline
