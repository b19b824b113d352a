#include "game/ui/icon_label.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/ui/ui_kit.h"

namespace flipline {

namespace {

// Room kept clear at either end of the button.
constexpr float kEndMargin = 20.0f;

}  // namespace

float IconLabel::labelWidth() const {
    if (!label) return 0.0f;
    float box = label->rectTransform()->rect().width;
    return std::min(label->Fit().needed.x, box);
}

float IconLabel::iconLeft() const {
    return icon ? icon->anchoredPosition().x - icon->rect().width * 0.5f : 0.0f;
}

float IconLabel::labelLeft() const {
    if (!label) return 0.0f;
    return label->rectTransform()->anchoredPosition().x - labelWidth() * 0.5f;
}

float IconLabel::labelRight() const {
    if (!label) return 0.0f;
    return label->rectTransform()->anchoredPosition().x + labelWidth() * 0.5f;
}

void IconLabel::Place() {
    if (!icon || !label) return;
    // The words are centred in their box, which stands right of the button's centre by half
    // the glyph and the gap; the glyph then sits one gap left of where the words begin.
    float glyph = icon->rect().width;
    float x = labelLeft() - kGap - glyph * 0.5f;
    if (icon->anchoredPosition().x != x) icon->setAnchoredPosition({x, icon->anchoredPosition().y});
}

engine::Button* AddIconButton(engine::Transform* parent, const std::string& name,
                              const std::string& picture, const std::string& icon,
                              const std::string& text, engine::Vector2 at, engine::Vector2 size,
                              int textSize, engine::Text** label) {
    using namespace ui_kit;
    engine::Button* button = AddButton(parent, name, "", picture, at, size);
    auto* rt = static_cast<engine::RectTransform*>(button->transform());
    float glyph = size.y * 0.5f;
    auto* layout = rt->gameObject()->AddComponent<IconLabel>();
    layout->icon = Box("Icon", rt, {0, 4}, {glyph, glyph});
    AddImage(layout->icon, icon)->setRaycastTarget(false);
    float box = size.x - 2.0f * kEndMargin - glyph - IconLabel::kGap;
    layout->label =
        AddText(Box("Label", rt, {(glyph + IconLabel::kGap) * 0.5f, 4}, {box, size.y - 16}), text,
                textSize, engine::TextAnchor::MiddleCenter, true);
    layout->Place();
    if (label) *label = layout->label;
    return button;
}

}  // namespace flipline
