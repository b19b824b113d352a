// Buttons, panels, badges, bars and toasts: rounded shapes with gradients, a bevel highlight
// and a shadow, cut as 9-slices so they stretch to any size without bending their corners.
#include "game/art/detail/art_entries.h"
#include "game/art/detail/art_kit.h"

namespace flipline::art {

namespace {

using engine::Vector4;

// left, bottom, right, top
Vector4 Border(float left, float bottom, float right, float top) {
    // Sprite margins in canvas pixels, each measured inward from its own side. Shapes are laid out
    // with y growing downwards, so the bottom margin is the canvas height minus the row where the
    // stretching band ends.
    return {left, bottom, right, top};
}

// Layers run back to front: shadow, outline, lip, face, gloss, rim. The lip is simply the 7 pixels
// by which `whole` reaches below `face`, so the order of these fills is what makes it show.
engine::SpritePtr PaintButton(const std::string& name, Color base) {
    // The face sits on a darker lip, as if raised off the screen.
    constexpr float x = 8, y = 6, w = 144, h = 70, r = 24, lip = 7;
    Canvas c(160, 96);
    Path whole;
    whole.AddRoundedRect(x, y, w, h + lip, r);
    c.Shadow(whole, Color::black().WithAlpha(0.4f), 7.0f, {0, 3});
    Color outline = Darken(base, 0.6f);
    // The stroke is centred on the outline, 2.5 pixels to either side. The fill that follows
    // covers the inner half, so 2.5 pixels of dark edge stay visible.
    c.Stroke(whole, StrokeStyle{5.0f}, Paint::Solid(outline));
    c.Fill(whole, Darken(base, 0.35f));
    Path face;
    face.AddRoundedRect(x, y, w, h, r);
    // Start and end share the same x, so colour changes only from top to bottom and widening the
    // button can't smear the gradient sideways.
    c.Fill(face, Paint::Linear(
                     {0, y}, {0, y + h},
                     {{0.0f, Lighten(base, 0.35f)}, {0.5f, base}, {1.0f, Darken(base, 0.12f)}}));
    // Gloss over the upper half, inset from the edge.
    Path gloss;
    gloss.AddRoundedRect(x + 6, y + 4, w - 12, h * 0.46f, r - 6);
    c.Fill(gloss, Paint::Linear({0, y + 4}, {0, y + 4 + h * 0.46f}, Color::white().WithAlpha(0.45f),
                                Color::white().WithAlpha(0.08f)));
    // A thin lit rim along the top edge.
    Path rim;
    // A 2 pixel line inset by 1.5 covers 0.5 to 2.5 pixels inside the face. The radius shrinks by
    // the same 1.5 so the corners stay concentric; change both together.
    rim.AddRoundedRect(x + 1.5f, y + 1.5f, w - 3, h - 3, r - 1.5f);
    c.Stroke(rim, StrokeStyle{2.0f},
             Paint::Linear({0, y}, {0, y + h * 0.6f}, Color::white().WithAlpha(0.6f),
                           Color::white().WithAlpha(0.0f)));
    // The side margins of 40 clear the rounded corners, which end at x + r = 32. What stretches is
    // x 40 to 120 and y 36 to 54 of the 160 by 96 canvas, so moving the shape or raising the
    // radius means checking these numbers again.
    return ToSprite(c, name, Border(40, 42, 40, 36));
}

// One painter for both panel looks; callers choose the colours. `edge` is stroked 6 wide before
// the body fill, which leaves 3 pixels outside the body, and `innerLine` goes on last, on top of
// the gradient.
engine::SpritePtr PaintPanel(const std::string& name, Color top, Color bottom, Color edge,
                             Color innerLine) {
    constexpr float x = 8, y = 6, w = 144, h = 144, r = 28;
    Canvas c(160, 160);
    Path body;
    body.AddRoundedRect(x, y, w, h, r);
    c.Shadow(body, Color::black().WithAlpha(0.45f), 9.0f, {0, 4});
    c.Stroke(body, StrokeStyle{6.0f}, Paint::Solid(edge));
    c.Fill(body, Paint::Linear({0, y}, {0, y + h}, top, bottom));
    Path inner;
    // Inset and radius both change by 5, giving a line that runs parallel to the body edge round
    // the corners too.
    inner.AddRoundedRect(x + 5, y + 5, w - 10, h - 10, r - 5);
    c.Stroke(inner, StrokeStyle{2.0f}, Paint::Solid(innerLine));
    // Corners end at 8 + 28 = 36 across and 6 + 28 = 34 down, and the lower ones begin at 150 - 28
    // = 122. The margins leave a 64 by 64 centre, x 48 to 112 and y 46 to 110, clear of them all.
    return ToSprite(c, name, Border(48, 50, 48, 46));
}

engine::SpritePtr PaintHeader() {
    constexpr float x = 8, y = 6, w = 240, h = 76, r = 22;
    const Color base = Hex(0x3C8DF0);
    Canvas c(256, 96);
    Path body;
    body.AddRoundedRect(x, y, w, h, r);
    c.Shadow(body, Color::black().WithAlpha(0.4f), 7.0f, {0, 3});
    c.Stroke(body, StrokeStyle{6.0f}, Paint::Solid(Hex(0x123A78)));
    c.Fill(body, Paint::Linear({0, y}, {0, y + h},
                               {{0.0f, Hex(0x7CC4FF)}, {0.5f, base}, {1.0f, Hex(0x2563C9)}}));
    Path band;
    band.AddRoundedRect(x + 6, y + 4, w - 12, h * 0.42f, r - 6);
    c.Fill(band, Paint::Linear({0, y}, {0, y + h * 0.45f}, Color::white().WithAlpha(0.4f),
                               Color::white().WithAlpha(0.05f)));
    // The body's corners end at x 30 and y 28, and the lower ones begin at y 60. The stretching
    // part, x 44 to 212 and y 38 to 54, lies between them.
    return ToSprite(c, "panel_header", Border(44, 42, 44, 38));
}

engine::SpritePtr PaintBadge() {
    // Round, with a few straight pixels through the middle both ways: those are what a
    // 9-slice repeats, so it stretches into a clean pill.
    constexpr float x = 5, y = 3, size = 54, r = 25;
    // The disc sits 3 pixels from the top but 7 from the bottom, which leaves space for the shadow
    // that is shifted down by 2.
    Canvas c(64, 64);
    Path disc;
    disc.AddRoundedRect(x, y, size, size, r);
    c.Shadow(disc, Color::black().WithAlpha(0.4f), 5.0f, {0, 2});
    c.Fill(disc, Color::white());
    Path inner;
    // White shows as a 4.5 pixel ring because this red shape is inset by that much over the white
    // disc.
    inner.AddRoundedRect(x + 4.5f, y + 4.5f, size - 9, size - 9, r - 4.5f);
    c.Fill(inner, Paint::Linear({0, y + 4}, {0, y + size - 4}, Hex(0xFF7A6B), Hex(0xD9261C)));
    Path gloss;
    gloss.AddRoundedRect(x + 10, y + 7, size - 20, 16, 8);
    c.Fill(gloss, Paint::Linear({0, y + 7}, {0, y + 23}, Color::white().WithAlpha(0.5f),
                                Color::white().WithAlpha(0.0f)));
    // The straight part is size - 2r = 4 pixels; one is given up at either end, leaving 2 to
    // stretch: x 31 to 33 and y 29 to 31. Reusing x + r + 1 for the right margin works because the
    // disc is centred across the canvas. It isn't centred vertically, so the bottom margin of 33
    // is worked out from the canvas height.
    return ToSprite(c, "badge_circle",
                    Border(x + r + 1, 64 - (y + size - r - 1), x + r + 1, y + r + 1));
}

engine::SpritePtr PaintBarTrack() {
    Canvas c(96, 40);
    Path pill;
    pill.AddRoundedRect(4, 5, 88, 30, 15);
    c.Fill(pill, Hex(0x0E1420));
    Path inner;
    inner.AddRoundedRect(6, 7, 84, 26, 13);
    c.Fill(inner, Paint::Linear({0, 7}, {0, 33}, Hex(0x151C2B), Hex(0x2A3448)));
    // Inner shadow along the top: the track is sunk into the panel.
    c.Save();
    // `lip` starts at y 1, above the groove's top at y 7. The clip keeps its shadow inside the
    // groove instead of spilling over the rim.
    c.ClipTo(inner);
    Path lip;
    lip.AddRoundedRect(6, 1, 84, 12, 6);
    c.Shadow(lip, Color::black().WithAlpha(0.7f), 5.0f);
    c.Restore();
    Path edge;
    // Runs from 4 + 15 = 19 to 92 - 15 = 77, the straight part of the pill, so the glint stops
    // where the ends begin to curve.
    edge.MoveTo({19, 34}).LineTo({77, 34});
    c.Stroke(edge, 1.5f, Color::white().WithAlpha(0.18f));
    return ToSprite(c, "bar_track", Border(20, 19, 20, 19));
}

engine::SpritePtr PaintBarFill() {
    Canvas c(96, 40);
    Path pill;
    // Same rectangle, radius and margins as the groove in PaintBarTrack, so both sprites stretch
    // alike and the fill lines up when drawn at the track's size. Change the two together.
    pill.AddRoundedRect(6, 7, 84, 26, 13);
    c.Stroke(pill, StrokeStyle{2.0f}, Paint::Solid(Hex(0x2F7A0E)));
    c.Fill(pill,
           Paint::Linear({0, 7}, {0, 33},
                         {{0.0f, Hex(0xD4FF6A)}, {0.5f, Hex(0x86E02A)}, {1.0f, Hex(0x4FAE17)}}));
    Path gloss;
    gloss.AddRoundedRect(12, 10, 72, 8, 4);
    c.Fill(gloss, Color::white().WithAlpha(0.45f));
    return ToSprite(c, "bar_fill", Border(20, 19, 20, 19));
}

engine::SpritePtr PaintToast() {
    constexpr float x = 8, y = 6, w = 144, h = 80, r = 22;
    Canvas c(160, 96);
    Path body;
    body.AddRoundedRect(x, y, w, h, r);
    c.Shadow(body, Color::black().WithAlpha(0.35f), 8.0f, {0, 3});
    c.Fill(body, Paint::Linear({0, y}, {0, y + h}, Hex(0x2A3347, 0.92f), Hex(0x151B28, 0.92f)));
    Path rim;
    // The 2 pixel rim is centred 1 pixel inside the body, so its outer side falls exactly on the
    // body's edge.
    rim.AddRoundedRect(x + 1, y + 1, w - 2, h - 2, r - 1);
    c.Stroke(rim, 2.0f, Color::white().WithAlpha(0.16f));
    return ToSprite(c, "toast_bg", Border(38, 40, 38, 36));
}

}  // namespace

// Registers names with painters; nothing is painted here, only when an entry's function is called.
void AddPanelArt(ArtEntries& out) {
    const std::pair<const char*, uint32_t> buttons[] = {
        {"button_green", 0x5CCB2F}, {"button_blue", 0x2E9BF0}, {"button_orange", 0xFF9A1F},
        {"button_red", 0xEE4337},   {"button_grey", 0x97A3B0}, {"button_gold", 0xFFC21E}};
    for (auto [name, rgb] : buttons) {
        std::string n = name;
        Color base = Hex(rgb);
        // Name and colour are captured by copy because the lambda outlives this loop pass.
        out.push_back({n, [n, base] { return PaintButton(n, base); }});
    }
    out.push_back({"panel_dark", [] {
                       return PaintPanel("panel_dark", Hex(0x2C3850), Hex(0x1B2233), Hex(0x0C111B),
                                         Hex(0x4A5A7A, 0.7f));
                   }});
    out.push_back({"panel_light", [] {
                       return PaintPanel("panel_light", Hex(0xFFFFFF), Hex(0xE3EAF3), Hex(0x8D9BB0),
                                         Color::white().WithAlpha(0.9f));
                   }});
    out.push_back({"panel_header", PaintHeader});
    out.push_back({"badge_circle", PaintBadge});
    out.push_back({"bar_track", PaintBarTrack});
    out.push_back({"bar_fill", PaintBarFill});
    out.push_back({"toast_bg", PaintToast});
}

}  // namespace flipline::art
