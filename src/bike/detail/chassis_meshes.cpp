/*
 * Draws the chassis and what is fixed to it from side-view outlines, each given thickness between
 * two depths and added to one of the meshes in ChassisMeshes. Geometry first turns the tuning into
 * the points where pieces meet, then one function per area of the bike passes its outlines to a
 * shared Builder. The Builder picks the target mesh and, for pieces that shape the bike, adds a
 * grown copy to the silhouette. What covers what is decided by the z ranges, not by the order of
 * the calls, so a piece meant to show on top needs a smaller z.
 */
#include "bike/detail/chassis_meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bike/bike_tuning.h"
#include "bike/bike_visuals.h"
#include "bike/detail/bike_builder.h"
#include "bike/detail/rider_geometry.h"
#include "bike/outline.h"

namespace bike::detail {

using engine::Color;
using engine::Mesh;
using engine::Vector2;

namespace {

Color Shade(Color c, float f) {
    return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a};
}

// Doesn't clamp t; values outside 0 to 1 would run past the ends.
Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}

// The angle is in radians, anticlockwise from straight ahead.
Vector2 Polar(float r, float a) {
    return {r * std::cos(a), r * std::sin(a)};
}

// Where the bike's pieces meet, worked out from its size.
struct Geometry {
    // Points tied to the wheels move with the wheelbase, while the pivot and the hand are fixed.
    // Changing the wheelbase therefore stretches the pieces that join the two groups.
    float half, radius, axleY;
    Vector2 frontAxle, rearAxle, steeringHead, topClamp, pivot, hand;

    explicit Geometry(const BikeTuning& t)
        : half(t.wheelbase * 0.5f), radius(t.wheelRadius), axleY(kAxleY) {
        frontAxle = {half, axleY};
        rearAxle = {-half, axleY};
        steeringHead = {half * 0.8f, 0.3f};
        // Carries the line from the axle through the steering head on by a fifth, so both clamps
        // lie on the fork's line. It needs the two points set above. With a wheelbase of 1.4, the
        // axle (0.7, -0.42) and head (0.56, 0.3) give (0.532, 0.444).
        topClamp = steeringHead + (steeringHead - frontAxle) * 0.2f;
        pivot = {-0.1f, -0.07f};
        // Taken from the rider's own points, so the grips are where the seated rider's hand is
        // pinned.
        hand = RiderPoints{}.hand;
    }
};

// Collects the pieces and, for the ones that make the bike's shape, their silhouettes.
class Builder {
  public:
    // Keeps a reference, so the meshes must outlive the builder.
    explicit Builder(ChassisMeshes& out) : out_(out) {}

    // Pass false for `shape` to keep a piece out of the silhouette, as the small details below do.
    void Hardware(const std::vector<Vector2>& outline, float z0, float z1, Color c,
                  bool shape = true) {
        out_.hardware.Append(Slab(outline, z0, z1, c));
        if (shape) Shape(outline);
    }
    void Paint(const std::vector<Vector2>& outline, float z0, float z1) {
        out_.paint.Append(Slab(outline, z0, z1, Color::white()));
        Shape(outline);
    }
    // Adds nothing to the silhouette; a plate that stands clear of the bike needs its own call to
    // Shape.
    void Plate(const std::vector<Vector2>& outline, float z0, float z1, Color c) {
        out_.plates.Append(Slab(outline, z0, z1, c));
    }
    // Every silhouette piece lies at the same depth behind the bike, so overlapping ones merge and
    // just the grown margin shows around the edge.
    void Shape(const std::vector<Vector2>& outline) {
        AppendFlat(out_.outline, GrownOutline(outline, kOutlineWidth), ChassisMeshesBehind());
    }

  private:
    ChassisMeshes& out_;
};

// A tube from a through the points to the end, as overlapping capsules.
void Tube(Builder& b, const std::vector<Vector2>& path, float width, float z0, float z1, Color c) {
    // Neighbouring capsules share a path point, and their round ends fill the corner there.
    // Writing i + 1 < size keeps an empty path from wrapping the unsigned size; fewer than two
    // points draw nothing.
    for (size_t i = 0; i + 1 < path.size(); ++i)
        b.Hardware(CapsuleOutline(path[i], path[i + 1], width, 5), z0, z1, c);
}

