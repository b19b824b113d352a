#pragma once
// One level of the level grid: its picture and number, three stars lit for the stars earned,
// the lock until it is reached, and its best time when one is known.
#include <functional>
#include <optional>
#include <vector>

#include "engine/object.h"
#include "engine/render/sprite.h"
#include "game/ui/ui_select_base.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace flipline {

class UILevelItem : public UIBaseItem {
  public:
    // Seconds of a level's best finish, when there is one.
    using BestTime = std::function<std::optional<float>(int level)>;

    // Scene data.
    std::vector<engine::Ref<engine::Image>> starList;
    engine::SpritePtr starOn, starOff;
    engine::Color starOnColor = engine::Color::white(), starOffColor = engine::Color::white();
    engine::Ref<engine::Image> thumb;
    engine::Ref<engine::Text> bestText;
    // What holds the best time: shown only with one.
    engine::Ref<engine::GameObject> bestBadge;
    // Where the best time comes from; none shows no time.
    BestTime bestTime;

    void FillData() override;
    void OnSelected() override;
};

}  // namespace flipline
