#pragma once
// Internal: painted side-view landscapes in layers that fade into the sky with distance —
// meadows, deserts, canyons, snow and cities at four times of day — for the level vignettes,
// the loading screens and the splash; and the bike-and-rider silhouette doing a stunt.
#include <cstdint>

#include "game/art/detail/art_kit.h"

namespace flipline::art {

enum class Biome { Meadow, Desert, Canyon, Snow, City };
enum class DayTime { Day, Golden, Sunset, Night };

struct SceneSpec {
    Biome biome = Biome::Meadow;
    DayTime time = DayTime::Day;
    uint32_t seed = 1;
    // A rider in the air above a ramp, with the arc of the jump.
    bool stunt = false;
    // Fewer small details (thumbnails).
    bool simple = false;
};

// Fills the whole canvas.
void PaintLandscape(Canvas& c, const SceneSpec& spec);

// The bike and rider as one flat shape, centred on `at`, `size` pixels long, turned by
// `angle` radians (clockwise on screen).
void DrawStuntSilhouette(Canvas& c, Vector2 at, float size, float angle, Color color);

}  // namespace flipline::art
