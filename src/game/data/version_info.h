#pragma once
// A label that shows the game's version; taps on it count towards opening the debug mode.
#include <string>

#include "engine/component.h"

namespace flipline {

class VersionInfo : public engine::Behaviour {
  public:
    void SetText(const std::string& text);
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace flipline
