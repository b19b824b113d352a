/*
 * Applies colours to sprites, materials and mesh renderers. The mesh forms pass the renderer's
 * material on to the material overloads, and DOColor repeats that write from a tween.
 */
#include "game/core/color_extend_renderers.h"

#include "engine/game_object.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/sprite_renderer.h"

namespace flipline::ColorExtend {

using engine::Color;

Color GetColor(const engine::SpriteRenderer* r) {
    return r ? r->color : Color::white();
}

Color SetColor(engine::SpriteRenderer* r, Color c) {
    if (r) r->color = c;
    return c;
}

Color SetAlpha(engine::SpriteRenderer* r, float alpha) {
    return SetColor(r, GetColor(r).WithAlpha(alpha));
}

Color GetColor(const engine::Material* m) {
    return m ? m->color : Color::white();
}

Color SetColor(engine::Material* m, Color c) {
    if (m) m->color = c;
    return c;
}

Color SetAlpha(engine::Material* m, float alpha) {
    return SetColor(m, GetColor(m).WithAlpha(alpha));
}

Color SetColor(engine::MeshRenderer* r, Color c) {
    // A null renderer becomes a null material, which the material overload skips while still
    // returning c.
    return SetColor(r ? r->sharedMaterial().get() : nullptr, c);
}

Color SetAlpha(engine::MeshRenderer* r, float alpha) {
    if (!r) return Color::white();
    r->material();  // the renderer's own copy; the shared material is that copy from now on
    return SetAlpha(r->sharedMaterial().get(), alpha);
}

Color DOColor(engine::MeshRenderer* r, const engine::Gradient& gradient, float duration, float from,
              float to, engine::TweenRef* tween) {
    Color start = gradient.Evaluate(from);
    if (!r) return start;
    SetColor(r, start);
    // The tween's setter runs after this call has returned, so it holds a Ref and tests it at each
    // step instead of using the raw pointer.
    engine::Ref<engine::MeshRenderer> ref(r);
    // Shared between the two lambdas: the setter stores the current position here and the getter
    // reads it back after this function's locals are gone.
    auto value = std::make_shared<float>(from);
    engine::TweenRef t =
        engine::DOTween::To<float>([value] { return *value; },
                                   [value, ref, gradient](float v) {
                                       *value = v;
                                       if (ref) SetColor(ref.get(), gradient.Evaluate(v));
                                   },
                                   to, duration);
    t.SetTarget(r).SetLink(r->gameObject());
    if (tween) *tween = t;
    return start;
}

}  // namespace flipline::ColorExtend