// Ends given by Geometry or by g.half follow the tuning; the literal points stay put around the
// engine, which doesn't scale.
void Frame(Builder& b, const Geometry& g, const BikeLook& look) {
    Color frame = look.frame;
    // The cradle round the engine, the top rail to the seat and the rear subframe.
    Tube(b, {g.steeringHead, {0.3f, -0.12f}, {0.12f, -0.3f}, {-0.1f, -0.28f}, g.pivot}, 0.075f,
         -0.12f, 0.12f, frame);
    Tube(b, {g.steeringHead, {-0.2f, 0.24f}, {-g.half * 0.98f, 0.27f}}, 0.065f, -0.12f, 0.12f,
         frame);
    Tube(b, {g.pivot, {-0.2f, 0.24f}}, 0.07f, -0.12f, 0.12f, frame);
    Tube(b, {{-0.14f, 0.02f}, {-g.half * 0.8f, 0.25f}}, 0.04f, -0.12f, 0.12f, frame);
}

// Takes no Geometry: the engine keeps its size and place whatever the wheelbase.
void Engine(Builder& b, const BikeLook& look) {
    Color cases = Shade(look.metal, 0.42f);
    Color fins = Shade(look.metal, 0.78f);
    Color cover = Shade(look.metal, 0.66f);
    b.Hardware({{-0.17f, -0.03f},
                {0.02f, 0.05f},
                {0.22f, 0.0f},
                {0.27f, -0.14f},
                {0.15f, -0.27f},
                {-0.07f, -0.28f},
                {-0.19f, -0.17f}},
               -0.16f, 0.16f, cases);
    // The clutch and ignition covers on the near side.
    b.Hardware(DiscOutline({0.08f, -0.13f}, 0.09f, 16), -0.175f, -0.16f, cover, false);
    // The layers are stacked towards the camera: cases to -0.16, cover to -0.175, this disc to
    // -0.185. Each starts where the last one ends, so no two front faces share a depth.
    b.Hardware(DiscOutline({0.08f, -0.13f}, 0.035f, 10), -0.185f, -0.175f, cases, false);
    b.Hardware(DiscOutline({-0.08f, -0.07f}, 0.06f, 12), -0.175f, -0.16f, cover, false);
    // The cylinder, leaning forwards, with its cooling fins.
    Vector2 base{0.12f, 0.02f}, top{0.19f, 0.25f};
    // Unit vectors along and across the leaning cylinder, so widths below are true distances at
    // any lean.
    Vector2 axis = (top - base).normalized();
    Vector2 across{-axis.y, axis.x};
    b.Hardware(
        {base - across * 0.09f, top - across * 0.08f, top + across * 0.08f, base + across * 0.09f},
        -0.13f, 0.13f, Shade(look.metal, 0.5f));
    // Fins sit at 0.2, 0.42, 0.64 and 0.86 of the way up. They are wider than the cylinder and
    // 0.01 deeper on both sides, so they stand out from it.
    for (int i = 0; i < 4; ++i) {
        Vector2 at = Lerp(base, top, 0.2f + 0.22f * float(i));
        b.Hardware(CapsuleOutline(at - across * 0.11f, at + across * 0.11f, 0.028f, 4), -0.14f,
                   0.14f, fins, false);
    }
}

void Exhaust(Builder& b, const Geometry& g, const BikeLook& look) {
    Color pipe = Shade(look.metal, 0.92f);
    // The header from the cylinder's front, down round the engine and back to the silencer,
    // which sits on the far side and shows under and behind the side board.
    Tube(b, {{0.24f, 0.2f}, {0.33f, 0.02f}, {0.27f, -0.14f}, {0.06f, -0.08f}, {-0.28f, 0.05f}},
         0.05f, -0.26f, -0.2f, pipe);
    // s0 repeats the header's last point, so pipe and silencer meet in the side view; the tail end
    // moves with the wheelbase.
    Vector2 s0{-0.28f, 0.05f}, s1{-g.half * 1.14f, 0.17f};
    b.Hardware(CapsuleOutline(s0, s1, 0.12f, 6), 0.19f, 0.31f, Shade(look.metal, 0.72f));
    // The end cap covers the last 12 percent. It is slightly thicker and 0.005 deeper on both
    // faces, so it encloses the silencer's end instead of sharing its surfaces.
    b.Hardware(CapsuleOutline(Lerp(s0, s1, 0.88f), s1, 0.125f, 6), 0.185f, 0.315f,
               Shade(look.metal, 0.45f), false);
    b.Hardware(DiscOutline(s1, 0.03f, 8), 0.18f, 0.19f, Color::FromHex(0x0E0E10u), false);
}

