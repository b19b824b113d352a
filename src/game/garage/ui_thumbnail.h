#pragma once
// A tappable thumbnail in a garage strip: a background that changes while it is chosen, the
// item's picture, a lock mark and a highlight.
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/sprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace flipline {

class UIThumbnail : public engine::Behaviour {
  public:
    // Scene data.
    engine::Ref<engine::Image> backGround, thumb;
    engine::SpritePtr chooseSprite, normalSprite;
    engine::Ref<engine::GameObject> lockedObject, chooseObject;
    engine::Ref<engine::Button> m_button;

    void Active();
    void DeActive();

  protected:
    // The picture by name and the unchosen background.
    void ShowPicture(const std::string& picture);
    void ShowLock(bool locked);
};

}  // namespace flipline
