/*
 * Keeps the rope's layer and its colliders in step, so the two change together. SetRope is the one
 * place that writes the pair; Start, HideObj and ResetZipline go through it, and ridable reads
 * both back. Awake has to resolve the paths first, since without a rope SetRope does nothing.
 */
#include "game/race/zipline_controller.h"

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/transform.h"
#include "game/race/level_refs.h"

namespace flipline {

namespace {

// A path that does not resolve gives null, which the methods below check for before each use.
engine::GameObject* ObjectAt(const engine::Component& from, const std::string& path) {
    engine::Transform* t = ResolveRef(from, path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

void ZiplineController::Awake() {
    _right = ObjectAt(*this, rightPath);
    _left = ObjectAt(*this, leftPath);
    Zipline = ObjectAt(*this, ziplinePath);
}

// Every layer collides with the bike here, so a rope that is not ground must not be solid
// either: its colliders follow its layer.
void ZiplineController::Start() {
    if (engine::GameObject* rope = Zipline.get()) SetRope(rope->layer());
}

void ZiplineController::HideObj() {
    if (engine::GameObject* g = _right.get()) g->SetActive(false);
    if (engine::GameObject* g = _left.get()) g->SetActive(false);
    SetRope(engine::LayerMask::kGround);
}

void ZiplineController::ResetZipline() {
    if (engine::GameObject* g = _right.get()) g->SetActive(true);
    if (engine::GameObject* g = _left.get()) g->SetActive(true);
    SetRope(engine::LayerMask::kDefault);
}

void ZiplineController::SetRope(int layer) {
    engine::GameObject* rope = Zipline.get();
    if (!rope) return;
    rope->setLayer(layer);
    for (engine::Collider2D* c : rope->GetComponentsInChildren<engine::Collider2D>(true))
        c->setEnabled(layer == engine::LayerMask::kGround);
}

// One disabled collider is enough to refuse, since the bike could drop through that part of the
// rope.
bool ZiplineController::ridable() const {
    engine::GameObject* rope = Zipline.get();
    if (!rope || rope->layer() != engine::LayerMask::kGround) return false;
    for (engine::Collider2D* c : rope->GetComponentsInChildren<engine::Collider2D>(true))
        if (!c->enabled()) return false;
    return true;
}

// True tells the sender the event was taken; other names are left for other receivers.
bool ZiplineController::OnClipEvent(const std::string& function) {
    if (function != "HideObj") return false;
    HideObj();
    return true;
}

}  // namespace flipline