void Fork(Builder& b, const Geometry& g, const BikeLook& look) {
    Vector2 mid = Lerp(g.topClamp, g.frontAxle, 0.55f);
    Color outer = Shade(look.frame, 1.35f);
    // One pass per fork leg, near side first.
    for (float side : {-1.0f, 1.0f}) {
        // Mirrors a near-side depth range for the far leg, swapping the ends so the smaller z
        // stays first: (-0.27, -0.19) becomes (0.19, 0.27).
        auto z = [side](float a, float c) {
            return side < 0 ? std::pair{a, c} : std::pair{-c, -a};
        };
        auto [u0, u1] = z(-0.27f, -0.19f);
        b.Hardware(CapsuleOutline(g.topClamp, mid, 0.1f, 5), u0, u1, outer);
        auto [l0, l1] = z(-0.26f, -0.2f);
        // Narrower and shallower than the upper tube, whose depths enclose it, so the lower leg
        // seems to slide into it.
        b.Hardware(CapsuleOutline(mid, g.frontAxle, 0.075f, 5), l0, l1, look.metal);
        b.Hardware(DiscOutline(g.frontAxle, 0.06f, 12), l0 - 0.005f, l1, Shade(look.metal, 0.7f),
                   false);
    }
    // The clamps holding both legs.
    for (Vector2 at : {g.topClamp, g.steeringHead})
        b.Hardware(CapsuleOutline(at + Vector2{-0.05f, 0.0f}, at + Vector2{0.07f, 0.0f}, 0.06f, 4),
                   -0.29f, 0.29f, Shade(look.metal, 0.8f));
    // The bars up to the grips.
    Vector2 riser = g.topClamp + Vector2{-0.02f, 0.08f};
    Tube(b, {g.topClamp, riser, g.hand}, 0.045f, -0.31f, -0.25f, look.metal);
    // The grip's depths, -0.4 to -0.24, contain the bar's -0.31 to -0.25, so it wraps the bar's
    // end.
    b.Hardware(
        CapsuleOutline(g.hand + Vector2{-0.02f, 0.0f}, g.hand + Vector2{0.02f, 0.0f}, 0.06f, 5),
        -0.4f, -0.24f, Color::FromHex(0x151517u), false);
}

