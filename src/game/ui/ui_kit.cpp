/*
 * Builds the interface elements that the panels are put together from. Node makes an anchored
 * element, Box and Fill are its two common cases, and AddImage and AddText put a picture or words
 * on one. The buttons and the titled card are composed from these, so a change to a basic maker
 * reaches them too. Pictures are looked up by name in the art library first, then among the shapes
 * painted here, which are cached for the run.
 */
#include "game/ui/ui_kit.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/ui/ui.h"
#include "game/art/art_library.h"
#include "game/ui/localized_text.h"

namespace flipline::ui_kit {

namespace {

using engine::Color;
using engine::ShapeStyle;
using engine::SpritePainter;
using engine::SpritePtr;

// Fills from `top` to `bottom`. The shadow's blur and offset are set even without a shadow, so
// `shadow` is the one switch for it.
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

// The panels' own shapes, for what the art library does not paint.
const std::map<std::string, std::function<SpritePtr()>>& Painters() {
    // Built at the first call and then shared. The entries are functions, so a shape is painted
    // when Picture first needs it and not when the table is made.
    static const std::map<std::string, std::function<SpritePtr()>> painters = {
        // A pill: a rounded rectangle just short of round ends, so its middle can stretch.
        {"chip_dark",
         [] {
             // With a height of 96 and corners of 46, the ends keep 96 - 2 * 46 = 4 units of
             // straight edge.
             return SpritePainter::RoundedRect(
                 140, 96, 46,
                 Gradient(Color(0, 0, 0, 0.55f), Color(0, 0, 0, 0.7f), 3, Color(1, 1, 1, 0.2f)));
         }},
        {"button_round",
         [] {
             return SpritePainter::Circle(120, Gradient(palette::kPanelLight, palette::kPanel, 4,
                                                        Color(1, 1, 1, 0.3f), true));
         }},
        // White, so the toast's colour tints it.
        {"toast_bar",
         [] {
             return SpritePainter::RoundedRect(
                 120, 120, 40,
                 Gradient(Color::white(), Color(0.8f, 0.8f, 0.8f), 4, Color(1, 1, 1, 0.55f), true));
         }},
        // White, so the image colour tints it; a filled image shows part of it.
        {"spinner",
         [] { return SpritePainter::Ring(160, 20, Gradient(Color::white(), Hex(0xD8E2F0))); }},
    };
    return painters;
}

// Kept as a service of the current Runtime, not as a static, so the sprites belong to that run
// while the table of painters outlives it.
struct PictureCache {
    std::map<std::string, SpritePtr> sprites;
};

}  // namespace

// The art library wins when it knows a name that is also in the table of painters. An unknown name
// gives null and is not cached, so the warning is repeated at each request.
SpritePtr Picture(const std::string& name) {
    ArtLibrary& art = ArtLibrary::Current();
    if (art.Knows(name)) return art.Get(name);
    auto& cache = engine::Runtime::Current().Service<PictureCache>().sprites;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto painter = Painters().find(name);
    if (painter == Painters().end()) {
        engine::Debug::LogWarning("[UI] no picture named " + name);
        return nullptr;
    }
    return cache[name] = painter->second();
}

// The cast holds because the object is created with a RectTransform as its transform. When both
// anchors are the same point, `size` is the element's own size; when they are apart, it is added
// to the span between them, so negative values make the element smaller than that span.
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

// A negative `insetMax.x` means "same as `inset`", and x alone is tested. The button label's {12,
// 8} thus leaves 12 at the left and right and 8 at the top and bottom.
engine::RectTransform* Fill(const std::string& name, engine::Transform* parent,
                            engine::Vector2 inset, engine::Vector2 insetMax) {
    auto* rt = Node(name, parent, {0, 0}, {1, 1}, {}, {});
    rt->StretchToParent(inset, insetMax.x < 0 ? inset : insetMax);
    return rt;
}

engine::Image* AddImage(engine::RectTransform* rt, const std::string& picture, engine::Color tint,
                        bool sliceable) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    // An empty name skips the lookup and its warning, leaving an image without a sprite that shows
    // just the tint.
    SpritePtr sprite = picture.empty() ? nullptr : Picture(picture);
    image->setSprite(sprite);
    image->setColor(tint);
    // A border on one side is enough for slicing. Without borders the image keeps its default
    // type.
    bool sliced = sliceable && sprite &&
                  (sprite->border.x > 0 || sprite->border.y > 0 || sprite->border.z > 0 ||
                   sprite->border.w > 0);
    if (sliced) image->setType(engine::Image::Type::Sliced);
    return image;
}

