/*
 * Reads and writes a UI graphic's colour through its accessors; SetAlpha chains the getter and
 * setter, so with no graphic it returns white at the requested alpha.
 */
#include "game/core/color_extend_components.h"

#include "engine/ui/graphic.h"

namespace flipline::ColorExtend {

engine::Color GetColor(const engine::Graphic* graphic) {
    return graphic ? graphic->color() : engine::Color::white();
}

engine::Color SetColor(engine::Graphic* graphic, engine::Color color) {
    if (graphic) graphic->setColor(color);
    return color;
}

engine::Color SetAlpha(engine::Graphic* graphic, float alpha) {
    engine::Color c = GetColor(graphic);
    c.a = alpha;
    return SetColor(graphic, c);
}

}  // namespace flipline::ColorExtend