void RearEnd(Builder& b, const Geometry& g, const BikeLook& look) {
    Color arm = Shade(look.metal, 0.9f);
    // d runs from the pivot back to the axle, and n is d turned a quarter anticlockwise, which
    // here points downwards. The swingarm's taper and the chain's two runs are both measured along
    // n.
    Vector2 d = (g.rearAxle - g.pivot).normalized();
    Vector2 n{-d.y, d.x};
    std::vector<Vector2> swingarm{g.pivot - n * 0.06f, g.rearAxle - n * 0.035f,
                                  g.rearAxle + n * 0.035f, g.pivot + n * 0.06f};
    // Two equal arms, one per side, leave the depths from -0.16 to 0.16 free for the wheel between
    // them.
    b.Hardware(swingarm, -0.22f, -0.16f, arm);
    b.Hardware(swingarm, 0.16f, 0.22f, arm);
    b.Hardware(DiscOutline(g.pivot, 0.045f, 10), -0.24f, 0.24f, Shade(look.metal, 0.6f), false);
    // The shock from the frame down to the swingarm, its spring in coils.
    Vector2 top{-0.22f, 0.2f}, foot = Lerp(g.pivot, g.rearAxle, 0.34f);
    b.Hardware(CapsuleOutline(top, foot, 0.05f, 4), -0.06f, 0.06f, Shade(look.metal, 0.7f), false);
    Vector2 sd = (foot - top).normalized();
    Vector2 sn{-sd.y, sd.x};
    // Six coils from 0.18 to 0.78 of the shock's length. Shifting the two ends of each by 0.015 in
    // opposite directions along the shock tilts it like a turn of a spring.
    for (int i = 0; i < 6; ++i) {
        Vector2 at = Lerp(top, foot, 0.18f + 0.12f * float(i));
        b.Hardware(CapsuleOutline(at - sn * 0.055f + sd * 0.015f, at + sn * 0.055f - sd * 0.015f,
                                  0.025f, 4),
                   -0.07f, 0.07f, Color::FromHex(0xE2B22Cu), false);
    }
    // The chain from the front sprocket to the rear one, on the near side.
    Vector2 sprocket = g.pivot + Vector2{0.07f, 0.0f};
    b.Hardware(DiscOutline(sprocket, 0.05f, 12), -0.2f, -0.17f, Shade(look.metal, 0.55f), false);
    b.Hardware(DiscOutline(g.rearAxle, 0.1f, 16), -0.23f, -0.21f, Shade(look.metal, 0.75f), false);
    Color chain = Color::FromHex(0x2A2A2Eu);
    // The offsets 0.05 and 0.1 are the sprockets' radii, so the two straight runs leave from their
    // rims. The chain's near face, at -0.235, is just in front of the rear sprocket's at -0.23.
    for (float side : {-1.0f, 1.0f})
        b.Hardware(CapsuleOutline(sprocket + n * (0.05f * side), g.rearAxle + n * (0.1f * side),
                                  0.018f, 3),
                   -0.235f, -0.225f, chain, false);
}

void Seat(Builder& b, const Geometry& g, const BikeLook& look) {
    b.Hardware({{-g.half * 0.98f, 0.26f},
                {-0.16f, 0.29f},
                {0.04f, 0.36f},
                {0.06f, 0.42f},
                {-0.12f, 0.4f},
                {-g.half * 0.96f, 0.34f}},
               -0.2f, 0.2f, look.seat);
}

// Goes into the paint mesh, so it needs no look: the colour comes from the renderer's material.
void Bodywork(Builder& b, const Geometry& g) {
    // Tank and radiator shrouds.
    b.Paint({{-0.04f, 0.32f},
             {0.22f, 0.3f},
             {0.3f, 0.12f},
             {0.46f, 0.1f},
             {0.6f, 0.28f},
             {0.52f, 0.47f},
             {0.26f, 0.53f},
             {0.02f, 0.45f}},
            -0.24f, 0.24f);
    // The side panel under the seat (the number board).
    b.Paint({{-g.half * 1.04f, 0.1f}, {-0.34f, 0.1f}, {-0.14f, 0.27f}, {-g.half * 0.98f, 0.26f}},
            -0.215f, 0.215f);
    // The rear fender sweeping up past the seat.
    b.Paint({{-g.half * 0.92f, 0.32f},
             {-g.half * 1.3f, 0.4f},
             {-g.half * 1.5f, 0.45f},
             {-g.half * 1.53f, 0.39f},
             {-g.half * 1.3f, 0.3f},
             {-g.half * 0.96f, 0.2f}},
            -0.1f, 0.1f);
    // The front fender, high over the wheel.
    std::vector<Vector2> arc;
    const int steps = 8;
    // Angles in radians around the front axle, about 14 to 106 degrees, so the fender reaches from
    // ahead of the wheel to just behind its top. The first pass lays the inner edge, 0.06 outside
    // the tyre.
    float from = 0.25f, to = 1.85f;
    for (int i = 0; i <= steps; ++i)
        arc.push_back(g.frontAxle + Polar(g.radius + 0.06f, from + (to - from) * float(i) / steps));
    // Walks back along the outer edge so the 18 points form one closed outline. Going forwards
    // again would make it cross itself.
    for (int i = steps; i >= 0; --i) {
        float a = from + (to - from) * float(i) / steps;
        // The fender is 0.05 thick at both tips and swells to 0.09 halfway, where the sine peaks.
        float lift = 0.05f + 0.04f * std::sin((a - from) / (to - from) * engine::Mathf::PI);
        arc.push_back(g.frontAxle + Polar(g.radius + 0.06f + lift, a));
    }
    b.Paint(arc, -0.09f, 0.09f);
}

