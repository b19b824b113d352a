/*
 * Makes a new default family per call, storing paths without opening the files.
 */
#include "engine/ui/font.h"

namespace engine {

std::shared_ptr<Font> Font::Default() {
    static const std::string kDir = "/usr/share/fonts/truetype/dejavu/";
    return std::make_shared<Font>(kDir + "DejaVuSans.ttf", kDir + "DejaVuSans-Bold.ttf");
}

}  // namespace engine
