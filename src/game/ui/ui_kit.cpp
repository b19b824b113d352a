#include "game/ui/ui_kit.h"

#include <functional>
#include <map>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/texture.h"
#include "engine/runtime.h"
#include "engine/ui/ui.h"

namespace flipline::ui_kit {

namespace {

using engine::Color;
using engine::ShapeStyle;
using engine::SpritePainter;
using engine::SpritePtr;

ShapeStyle Gradient(Color top, Color bottom, float border = 0.0f,
                    Color borderColor = Color(1, 1, 1, 0.3f), bool shadow = false) {
    ShapeStyle s;
    s.fill = top;
    s.fillBottom = bottom;
    s.borderWidth = border;
    s.borderColor = borderColor;
    s.shadow = shadow;
    s.shadowBlur = 8.0f;
    s.shadowOffset = {0.0f, -5.0f};
    return s;
}

Color Hex(uint32_t v) {
    return Color::FromHex(v);
}

SpritePtr Button(uint32_t top, uint32_t bottom) {
    return SpritePainter::RoundedRect(
        120, 120, 36, Gradient(Hex(top), Hex(bottom), 4, Color(1, 1, 1, 0.35f), true));
}

// A full-screen sky: a vertical gradient with no edge of its own, to be stretched.
SpritePtr Backdrop(uint32_t top, uint32_t bottom) {
    constexpr int kWidth = 4, kHeight = 256;
    auto texture = engine::Texture::Create(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        float t = float(y) / float(kHeight - 1);
        t = t * t * (3.0f - 2.0f * t);
        Color c = Color::Lerp(Hex(top), Hex(bottom), t);
        for (int x = 0; x < kWidth; ++x)
            texture->SetPixel(x, y, c);
    }
    return engine::Sprite::FromTexture(texture, "backdrop");
}

// Painted stand-ins for every picture the panels use.
const std::map<std::string, std::function<SpritePtr()>>& Painters() {
    static const std::map<std::string, std::function<SpritePtr()>> painters = {
        {"panel_dark",
         [] {
             return SpritePainter::RoundedRect(
                 120, 120, 36,
                 Gradient(palette::kPanelLight, palette::kPanel, 4, Color(1, 1, 1, 0.18f), true));
         }},
        // Pills are rounded rectangles just short of round ends, so their middle can stretch.
        {"chip_dark",
         [] {
             return SpritePainter::RoundedRect(
                 140, 96, 46,
                 Gradient(Color(0, 0, 0, 0.55f), Color(0, 0, 0, 0.7f), 3, Color(1, 1, 1, 0.2f)));
         }},
        {"button_green", [] { return Button(0x4CD964, 0x22943A); }},
        {"button_orange", [] { return Button(0xFFA33A, 0xE0671A); }},
        {"button_blue", [] { return Button(0x4AA8FF, 0x2367C9); }},
        {"button_round",
         [] {
             return SpritePainter::Circle(120, Gradient(palette::kPanelLight, palette::kPanel, 4,
                                                        Color(1, 1, 1, 0.3f), true));
         }},
        // White, so the toast's colour tints it.
        {"toast_bg",
         [] {
             return SpritePainter::RoundedRect(
                 120, 120, 44, Gradient(Color::white(), Color(0.82f, 0.82f, 0.82f), 0, {}, true));
         }},
        {"icon_gold",
         [] {
             return SpritePainter::Circle(96,
                                          Gradient(Hex(0xFFE27A), Hex(0xF0A91C), 8, Hex(0xB87708)));
         }},
        {"icon_diamond",
         [] {
             return SpritePainter::RegularPolygon(
                 96, 4, 0, Gradient(Hex(0xB5F0FF), Hex(0x2AA4E0), 6, Hex(0x1670A8)));
         }},
        {"icon_star",
         [] {
             return SpritePainter::Star(96, 5, 0.48f, 0,
                                        Gradient(Hex(0xFFE27A), Hex(0xF5A623), 5, Hex(0xB87708)));
         }},
        {"icon_gear",
         [] {
             return SpritePainter::Star(96, 9, 0.78f, 0,
                                        Gradient(Hex(0xE6ECF5), Hex(0x9AA7BA), 4, Hex(0x5A6678)));
         }},
        {"icon_wheel",
         [] {
             ShapeStyle s = Gradient(Hex(0xFF6B5A), Hex(0xD93A2B));
             return SpritePainter::Ring(96, 22, s);
         }},
        {"icon_gift",
         [] {
             return SpritePainter::RoundedRect(
                 96, 96, 18, Gradient(Hex(0xFF6FA8), Hex(0xD6336C), 6, Hex(0xFFE27A)));
         }},
        {"spinner",
         [] { return SpritePainter::Ring(160, 20, Gradient(Color::white(), Hex(0xD8E2F0))); }},
        {"bar_bg",
         [] {
             return SpritePainter::RoundedRect(
                 96, 48, 22,
                 Gradient(Color(0, 0, 0, 0.6f), Color(0, 0, 0, 0.75f), 3, Color(1, 1, 1, 0.25f)));
         }},
        {"logo_emblem",
         [] {
             return SpritePainter::Circle(
                 360, Gradient(Hex(0xFFB347), Hex(0xE4421F), 14, Color::white(), true));
         }},
        {"logo_star",
         [] {
             return SpritePainter::Star(220, 5, 0.45f, 0, Gradient(Color::white(), Hex(0xFFE9C7)));
         }},
        {"splash_bg", [] { return Backdrop(0x24385B, 0x0B1020); }},
        {"loading_bg_1", [] { return Backdrop(0xFFA552, 0x6B2D6E); }},  // sunset
        {"loading_bg_2", [] { return Backdrop(0xF7D08A, 0xB4582F); }},  // desert
        {"loading_bg_3", [] { return Backdrop(0x8ED38B, 0x1F5B33); }},  // forest
        {"loading_bg_4", [] { return Backdrop(0x34487E, 0x0A0E1E); }},  // night
        {"loading_bg_5", [] { return Backdrop(0xA8DDF7, 0x2E6DA6); }},  // ice
        {"hill",
         [] {
             return SpritePainter::Circle(256,
                                          Gradient(Color(0, 0, 0, 0.28f), Color(0, 0, 0, 0.5f)));
         }},
        {"glow",
         [] {
             return SpritePainter::Circle(
                 256, Gradient(Color(1, 1, 0.85f, 0.55f), Color(1, 0.9f, 0.6f, 0.35f)));
         }},
    };
    return painters;
}

struct PictureCache {
    std::map<std::string, SpritePtr> sprites;
};

}  // namespace

SpritePtr Picture(const std::string& name) {
    auto& cache = engine::Runtime::Current().Service<PictureCache>().sprites;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto painter = Painters().find(name);
    if (painter == Painters().end()) {
        engine::Debug::LogWarning("[UI] no picture named " + name);
        return nullptr;
    }
    return cache[name] = painter->second();
}

engine::RectTransform* Node(const std::string& name, engine::Transform* parent,
                            engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                            engine::Vector2 position, engine::Vector2 size, engine::Vector2 pivot) {
    auto* rt = static_cast<engine::RectTransform*>(
        engine::GameObject::CreateWith<engine::RectTransform>(name, parent)->transform());
    rt->SetAnchors(anchorMin, anchorMax);
    rt->setPivot(pivot);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(position);
    return rt;
}

engine::RectTransform* Box(const std::string& name, engine::Transform* parent,
                           engine::Vector2 position, engine::Vector2 size) {
    return Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

engine::RectTransform* Fill(const std::string& name, engine::Transform* parent,
                            engine::Vector2 inset, engine::Vector2 insetMax) {
    auto* rt = Node(name, parent, {0, 0}, {1, 1}, {}, {});
    rt->StretchToParent(inset, insetMax.x < 0 ? inset : insetMax);
    return rt;
}

engine::Image* AddImage(engine::RectTransform* rt, const std::string& picture, engine::Color tint,
                        bool sliceable) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    SpritePtr sprite = picture.empty() ? nullptr : Picture(picture);
    image->setSprite(sprite);
    image->setColor(tint);
    bool sliced = sliceable && sprite &&
                  (sprite->border.x > 0 || sprite->border.y > 0 || sprite->border.z > 0 ||
                   sprite->border.w > 0);
    if (sliced) image->setType(engine::Image::Type::Sliced);
    return image;
}

engine::Text* AddText(engine::RectTransform* rt, const std::string& text, int size,
                      engine::TextAnchor align, bool bold, engine::Color color) {
    auto* t = rt->gameObject()->AddComponent<engine::Text>();
    t->setText(text);
    t->setFontSize(size);
    t->setAlignment(align);
    t->setColor(color);
    if (bold) t->setFontStyle(engine::FontStyle::Bold);
    t->setRaycastTarget(false);
    auto* shadow = rt->gameObject()->AddComponent<engine::Shadow>();
    shadow->setEffectColor(Color(0, 0, 0, 0.5f));
    shadow->setEffectDistance({2.0f, -3.0f});
    return t;
}

engine::Button* AddButton(engine::Transform* parent, const std::string& name,
                          const std::string& label, const std::string& picture,
                          engine::Vector2 position, engine::Vector2 size) {
    engine::RectTransform* rt = Box(name, parent, position, size);
    AddImage(rt, picture);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    if (!label.empty())
        AddText(Fill("Label", rt, {12, 8}), label, kBodySize, engine::TextAnchor::MiddleCenter,
                true);
    return button;
}

}  // namespace flipline::ui_kit
