#pragma once
// The control-type chooser of the options screen: Prev and Next step between Button and Tilt,
// showing the picture and name of the stored type. The choice goes into the player record and
// is saved with its next save; the race takes rotation from the buttons whenever they exist.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "game/core/enums.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace flipline {

class DataManager;

class ControlManager : public engine::Behaviour {
  public:
    // Scene data.
    std::vector<engine::Ref<engine::GameObject>> listOptision;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Button> btnPrev;
    engine::Ref<engine::Text> description;
    // The record to keep the type in; the data manager's when unset.
    DataManager* dataManager = nullptr;

    ControlType controlType() const;
    void setControlType(ControlType type);
    void NextFunc();
    void PreFunc();

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    void Show(ControlType type);
    DataManager* Data() const;
    // Without a record (a bare options screen) the choice lives here.
    ControlType local_ = ControlType::Button;
};

}  // namespace flipline
