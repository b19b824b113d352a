/*
 * Builds and caches the mesh of a UI element and animates its tint. mesh() rebuilds only when a
 * size, atlas or content change calls for it, then lets the object's mesh modifiers edit the
 * result. Cross-fades change the renderer's color and leave color_ and the mesh alone. StartFade
 * registers with the UI system, which calls StepFade each frame until it returns false.
 */
#include "engine/ui/graphic.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/font_library.h"
#include "engine/ui/detail/ui_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void UiMesh::AddQuad(Vector2 bl, Vector2 tr, Color c, Vector2 uvBl, Vector2 uvTr) {
    // Top-left, top-right, bottom-right, bottom-left in screen terms: the order the software
    // renderer recognises as a plain rectangle.
    int a = AddVertex({bl.x, tr.y}, c, {uvBl.x, uvTr.y});
    int b = AddVertex(tr, c, uvTr);
    int d = AddVertex({tr.x, bl.y}, c, {uvTr.x, uvBl.y});
    int e = AddVertex(bl, c, uvBl);
    AddTriangle(a, b, d);
    AddTriangle(a, d, e);
}

Graphic::~Graphic() = default;

void Graphic::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
}

Canvas* Graphic::canvas() const {
    auto* c = gameObject() ? gameObject()->GetComponentInParent<Canvas>(true) : nullptr;
    return c ? c->rootCanvas() : nullptr;
}

// A missing canvas or a scale that is not positive gives 1, so the result can be used as a
// divisor.
float Graphic::canvasPixelScale() const {
    Canvas* c = canvas();
    float s = c ? c->scaleFactor() : 1.0f;
    return s > 0.0f ? s : 1.0f;
}

Texture* Graphic::mainTexture() const {
    return detail::FontLibrary::Get().atlas().texture();
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint);
}

void Graphic::OnPopulateMesh(UiMesh& mesh) {
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    // Both corners sample the atlas's white spot, so a plain rectangle shows just its vertex color
    // while using the same texture as glyphs.
    Vector2 white = detail::FontLibrary::Get().atlas().whiteUv();
    mesh.AddQuad(r.min(), r.max(), color_, white, white);
}

const UiMesh& Graphic::mesh() {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect();
    int generation = detail::FontLibrary::Get().atlas().generation();
    if (!dirty_ && r == builtRect_ && generation == builtAtlasGeneration_ && !MeshOutdated())
        return mesh_;
    // Noted before building: glyphs going in may move the atlas, and then it is built again.
    builtRect_ = r;
    builtAtlasGeneration_ = generation;
    // Cleared before building, so a change marked during the build is kept for the next call.
    dirty_ = false;
    OnPopulateMesh(mesh_);
    // Modifiers run in component order, each working on what the previous one left.
    if (gameObject())
        for (auto& c : gameObject()->components())
            if (auto* m = dynamic_cast<IMeshModifier*>(c.get())) {
                auto* b = dynamic_cast<Behaviour*>(c.get());
                if (!b || b->isActiveAndEnabled()) m->ModifyMesh(mesh_);
            }
    return mesh_;
}

void Graphic::OnEnable() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::OnDisable() {
    SetLayoutDirty();
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRGB) {
    StartFade(target, duration, ignoreTimeScale, useAlpha, useRGB);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The white is a placeholder: with useRGB false only the alpha is taken.
    StartFade(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::StartFade(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB) {
    // Starts from the color shown now, so interrupting a running fade causes no jump. Channels
    // left out get the same start and goal and therefore stay put.
    Color now = renderer_.GetColor();
    Color goal{useRGB ? target.r : now.r, useRGB ? target.g : now.g, useRGB ? target.b : now.b,
               useAlpha ? target.a : now.a};
    // Without a duration or an active object there is nothing to step, so the goal is applied at
    // once.
    if (duration <= 0.0f || !gameObject() || !isActiveAndEnabled()) {
        renderer_.SetColor(goal);
        fade_.active = false;
        return;
    }
    if (goal == now) {
        fade_.active = false;
        return;
    }
    fade_ = {now, goal, duration, 0.0f, ignoreTimeScale, useAlpha, useRGB, true};
    detail::UiSystem::Get().StartFade(this);
}

bool Graphic::StepFade(float dt, float unscaledDt) {
    if (!fade_.active) return false;
    fade_.elapsed += fade_.unscaled ? unscaledDt : dt;
    // With a duration of 0.5 s and 0.3 s elapsed, t is 0.6. Clamping makes a long frame end
    // exactly on the goal, and the false returned then takes the graphic off the fading list.
    float t = fade_.duration > 0.0f ? Mathf::Clamp01(fade_.elapsed / fade_.duration) : 1.0f;
    renderer_.SetColor(Color::Lerp(fade_.from, fade_.to, t));
    if (t >= 1.0f) fade_.active = false;
    return fade_.active;
}

}  // namespace engine
