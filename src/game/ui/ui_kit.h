#pragma once
// The house style of the game's panels and small makers for their elements, shared by the
// panel builders. Sizes are canvas units of the 1920 x 1080 reference canvas.
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_types.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace flipline::ui_kit {

inline constexpr engine::Vector2 kReferenceResolution{1920.0f, 1080.0f};

namespace palette {
inline constexpr engine::Color kPanel = engine::Color::FromHex(0x1C2636);
inline constexpr engine::Color kPanelLight = engine::Color::FromHex(0x2C3A52);
inline constexpr engine::Color kAccent = engine::Color::FromHex(0xFF8A1F);
inline constexpr engine::Color kGold = engine::Color::FromHex(0xFFC83D);
inline constexpr engine::Color kDiamond = engine::Color::FromHex(0x4FD2FF);
inline constexpr engine::Color kText = engine::Color::FromHex(0xFFFFFF);
inline constexpr engine::Color kMuted = engine::Color::FromHex(0xB9C5D8);
inline constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.55f};
}  // namespace palette

// Font sizes that stay readable on a phone held in landscape.
inline constexpr int kTitleSize = 96;
inline constexpr int kHeadingSize = 56;
inline constexpr int kBodySize = 42;
inline constexpr int kCaptionSize = 28;
// What a caption may shrink to when a translation is long for its box.
inline constexpr int kSmallestSize = 22;

// A picture by name ("panel_dark", "icon_gold", "loading_bg_3", ...) from the art library,
// or one of the few shapes only the panels use ("chip_dark", "button_round", "toast_bar",
// "spinner").
// Made once per run.
engine::SpritePtr Picture(const std::string& name);

// An element placed by anchors, pivot, position and size.
engine::RectTransform* Node(const std::string& name, engine::Transform* parent,
                            engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                            engine::Vector2 position, engine::Vector2 size,
                            engine::Vector2 pivot = {0.5f, 0.5f});
// A centre-anchored element of a fixed size.
engine::RectTransform* Box(const std::string& name, engine::Transform* parent,
                           engine::Vector2 position, engine::Vector2 size);
// An element that fills its parent, `inset` in from the left/bottom edges and `insetMax`
// (the same unless given) in from the right/top edges.
engine::RectTransform* Fill(const std::string& name, engine::Transform* parent,
                            engine::Vector2 inset = {}, engine::Vector2 insetMax = {-1, -1});

// A picture on the element: sliced when the picture has borders (unless told not to, for
// shapes drawn whole at any size).
engine::Image* AddImage(engine::RectTransform* rt, const std::string& picture,
                        engine::Color tint = engine::Color::white(), bool sliceable = true);
// A text that fills its element, with a soft shadow for contrast on pictures. A `text` with
// letters is a key of the strings files, shown in the player's language (localized_text.h).
engine::Text* AddText(engine::RectTransform* rt, const std::string& text, int size,
                      engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                      bool bold = false, engine::Color color = palette::kText);
// A labelled push button with the given picture.
engine::Button* AddButton(engine::Transform* parent, const std::string& name,
                          const std::string& label, const std::string& picture,
                          engine::Vector2 position, engine::Vector2 size);

// A round button with a white icon, anchored at `anchor`.
engine::Button* RoundButton(engine::Transform* parent, const std::string& name,
                            const std::string& icon, engine::Vector2 anchor,
                            engine::Vector2 position, float size = 140.0f);

// A big button: picture, an icon at the left, a label and an optional caption above it.
struct BigButton {
    engine::Button* button = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* label = nullptr;
    engine::Text* caption = nullptr;
};
BigButton MakeBigButton(engine::Transform* parent, const std::string& name,
                        const std::string& picture, const std::string& icon,
                        const std::string& label, const std::string& caption,
                        engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 position,
                        engine::Vector2 size);

// The card of a result or options screen over `panel`: a dim layer that catches every tap
// meant for what is behind, the dark card ("Card") centred at `position`, and its header plate
// `headerWidth` wide with a title in `titleColor`.
struct TitledCard {
    engine::RectTransform* card = nullptr;
    engine::RectTransform* header = nullptr;
    engine::Text* title = nullptr;
};
TitledCard AddDimmedCard(engine::RectTransform* panel, engine::Vector2 position,
                         engine::Vector2 size, float headerWidth, const std::string& title,
                         engine::Color titleColor = palette::kGold);

}  // namespace flipline::ui_kit
