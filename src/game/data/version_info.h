#pragma once
// A label that shows the game's version ("VERSION 1.2 [7]": the application's version and the
// build number). Taps on it count towards switching the debug mode: each tap adds one to the
// debug manager's count, and the count starts again whenever the label is shown.
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace flipline {

class VersionInfo : public engine::Behaviour {
  public:
    // Scene data; found on the label's own object when not set.
    engine::Ref<engine::Text> version;
    engine::Ref<engine::Button> button;

    void SetVersion(const std::string& appVersion, int build);
    // What the label shows.
    std::string text() const;

  protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace flipline
