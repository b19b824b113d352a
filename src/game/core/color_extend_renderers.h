#pragma once
// Colour helpers for world renderers and materials: read and write colour and alpha, and run a
// gradient over time. Setters return the colour they wrote; alpha setters keep red, green, blue.
#include "engine/math/color.h"
#include "engine/math/gradient.h"
#include "engine/render/material.h"
#include "engine/tween/tween.h"

namespace engine {
class SpriteRenderer;
class MeshRenderer;
}  // namespace engine

namespace flipline::ColorExtend {

engine::Color GetColor(const engine::SpriteRenderer* r);
engine::Color SetColor(engine::SpriteRenderer* r, engine::Color c);
engine::Color SetAlpha(engine::SpriteRenderer* r, float alpha);

engine::Color GetColor(const engine::Material* m);
engine::Color SetColor(engine::Material* m, engine::Color c);
engine::Color SetAlpha(engine::Material* m, float alpha);

// On the renderer's shared material. SetAlpha first asks for the renderer's own copy, so from
// then on the renderer draws with a material of its own.
engine::Color SetColor(engine::MeshRenderer* r, engine::Color c);
engine::Color SetAlpha(engine::MeshRenderer* r, float alpha);

// Sets the shared material to the gradient's colour at `from` at once, then runs a value from
// `from` to `to` over `duration` seconds, colouring the material at each step. Returns the
// colour at `from`.
engine::Color DOColor(engine::MeshRenderer* r, const engine::Gradient& gradient, float duration,
                      float from, float to, engine::TweenRef* tween = nullptr);

}  // namespace flipline::ColorExtend
