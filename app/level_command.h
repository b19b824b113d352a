#pragma once
// `flipline level render N OUT.png [--width W]`: builds a level headless and draws the whole
// course into one wide picture, with a band of labels over it that points at the start, the
// checkpoints, every hazard or trigger and the finish, so a level can be looked over without
// riding it.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app_options.h"

namespace app {

struct LevelMarker {
    enum class Kind { Start, Checkpoint, Hazard, Finish };
    Kind kind = Kind::Hazard;
    std::string label;
    float worldX = 0.0f, worldY = 0.0f;
    // Where the marked object is in the picture (pixels from the top-left).
    int pixelX = 0, pixelY = 0;
    // Its label in the band: the row (0 at the top), left edge and width in pixels.
    int labelRow = 0, labelX = 0, labelWidth = 0;
};

struct LevelPicture {
    std::string levelFile;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // row by row from the top-left
    // The world rectangle drawn under the label band (metres).
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
    // Rows of the label band at the top; the world starts below them.
    int bandHeight = 0;
    std::vector<LevelMarker> markers;
};

// Draws level `level` (a number of the full list; 0: the demo level) `width` pixels wide;
// `levelFile` races that file under the level's number instead. Call it in a running engine
// with an open Presentation; throws std::out_of_range for a level not in the list and
// std::runtime_error when the level cannot be built or drawn.
LevelPicture RenderLevelPicture(int level, int width, const std::string& levelFile = {});

int RunLevelCommand(const AppOptions& options, const std::vector<std::string>& args,
                    std::ostream& out, std::ostream& err);

}  // namespace app
