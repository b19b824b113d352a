// Level vignettes, loading-screen scenes and the splash background.
#include <cmath>
#include <string>

#include "game/art/detail/art_entries.h"
#include "game/art/detail/landscape.h"

namespace flipline::art {

namespace {

constexpr Biome kBiomeCycle[] = {Biome::Meadow, Biome::Desert, Biome::Canyon, Biome::Snow,
                                 Biome::City};
constexpr DayTime kTimeCycle[] = {DayTime::Day, DayTime::Golden, DayTime::Sunset, DayTime::Night};

// Levels walk through the places first, then the times of day, so neighbours never match.
SceneSpec LevelScene(int level) {
    // Level 1 maps to index 0, and lower numbers are held there too. Level 7 gives index 6: 6 % 5
    // = 1 is Desert and 6 / 5 = 1 is Golden. After 20 levels the pairs start over, and level 21
    // differs from level 1 by its seed.
    int i = std::max(0, level - 1);
    SceneSpec s;
    s.biome = kBiomeCycle[i % 5];
    s.time = kTimeCycle[(i / 5) % 4];
    // Unsigned arithmetic wraps by definition, and an odd multiplier keeps the seeds of different
    // levels distinct.
    s.seed = uint32_t(level) * 2654435761u + 17u;
    s.simple = true;
    return s;
}

// The landscape is painted on a canvas of its own and copied in through the rounded clip, then
// shaded and framed.
engine::SpritePtr PaintLevelThumb(const std::string& name, int level) {
    Canvas c(256, 160);
    Path card;
    card.AddRoundedRect(3, 3, 250, 154, 18);
    c.Save();
    c.ClipTo(card);
    Canvas scene(256, 160);
    PaintLandscape(scene, LevelScene(level));
    c.DrawCanvas(scene, 0, 0);
    // Light from the top edge, a little darker towards the bottom.
    Path all;
    all.AddRect(0, 0, 256, 160);
    c.Fill(all, Paint::Linear({0, 0}, {0, 160},
                              {{0.0f, Color::white().WithAlpha(0.18f)},
                               {0.4f, Color::white().WithAlpha(0.0f)},
                               {1.0f, Color::black().WithAlpha(0.22f)}}));
    // The clip must end before the frame is drawn: the 4 pixel stroke is centred on the card's
    // outline, and its outer half would be cut away.
    c.Restore();
    c.Stroke(card, 4.0f, Color::white().WithAlpha(0.95f));
    Path edge;
    edge.AddRoundedRect(1, 1, 254, 158, 20);
    c.Stroke(edge, 1.5f, Color::black().WithAlpha(0.4f));
    return ToSprite(c, name);
}

// Darkens the edges with an elliptical gradient over whatever is already on the canvas, so callers
// run it last. At 1280 by 720 the shade starts about 337 pixels above and below the centre and 598
// to either side, reaching roughly 0.28 alpha in the corners.
void Vignette(Canvas& c) {
    float w = float(c.width()), h = float(c.height());
    Path all;
    all.AddRect(0, 0, w, h);
    c.Save();
    // Stretching x by w / h turns the round gradient into an ellipse with the canvas's
    // proportions.
    c.Transform(Affine::Translate(w / 2, h / 2) * Affine::Scale(w / h, 1.0f));
    // The rectangle is put through the inverse of the transform above, so the two cancel and it
    // covers the canvas exactly. Change one and the other must follow.
    c.Fill(all.Transformed(Affine::Scale(h / w, 1.0f) * Affine::Translate(-w / 2, -h / 2)),
           Paint::Radial(
               {0, 0}, h * 0.85f,
               {{0.55f, Color::black().WithAlpha(0.0f)}, {1.0f, Color::black().WithAlpha(0.45f)}}));
    c.Restore();
}

// `simple` keeps its default of false, so these large pictures get the full detail that thumbnails
// leave out.
engine::SpritePtr PaintLoading(const std::string& name, Biome biome, DayTime time, uint32_t seed) {
    Canvas c(1280, 720);
    SceneSpec s;
    s.biome = biome;
    s.time = time;
    s.seed = seed;
    s.stunt = true;
    PaintLandscape(c, s);
    Vignette(c);
    return ToSprite(c, name);
}

// Painted strictly back to front: sky, rays, glow, far hills, near hills, track, sparkles,
// vignette.
engine::SpritePtr PaintSplash() {
    constexpr float W = 1280, H = 720;
    Canvas c(1280, 720);
    Path all;
    all.AddRect(0, 0, W, H);
    // Shared centre of the sky gradient, rays and glow, at (640, 302.4); moving it moves all
    // three.
    const Vector2 o{W / 2, H * 0.42f};
    c.Fill(all, Paint::Radial(o, W * 0.75f,
                              {{0.0f, Hex(0xFFE07A)},
                               {0.25f, Hex(0xFF9F2E)},
                               {0.6f, Hex(0xE8465A)},
                               {1.0f, Hex(0x4A1F6E)}}));
    // Sun rays turning out from behind the logo.
    Path rays;
    const int count = 18;
    for (int i = 0; i < count; ++i) {
        // A wedge spans 10 degrees and the next starts 20 degrees on, so ray and gap are equally
        // wide: ray 1 covers 20 to 30 degrees. The radius W exceeds the 764 pixels to the farthest
        // corner, which keeps the outer arcs out of sight.
        float a0 = 2 * kPi * float(i) / float(count), a1 = a0 + kPi / float(count);
        rays.MoveTo(o).Arc(o, W, a0, a1).Close();
    }
    c.Fill(rays, Paint::Radial(o, W * 0.7f, Color::white().WithAlpha(0.28f),
                               Color::white().WithAlpha(0.0f)));
    // Save and Restore confine the additive blend to the glow; the hills after it need normal
    // painting.
    c.Save();
    c.setBlend(BlendMode::Add);
    Path glow;
    glow.AddCircle(o, 320);
    c.Fill(glow, Paint::Radial(o, 320, Hex(0xFFF3C0, 0.7f), Hex(0xFFF3C0, 0.0f)));
    c.Restore();
    // Rolling hills and the track along the bottom.
    Path far;
    far.MoveTo({0, H});
    // The handles on both sides of (640, 560) lie on one line, so the two curves meet without a
    // kink.
    far.LineTo({0, 560}).CubicTo({240, 500}, {420, 600}, {640, 560});
    far.CubicTo({860, 520}, {1040, 590}, {1280, 540}).LineTo({1280, H}).Close();
    c.Fill(far, Paint::Linear({0, 500}, {0, H}, Hex(0x9B3A6E), Hex(0x5A2460)));
    Path near;
    near.MoveTo({0, H}).LineTo({0, 640}).CubicTo({300, 600}, {520, 680}, {760, 640});
    near.CubicTo({980, 606}, {1140, 650}, {1280, 630}).LineTo({1280, H}).Close();
    c.Fill(near, Paint::Linear({0, 600}, {0, H}, Hex(0x4A1F5A), Hex(0x2A1240)));
    Path track;
    // Repeats the top curve of `near` point for point so the line sits on the hill; edit both
    // together. The path stays open, so the sides and bottom get no stroke.
    track.MoveTo({0, 640}).CubicTo({300, 600}, {520, 680}, {760, 640});
    track.CubicTo({980, 606}, {1140, 650}, {1280, 630});
    c.Stroke(track, 6.0f, Hex(0xFFB347, 0.9f));
    // Confetti sparkles.
    Path sparks;
    const Vector2 spots[] = {{180, 140}, {1080, 120}, {300, 420}, {980, 400},
                             {120, 330}, {1180, 300}, {520, 90},  {780, 70}};
    // Sizes cycle through 16, 24 and 32.
    for (size_t i = 0; i < std::size(spots); ++i)
        sparks.AddStar(spots[i], 16 + float(i % 3) * 8, 3.5f, 4);
    c.Save();
    c.setBlend(BlendMode::Add);
    c.Fill(sparks, Color::white().WithAlpha(0.85f));
    c.Restore();
    Vignette(c);
    return ToSprite(c, "splash_bg");
}

}  // namespace

// Numbers start at 1, matching LevelScene, and a count of zero or less adds nothing. The lambdas
// copy name and number because they run after the loop has moved on.
void AddLevelThumbnailArt(ArtEntries& out, int levelCount) {
    for (int i = 1; i <= levelCount; ++i) {
        std::string n = "thumb_level_" + std::to_string(i);
        out.push_back({n, [n, i] { return PaintLevelThumb(n, i); }});
    }
}

void AddSceneArt(ArtEntries& out) {
    struct Scene {
        Biome biome;
        DayTime time;
    };
    const Scene scenes[] = {{Biome::Desert, DayTime::Sunset},
                            {Biome::Meadow, DayTime::Day},
                            {Biome::Canyon, DayTime::Golden},
                            {Biome::City, DayTime::Night},
                            {Biome::Snow, DayTime::Day}};
    // The bound is the length of `scenes`; a new scene needs it raised as well. Index 0 becomes
    // loading_bg_1.
    for (int i = 0; i < 5; ++i) {
        std::string n = "loading_bg_" + std::to_string(i + 1);
        Scene s = scenes[i];
        uint32_t seed = uint32_t(i) * 7919u + 101u;
        out.push_back({n, [n, s, seed] { return PaintLoading(n, s.biome, s.time, seed); }});
    }
    out.push_back({"splash_bg", PaintSplash});
}

}  // namespace flipline::art
