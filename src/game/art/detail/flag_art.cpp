// Flags for the language prompt: each country's geometry on a rounded card.
#include <cmath>

#include "game/art/detail/art_entries.h"
#include "game/art/detail/art_kit.h"

namespace flipline::art {

namespace {

// Paints each flag as plain shapes in a fixed 144 by 96 space and registers it under a sprite
// name. AddFlagArt adds one entry per flag; calling an entry runs PaintFlag, which clips a fresh
// canvas to a rounded card, lets the flag's painter fill it, then adds sheen and outline. Painters
// work back to front, later fills covering earlier ones, so the order of calls inside them
// matters. They can draw past the card's edge, because the clip trims it.
constexpr float W = 144, H = 96;

void Band(Canvas& c, float x, float y, float w, float h, Color col) {
    Path p;
    p.AddRect(x, y, w, h);
    c.Fill(p, col);
}

// The first two bands run half a unit too wide and the next band paints over the excess, so no
// seam shows between them. The order must stay left to right.
void Vertical3(Canvas& c, Color a, Color b, Color d) {
    Band(c, 0, 0, W / 3 + 0.5f, H, a);
    Band(c, W / 3, 0, W / 3 + 0.5f, H, b);
    Band(c, 2 * W / 3, 0, W / 3, H, d);
}

// Shares are relative: 1, 2, 1 gives heights 24, 48 and 24. The extra half unit hides seams but is
// left out of y, so it doesn't add up from band to band.
void Horizontal(Canvas& c, const std::vector<std::pair<float, Color>>& bands) {
    float total = 0;
    for (auto& b : bands)
        total += b.first;
    float y = 0;
    for (auto& [share, col] : bands) {
        float h = H * share / total;
        Band(c, 0, y, W, h + 0.5f, col);
        y += h;
    }
}

void Star(Canvas& c, Vector2 centre, float r, float rotation, Color col) {
    Path s;
    // Inner radius of a regular five-pointed star.
    s.AddStar(centre, r, r * 0.381966f, 5, rotation);
    c.Fill(s, col);
}

void English(Canvas& c) {
    Band(c, 0, 0, W, H, Hex(0x012169));
    const Color white = Color::white(), red = Hex(0xC8102E);
    Vector2 corners[4] = {{0, 0}, {W, 0}, {W, H}, {0, H}};
    Path saltire;
    // The square caps carry the diagonals past the corners, so the clip cuts them and no blunt end
    // shows.
    saltire.MoveTo(corners[0]).LineTo(corners[2]);
    saltire.MoveTo(corners[1]).LineTo(corners[3]);
    c.Stroke(saltire, StrokeStyle{H / 5, LineJoin::Miter, LineCap::Square}, Paint::Solid(white));
    // Red diagonals sit off-centre, turning the same way in every quarter.
    Vector2 centre{W / 2, H / 2};
    float redW = H / 15;
    // Corners run clockwise from the top left, so q below 2 is the top half and q of 0 or 3 the
    // left half. The clip keeps each red arm inside its own quarter; without it an arm's inner end
    // would spill over the centre lines.
    for (int q = 0; q < 4; ++q) {
        Vector2 d = (corners[q] - centre).normalized();
        Vector2 side{d.y, -d.x};  // the turning side of this arm
        // Overshoots the corner by 20 units so that the arm's slanted end falls outside the flag.
        Vector2 far = corners[q] + d * 20.0f;
        c.Save();
        Path quarter;
        quarter.AddRect(q == 0 || q == 3 ? 0 : W / 2, q < 2 ? 0 : H / 2, W / 2, H / 2);
        c.ClipTo(quarter);
        Path arm;
        arm.AddPolygon({centre, far, far + side * redW, centre + side * redW});
        c.Fill(arm, red);
        c.Restore();
    }
    // The crosses go last to cover the point where the diagonals meet. White is 32 wide and red
    // 19.2, which leaves a white border of 6.4 on either side.
    Band(c, 0, H / 2 - H / 6, W, H / 3, white);
    Band(c, W / 2 - H / 6, 0, H / 3, H, white);
    Band(c, 0, H / 2 - H / 10, W, H / 5, red);
    Band(c, W / 2 - H / 10, 0, H / 5, H, red);
}

void French(Canvas& c) {
    Vertical3(c, Hex(0x0055A4), Color::white(), Hex(0xEF4135));
}

void German(Canvas& c) {
    Horizontal(c, {{1, Hex(0x000000)}, {1, Hex(0xDD0000)}, {1, Hex(0xFFCE00)}});
}

void Spanish(Canvas& c) {
    Horizontal(c, {{1, Hex(0xAA151B)}, {2, Hex(0xF1BF00)}, {1, Hex(0xAA151B)}});
}

void Italian(Canvas& c) {
    Vertical3(c, Hex(0x009246), Color::white(), Hex(0xCE2B37));
}

void Portuguese(Canvas& c) {
    const float split = W * 2 / 5;
    // The half unit of green under the red hides the seam at 57.6.
    Band(c, 0, 0, split + 0.5f, H, Hex(0x006600));
    Band(c, split, 0, W - split, H, Hex(0xFF0000));
    const Vector2 o{split, H / 2};
    const Color yellow = Hex(0xFFE000);
    // The armillary sphere, simplified to its rings.
    Path sphere;
    sphere.AddCircle(o, 24);
    c.Stroke(sphere, 4.0f, yellow);
    Path bands;
    bands.AddEllipse(o, 24, 9);
    bands.MoveTo({o.x - 22, o.y - 8}).QuadTo({o.x, o.y + 2}, {o.x + 22, o.y - 8});
    c.Stroke(bands, 2.5f, yellow);
    Path shield;
    shield.MoveTo({o.x - 11, o.y - 14})
        .LineTo({o.x + 11, o.y - 14})
        .LineTo({o.x + 11, o.y + 2})
        .QuadTo({o.x + 11, o.y + 14}, {o.x, o.y + 15})
        .QuadTo({o.x - 11, o.y + 14}, {o.x - 11, o.y + 2})
        .Close();
    c.Fill(shield, Hex(0xFF0000));
    c.Stroke(shield, 1.5f, yellow);
    // Inset by 4 units at the top and sides, so the red shield beneath stays visible as a border.
    Path inner;
    inner.MoveTo({o.x - 7, o.y - 10})
        .LineTo({o.x + 7, o.y - 10})
        .LineTo({o.x + 7, o.y + 1})
        .QuadTo({o.x + 7, o.y + 9}, {o.x, o.y + 10})
        .QuadTo({o.x - 7, o.y + 9}, {o.x - 7, o.y + 1})
        .Close();
    c.Fill(inner, Color::white());
    // Five small shields in a cross. Each is 3.2 by 4, and the steps of 4 across and 5 down leave
    // gaps of 0.8 and 1.
    Path shields;
    for (Vector2 d : {Vector2{0, -5}, Vector2{-4, 0}, Vector2{0, 0}, Vector2{4, 0}, Vector2{0, 5}})
        shields.AddRoundedRect(o.x + d.x - 1.6f, o.y + d.y - 2.0f, 3.2f, 4.0f, 1.0f);
    c.Fill(shields, Hex(0x003399));
}

void Brazilian(Canvas& c) {
    Band(c, 0, 0, W, H, Hex(0x009C3B));
    Path rhombus;
    rhombus.AddPolygon({{W / 2, 9}, {W - 12, H / 2}, {W / 2, H - 9}, {12, H / 2}});
    c.Fill(rhombus, Hex(0xFFDF00));
    const Vector2 o{W / 2, H / 2};
    Path globe;
    globe.AddCircle(o, 24);
    c.Fill(globe, Hex(0x002776));
    // The motto's band across the globe, and a few of its stars.
    c.Save();
    c.ClipTo(globe);
    Path band;
    band.MoveTo({o.x - 30, o.y - 2}).QuadTo({o.x, o.y - 16}, {o.x + 30, o.y + 4});
    c.Stroke(band, 5.0f, Color::white());
    c.Restore();
    Path stars;
    for (Vector2 d :
         {Vector2{-9, 8}, Vector2{4, 12}, Vector2{12, 4}, Vector2{-2, 5}, Vector2{8, 15}})
        stars.AddCircle(o + d, 1.4f);
    c.Fill(stars, Color::white());
}

void Russian(Canvas& c) {
    Horizontal(c, {{1, Color::white()}, {1, Hex(0x0039A6)}, {1, Hex(0xD52B1E)}});
}

void Turkish(Canvas& c) {
    Band(c, 0, 0, W, H, Hex(0xE30A17));
    // The crescent is a white disc with a smaller disc in the field's red over it. The inner disc
    // reaches x 73.2 and the outer only 72, so the shape is open on the right.
    Path outer, inner;
    outer.AddCircle({H * 0.5f, H / 2}, H * 0.25f);
    inner.AddCircle({H * 0.5625f, H / 2}, H * 0.2f);
    c.Fill(outer, Color::white());
    c.Fill(inner, Hex(0xE30A17));
    // One point of the star faces the crescent's opening.
    Star(c, {H * 0.5f + H * 0.354f, H / 2}, H * 0.125f, -kPi * 0.5f, Color::white());
}

void Vietnamese(Canvas& c) {
    Band(c, 0, 0, W, H, Hex(0xDA251D));
    Star(c, {W / 2, H / 2 + 2}, H * 0.33f, 0.0f, Hex(0xFFFF00));
}

void Indonesian(Canvas& c) {
    Horizontal(c, {{1, Hex(0xCE1126)}, {1, Color::white()}});
}

void Japanese(Canvas& c) {
    Band(c, 0, 0, W, H, Color::white());
    Path disc;
    disc.AddCircle({W / 2, H / 2}, H * 0.3f);
    c.Fill(disc, Hex(0xBC002D));
}

void Korean(Canvas& c) {
    Band(c, 0, 0, W, H, Color::white());
    const Color red = Hex(0xCD2E3A), blue = Hex(0x0047A0), black = Hex(0x000000);
    const Vector2 o{W / 2, H / 2};
    const float r = H / 4;
    const float tilt = std::atan2(H, W);  // the circle's axis follows the diagonal
    c.Save();
    c.Transform(Affine::Translate(o) * Affine::Rotate(tilt));
    Path whole;
    // Built in layers: a blue disc, its upper half in red, then two half-size discs on the axis.
    // The red one bulges into the blue half and the blue one into the red, which makes the
    // S-shaped border, so they must follow the halves.
    whole.AddCircle({0, 0}, r);
    c.Fill(whole, blue);
    Path top;
    top.MoveTo({-r, 0}).Arc({0, 0}, r, kPi, 2 * kPi).Close();
    c.Fill(top, red);
    Path redHead, blueHead;
    redHead.AddCircle({-r / 2, 0}, r / 2);
    blueHead.AddCircle({r / 2, 0}, r / 2);
    c.Fill(redHead, red);
    c.Fill(blueHead, blue);
    c.Restore();
    // Trigrams on the diagonals: bars across the diagonal, broken where the pattern says.
    struct Trigram {
        Vector2 dir;
        bool broken[3];  // from the centre outwards
    };
    const float bar = H / 24, gap = H / 48, len = H / 4;
    const Trigram grams[] = {{{-W, -H}, {false, false, false}},
                             {{W, -H}, {true, false, true}},
                             {{-W, H}, {false, true, false}},
                             {{W, H}, {true, true, true}}};
    for (const Trigram& g : grams) {
        // Turning the local x axis towards the corner makes upright rectangles lie across the
        // diagonal. The bars start at 36, 42 and 48 from the centre, each 4 thick.
        Vector2 d = g.dir.normalized();
        float start = r + H / 8;
        c.Save();
        float angle = std::atan2(d.y, d.x);
        c.Transform(Affine::Translate(o) * Affine::Rotate(angle));
        Path bars;
        for (int i = 0; i < 3; ++i) {
            float x = start + float(i) * (bar + gap);
            if (g.broken[i]) {
                // Two halves of 11 units leave a gap of 2 in a bar of 24.
                bars.AddRect(x, -len / 2, bar, len / 2 - gap / 2);
                bars.AddRect(x, gap / 2, bar, len / 2 - gap / 2);
            } else {
                bars.AddRect(x, -len / 2, bar, len);
            }
        }
        c.Fill(bars, black);
        c.Restore();
    }
}

void Chinese(Canvas& c) {
    Band(c, 0, 0, W, H, Hex(0xEE1C25));
    // Positions and radii are in units of a thirtieth of the width, 4.8 here, so the big star sits
    // at (24, 24) with radius 14.4.
    const float u = W / 30;
    const Color yellow = Hex(0xFFFF00);
    const Vector2 big{5 * u, 5 * u};
    Star(c, big, 3 * u, 0.0f, yellow);
    for (Vector2 at : {Vector2{10, 2}, Vector2{12, 4}, Vector2{12, 7}, Vector2{10, 9}}) {
        Vector2 p = at * u;
        // With no rotation a star points up, so a quarter turn is added to the direction's angle
        // to aim that point.
        Vector2 d = big - p;
        // A point of each small star aims at the big star's centre.
        Star(c, p, u, std::atan2(d.y, d.x) + kPi * 0.5f, yellow);
    }
}

void Thai(Canvas& c) {
    const Color red = Hex(0xA51931), white = Color::white(), blue = Hex(0x2D2A4A);
    Horizontal(c, {{1, red}, {1, white}, {2, blue}, {1, white}, {1, red}});
}

using FlagPainter = void (*)(Canvas&);

engine::SpritePtr PaintFlag(const std::string& name, FlagPainter paint) {
    Canvas c{int(W), int(H)};
    Path card;
    // Inset by 1 so that the outline, 2 wide and centred on this edge, just fits the canvas. It is
    // stroked after Restore, since the clip would cut off its outer half.
    card.AddRoundedRect(1, 1, W - 2, H - 2, 12);
    c.Save();
    c.ClipTo(card);
    paint(c);
    // A soft sheen on the upper part, like a printed card.
    Path sheen;
    sheen.AddRect(0, 0, W, H * 0.45f);
    c.Fill(sheen, Paint::Linear({0, 0}, {0, H * 0.45f}, Color::white().WithAlpha(0.22f),
                                Color::white().WithAlpha(0.0f)));
    c.Restore();
    c.Stroke(card, 2.0f, Color::black().WithAlpha(0.28f));
    return ToSprite(c, name);
}

}  // namespace

void AddFlagArt(ArtEntries& out) {
    const std::pair<const char*, FlagPainter> flags[] = {
        {"flag_en", English},    {"flag_fr", French},     {"flag_de", German},
        {"flag_es", Spanish},    {"flag_it", Italian},    {"flag_pt", Portuguese},
        {"flag_br", Brazilian},  {"flag_ru", Russian},    {"flag_tr", Turkish},
        {"flag_vi", Vietnamese}, {"flag_id", Indonesian}, {"flag_ja", Japanese},
        {"flag_ko", Korean},     {"flag_zh", Chinese},    {"flag_th", Thai}};
    for (auto [name, paint] : flags) {
        // The lambda outlives this loop, so it captures its own copies of the name and painter.
        // Nothing is painted until it is called.
        std::string n = name;
        FlagPainter p = paint;
        out.push_back({n, [n, p] { return PaintFlag(n, p); }});
    }
}

}  // namespace flipline::art