// One digit as the bars of a seven-segment figure, `h` high with its bottom-left at `at`.
void Digit(Builder& b, int d, Vector2 at, float h, float z0, float z1, Color c) {
    // Segments a (top), b, c (right, top to bottom), d (bottom), e, f (left), g (middle).
    static constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                    0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    float w = h * 0.55f, t = h * 0.16f;
    // Corners run clockwise from the top left, with the two side midpoints at 2 and 5. The pairs
    // in `ends` index into this list, so the two must change together.
    Vector2 p[6] = {at + Vector2{0, h}, at + Vector2{w, h}, at + Vector2{w, h * 0.5f},
                    at + Vector2{w, 0}, at + Vector2{0, 0}, at + Vector2{0, h * 0.5f}};
    std::pair<int, int> ends[7] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {5, 2}};
    // The clamp keeps the table index in range for any d.
    unsigned char bits = kSegments[std::clamp(d, 0, 9)];
    for (int s = 0; s < 7; ++s)
        if (bits & (1u << s))
            b.Plate(CapsuleOutline(p[ends[s].first], p[ends[s].second], t, 3), z0, z1, c);
}

void Plates(Builder& b, const Geometry& g, const BikeLook& look) {
    Color board = Color::FromHex(0xF1EFE6u);
    Color ink = Shade(look.frame, 0.7f);
    // The front plate ahead of the bars.
    Vector2 c = g.topClamp;
    // Placed relative to the top clamp, so the plate moves with the fork when the wheelbase
    // changes.
    std::vector<Vector2> front{c + Vector2{0.03f, -0.2f}, c + Vector2{0.1f, -0.16f},
                               c + Vector2{0.15f, 0.04f}, c + Vector2{0.1f, 0.14f},
                               c + Vector2{0.05f, 0.1f}};
    b.Plate(front, -0.15f, 0.15f, board);
    b.Shape(front);
    // Zero and negative numbers leave the side board without its oval; the front plate is already
    // drawn.
    if (look.number <= 0) return;
    // The side board's oval on the near side, with the number on it.
    Vector2 centre{-g.half * 0.72f, 0.19f};
    float length = 0.3f, height = 0.11f;
    // The round ends add half the height on each side, so their centres sit 0.095 from the middle
    // to make 0.3 overall. The depths start 0.001 in front of the side panel's face at -0.215.
    b.Plate(CapsuleOutline(centre - Vector2{length * 0.5f - height * 0.5f, 0.0f},
                           centre + Vector2{length * 0.5f - height * 0.5f, 0.0f}, height, 6),
            -0.225f, -0.216f, board);
    // There is room for two digits, so larger numbers show as 99.
    int n = std::min(look.number, 99);
    int digits = n >= 10 ? 2 : 1;
    // The width must use the same 0.55 as Digit, or the centring below drifts.
    float h = 0.082f, w = h * 0.55f, gap = 0.022f;
    // Centres the whole number: two digits take 0.0902 plus a gap of 0.022, so the first starts
    // 0.0561 left of the middle.
    float x = centre.x - (float(digits) * w + float(digits - 1) * gap) * 0.5f;
    for (int i = 0; i < digits; ++i) {
        int d = digits == 2 ? (i == 0 ? n / 10 : n % 10) : n;
        Digit(b, d, {x + float(i) * (w + gap), centre.y - h * 0.5f}, h, -0.232f, -0.225f, ink);
    }
}

}  // namespace

// The drawing functions share nothing but the builder's output and read none of it back, so a new
// piece can be added anywhere in this list.
ChassisMeshes BuildChassisMeshes(const BikeTuning& tuning, const BikeLook& look) {
    ChassisMeshes out;
    Builder b(out);
    Geometry g(tuning);
    Frame(b, g, look);
    Engine(b, look);
    RearEnd(b, g, look);
    Exhaust(b, g, look);
    Fork(b, g, look);
    Seat(b, g, look);
    Bodywork(b, g);
    Plates(b, g, look);
    return out;
}

}  // namespace bike::detail