engine::Text* AddText(engine::RectTransform* rt, const std::string& text, int size,
                      engine::TextAnchor align, bool bold, engine::Color color) {
    auto* t = rt->gameObject()->AddComponent<engine::Text>();
    // Words are keys of the strings files; digits and signs are shown as they are.
    if (HasLetters(text))
        Localize(t, text);
    else
        t->setText(text);
    t->setFontSize(size);
    // Longer words in other languages shrink the text to fit its box: a larger text down to
    // the caption size, a caption down to the smallest size.
    t->setResizeTextForBestFit(true);
    t->setResizeTextMaxSize(size);
    // The division is in whole numbers: 96 may shrink to 57 and 56 to 33, while 42 would give 25
    // and is held at 28. A caption of 28 may go down to 22, and a size already below 22 stays as
    // it is.
    t->setResizeTextMinSize(size <= kCaptionSize ? std::min(size, kSmallestSize)
                                                 : std::max(kCaptionSize, size * 3 / 5));
    t->setAlignment(align);
    t->setColor(color);
    if (bold) t->setFontStyle(engine::FontStyle::Bold);
    // Words take no taps, so a tap on a label reaches the button underneath.
    t->setRaycastTarget(false);
    auto* shadow = rt->gameObject()->AddComponent<engine::Shadow>();
    shadow->setEffectColor(Color(0, 0, 0, 0.5f));
    shadow->setEffectDistance({2.0f, -3.0f});
    return t;
}

// The image and the button sit on the same object, so the whole picture is the area to press. With
// an empty label no text child is made.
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

engine::Button* RoundButton(engine::Transform* parent, const std::string& name,
                            const std::string& icon, engine::Vector2 anchor,
                            engine::Vector2 position, float size) {
    // One point serves as both anchors, so the button keeps its size on any canvas and only its
    // place follows the parent.
    engine::RectTransform* rt = Node(name, parent, anchor, anchor, position, {size, size});
    // Drawn whole: sliced wider than its picture the circle turns into a pill.
    AddImage(rt, "button_round", engine::Color::white(), false);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    AddImage(Box("Icon", rt, {}, {size * 0.58f, size * 0.58f}), icon)->setRaycastTarget(false);
    return button;
}

// Lays out the icon at the left, the label in the room that remains and the caption along the top.
// `icon` and `caption` in the result stay null when their strings are empty, so callers must check
// them before use.
BigButton MakeBigButton(engine::Transform* parent, const std::string& name,
                        const std::string& picture, const std::string& icon,
                        const std::string& label, const std::string& caption,
                        engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 position,
                        engine::Vector2 size) {
    BigButton b;
    b.rect = Node(name, parent, anchor, anchor, position, size, pivot);
    AddImage(b.rect, picture);
    b.button = b.rect->gameObject()->AddComponent<engine::Button>();
    // A height of 160 gives an icon of 89.6; the cap of 110 takes over at a height of about 196.
    float iconSize = std::min(size.y * 0.56f, 110.0f);
    // The icon's width plus a gap of 22 on both sides, so at 89.6 the label starts at 133.6.
    float left = iconSize + 44.0f;
    if (!icon.empty()) {
        b.icon = AddImage(Node("Icon", b.rect, {0, 0.5f}, {0, 0.5f}, {22 + iconSize * 0.5f, 0},
                               {iconSize, iconSize}),
                          icon);
        b.icon->setRaycastTarget(false);
    } else {
        left = 24.0f;
    }
    float captionHeight = caption.empty() ? 0.0f : size.y * 0.32f;
    // The offset and the reduced width together put the label's left edge at `left` and its right
    // edge 24 short of the button's. A caption takes its height plus some margin from the label
    // and moves it down.
    b.label = AddText(
        Node("Label", b.rect, {0, 0}, {1, 1}, {left * 0.5f - 12, -captionHeight * 0.4f},
             {-left - 24, -captionHeight - 16}),
        label, size.y > 150 ? kHeadingSize : kBodySize, engine::TextAnchor::MiddleCenter, true);
    // Must follow AddText, which sets its own limits: a heading of 56 could shrink to 33 there,
    // and here it may go down to 28.
    b.label->setResizeTextForBestFit(true);
    b.label->setResizeTextMinSize(kCaptionSize);
    b.label->setResizeTextMaxSize(size.y > 150 ? kHeadingSize : kBodySize);
    if (!caption.empty())
        b.caption =
            AddText(Node("Caption", b.rect, {0, 1}, {1, 1}, {left * 0.5f - 12, -10},
                         {-left - 24, captionHeight}, {0.5f, 1}),
                    caption, kCaptionSize, engine::TextAnchor::MiddleCenter, true, palette::kGold);
    return b;
}

TitledCard AddDimmedCard(engine::RectTransform* panel, engine::Vector2 position,
                         engine::Vector2 size, float headerWidth, const std::string& title,
                         engine::Color titleColor) {
    // Made before the card so that it is drawn behind it.
    AddImage(Fill("Dim", panel), "", Color(0, 0, 0, 0.6f));
    TitledCard made;
    made.card = Box("Card", panel, position, size);
    AddImage(made.card, "panel_dark");
    // Hung by its top edge 50 above the card's, so of its height of 150 the lower 100 overlaps the
    // card.
    made.header =
        Node("Header", made.card, {0.5f, 1}, {0.5f, 1}, {0, 50}, {headerWidth, 150}, {0.5f, 1});
    AddImage(made.header, "panel_header");
    made.title = AddText(Fill("Title", made.header, {30, 10}), title, kTitleSize,
                         engine::TextAnchor::MiddleCenter, true, titleColor);
    return made;
}

}  // namespace flipline::ui_kit
