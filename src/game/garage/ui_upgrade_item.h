#pragma once
// One upgrade line's widget: its level marks, its price and button below the maximum, the
// maximum mark at it.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace flipline {

struct UpgradeItem;

class UIUpgradeItem : public engine::Behaviour {
  public:
    // Scene data.
    engine::Ref<engine::Button> m_button;
    // The lit marks, one per level; the first `level` show.
    engine::Ref<engine::GameObject> iconProcess;
    std::vector<engine::Ref<engine::Image>> processSpriteList;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::GameObject> maxIcon, processGroup;

    const UpgradeItem* data = nullptr;

    // Draws the line; a level above the marks shows them all.
    void OnUIChange(const UpgradeItem* item, int price);
};

}  // namespace flipline
