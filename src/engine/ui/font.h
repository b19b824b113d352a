#pragma once
// A font family for UI text: a regular face and, optionally, a bold one (TrueType files).
#include <memory>
#include <string>

namespace engine {

class Font {
  public:
    Font(std::string regularPath, std::string boldPath = {})
        : regular_(std::move(regularPath)), bold_(std::move(boldPath)) {}

    // DejaVu Sans and DejaVu Sans Bold from the system fonts.
    static std::shared_ptr<Font> Default();

    const std::string& regularPath() const { return regular_; }
    // Empty: bold text uses the regular face.
    const std::string& boldPath() const { return bold_; }

  private:
    std::string regular_;
    std::string bold_;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace engine
