#pragma once
// Internal: the garage screens' building blocks, in the house style of ui_kit.
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "game/ui/ui_kit.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace flipline {

class BikeInfor;
class UIThumbnail;

namespace garage_widgets {

// The shared buttons of the house style (ui_kit.h).
using ui_kit::BigButton;
using ui_kit::MakeBigButton;
using ui_kit::RoundButton;

// The name plate at the top of a selection screen: the item's name and "3 / 8" under it.
struct NamePlate {
    engine::Text* name = nullptr;
    engine::Text* page = nullptr;
};
NamePlate MakeNamePlate(engine::Transform* parent);

// A card of three statistic bars at the bottom left: icon, label, bar and value per row.
struct BarRow {
    const char* icon;
    const char* label;
};
BikeInfor* MakeStatBars(engine::Transform* parent, const BarRow (&rows)[3]);

// A thumbnail cell with its background, picture, lock mark and highlight, on `thumbnail`.
void DressThumbnail(UIThumbnail& thumbnail, engine::RectTransform* cell, float size);

// A dark card with a title plate, anchored at `anchor`.
engine::RectTransform* TitledPanel(engine::Transform* parent, const std::string& name,
                                   const std::string& title, engine::Vector2 anchor,
                                   engine::Vector2 pivot, engine::Vector2 position,
                                   engine::Vector2 size);

}  // namespace garage_widgets
}  // namespace flipline
