/*
 * Plays a stick's scripted motion with tweens and hands its body to the physics by making it
 * dynamic. ScriptMove looks up the motion for the type, starts the turn and move, and lets go at
 * once or when the move completes. OnReStartObj undoes this from the pose that Start saved, so it
 * must run after Start.
 */
#include "game/race/controller_stick_lv19.h"

#include "engine/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/transform.h"
#include "engine/tween/transform_tweens.h"
#include "game/race/level_refs.h"

namespace flipline {

namespace {

using Motion = ControllerSticklv19::Motion;
using Release = ControllerSticklv19::Release;

// One flash over the whole time: a single sweep that ends on the end value (two flashes would
// come back to the start).
constexpr float kSingleFlash = 1.0f;

engine::TweenRef Scripted(engine::TweenRef t) {
    // Fixed steps, like the physics the stick falls into, so a replay sees the same fall.
    return t.SetEase(engine::Ease::Flash, kSingleFlash).SetUpdate(engine::TweenUpdate::Fixed);
}

}  // namespace

Motion ControllerSticklv19::MotionOf(Obj type) {
    Motion m;
    switch (type) {
        case Obj::Lv19:
            m.turns = true;
            m.toEuler = {0.0f, 0.0f, -33.0f};
            m.turnSeconds = 1.0f;
            m.moves = true;
            m.toPosition = {124.65f, -5.777f, 0.0f};
            m.moveSeconds = 1.0f;
            m.release = Release::AfterMove;
            break;
        case Obj::Lv18:
            // There is no tween here: ScriptMove goes straight to LetGo, and the body falls from
            // where it stands.
            m.release = Release::AtOnce;
            break;
        case Obj::Lv16:
            m.turns = true;
            m.toEuler = {0.0f, 0.0f, -37.0f};
            m.turnSeconds = 1.0f;
            // The body is let go as soon as the turn has been started, so the one-second turn and
            // the physics run together.
            m.release = Release::AtOnce;
            break;
        case Obj::Lv15:
            m.moves = true;
            m.toPosition = {226.0f, 8.25f, 0.0f};
            m.moveSeconds = 0.5f;
            m.release = Release::AfterMove;
            break;
        case Obj::None:
            break;
    }
    return m;
}

void ControllerSticklv19::Awake() {
    // When the path resolves, that object's body is taken even if it has none; the body on this
    // object is used only when the path does not resolve.
    if (engine::Transform* t = ResolveRef(*this, rigidPath))
        _rigid = t->gameObject()->GetComponent<engine::Rigidbody2D>();
    else
        _rigid = GetComponent<engine::Rigidbody2D>();
}

void ControllerSticklv19::Start() {
    // The saved pose is local, while the motions aim at world values, so a reset has to write it
    // back through the local setters.
    _postision = transform()->localPosition();
    _rotate = transform()->localEulerAngles();
}

void ControllerSticklv19::ScriptMove() {
    // Ending the earlier tweens first keeps a second call from leaving two motions pulling on the
    // same transform.
    StopMotion();
    Motion m = MotionOf(_type);
    if (m.turns) turn_ = Scripted(engine::DORotate(transform(), m.toEuler, m.turnSeconds));
    if (m.moves) {
        // The callback holds a ref instead of a bare this and tests it, as the stick may be gone
        // when the move completes.
        engine::Ref<ControllerSticklv19> self(this);
        move_ = Scripted(engine::DOMove(transform(), m.toPosition, m.moveSeconds));
        if (m.release == Release::AfterMove)
            move_.OnComplete([self] {
                if (ControllerSticklv19* s = self.get()) s->LetGo();
            });
    }
    if (m.release == Release::AtOnce) LetGo();
}

void ControllerSticklv19::LetGo() {
    if (engine::Rigidbody2D* rb = _rigid.get()) rb->setBodyType(engine::RigidbodyType2D::Dynamic);
}

void ControllerSticklv19::OnReStartObj() {
    // A motion still running would drag the stick off its place again.
    StopMotion();
    if (engine::Rigidbody2D* rb = _rigid.get()) {
        // Clearing both speeds keeps the last fall from carrying over into the next release.
        rb->setVelocity({});
        rb->setAngularVelocity(0.0f);
        rb->setBodyType(engine::RigidbodyType2D::Static);
    }
    transform()->setLocalPosition(_postision);
    transform()->setLocalEulerAngles(_rotate);
}

void ControllerSticklv19::StopMotion() {
    turn_.Kill();
    move_.Kill();
}

void ControllerSticklv19::OnDestroy() {
    StopMotion();
}

}  // namespace flipline
