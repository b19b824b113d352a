#pragma once
// A button face of a glyph beside a label, the two centred together on the button however
// long the label is in the player's language. The label keeps a fixed box (so a long
// translation shrinks to fit it); the glyph moves to stand just left of the words.
#include <string>

#include "engine/component.h"
#include "engine/math/vector2.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace flipline {

class IconLabel : public engine::Behaviour {
  public:
    static constexpr float kGap = 14.0f;

    engine::RectTransform* icon = nullptr;
    engine::Text* label = nullptr;

    // Where the glyph and the words stand now, from the button's centre (canvas units).
    float iconLeft() const;
    float labelLeft() const;
    float labelRight() const;

    // Places the glyph for the label as it reads now.
    void Place();

  protected:
    void LateUpdate() override { Place(); }

  private:
    float labelWidth() const;
};

// A push button of `picture` with the glyph `icon` (its height `size.y * 0.5`) and the label
// `text` (a strings key) at `textSize`, centred together.
engine::Button* AddIconButton(engine::Transform* parent, const std::string& name,
                              const std::string& picture, const std::string& icon,
                              const std::string& text, engine::Vector2 at, engine::Vector2 size,
                              int textSize, engine::Text** label = nullptr);

}  // namespace flipline
