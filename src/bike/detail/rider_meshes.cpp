/*
 * Draws one part of the rider as thin slabs in that part's bone frame, with the joint at the
 * origin and x running along the limb. BuildRiderPartMeshes sets up a PartBuilder, which knows the
 * part's depth and seated angle, and a Kit of colours, then hands both to the one function that
 * draws this part. Those functions send main shapes to Body, which also grows the silhouette, and
 * surface markings to Detail, which doesn't. Shapes are scaled from the given length and
 * thickness, so the look follows the ragdoll's sizes.
 */
#include "bike/detail/rider_meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bike/bike_visuals.h"
#include "bike/detail/rider_geometry.h"
#include "bike/outline.h"

namespace bike::detail {

using engine::Color;
using engine::Mesh;
using engine::Vector2;

namespace {

// t = 0 gives a and t = 1 gives b; the result is opaque whatever the inputs' alpha.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// The kit's colours, from the rider's data.
struct Kit {
    // Three rider colours and the helmet's drive the whole kit: the accent repeats the helmet, and
    // the pants are the suit moved 45 percent towards near-black. The pads start from that same
    // mix, written out again, and go 35 percent towards white, so a change to the pants' mix has
    // to be made in both places.
    Color helmet, jersey, pants, gloves, boots, accent, pads, lens, strap;
    explicit Kit(const RiderLook& look)
        : helmet(look.helmet),
          jersey(look.suit),
          pants(Mix(look.suit, Color::FromHex(0x15161Au), 0.45f)),
          gloves(look.gloves),
          boots(look.boots),
          accent(look.helmet),
          pads(Mix(Mix(look.suit, Color::FromHex(0x15161Au), 0.45f), Color::white(), 0.35f)),
          lens(Color::FromHex(0x1B2530u)),
          strap(Color::FromHex(0x232327u)) {}
};

// The part's angle when seated (radians), to turn details drawn with x forwards and y up
// into the bone's frame.
float SeatedAngle(RiderPart part) {
    // Uses the default seated pose, not the live one. The lower leg runs from (0.20, 0.34) to
    // (0.04, -0.10), about -110 degrees; a part missing from the list gives 0.
    for (const PartShape& s : RiderShapes())
        if (s.part == part) return std::atan2((s.to - s.from).y, (s.to - s.from).x);
    return 0.0f;
}

class PartBuilder {
  public:
    // Limbs start 0.1 nearer the camera than torso and head, so arms and legs pass in front of the
    // body. z1_ is computed from z0_, which works because z0_ is declared first.
    PartBuilder(RiderPart part, float length, RiderPartMeshes& out)
        : out_(out),
          z0_(part == RiderPart::Torso || part == RiderPart::Head ? -0.5f : -0.6f),
          z1_(z0_ + 0.22f),
          angle_(SeatedAngle(part)),
          length_(length) {}

    // A piece of the part's body; `shape` ones make its silhouette.
    void Body(const std::vector<Vector2>& outline, Color c, bool shape = true) {
        out_.body.Append(Slab(outline, z0_, z1_, c));
        // The silhouette sits just behind this part's own far face, so each limb keeps an outline
        // where it crosses the torso.
        if (shape) AppendFlat(out_.outline, GrownOutline(outline, kOutlineWidth), z1_ + 0.004f);
    }
    // A detail on the near face (goggles, stripes, buckles).
    void Detail(const std::vector<Vector2>& outline, Color c, int layer = 0) {
        // Each layer is 0.004 thick and sits directly on the one below: layer 0 touches the body's
        // near face and layer 1 lies on top of it. Details that overlap need different layers to
        // be sure which one shows.
        float z = z0_ - 0.004f * float(layer + 1);
        out_.body.Append(Slab(outline, z, z + 0.004f, c));
    }
    // A point drawn upright (x forwards, y up) around the part's far end, in the bone's frame.
    Vector2 AtEnd(Vector2 upright) const {
        // Turns by minus the seated angle, then moves to the bone's far end. For a bone pointing
        // straight up, upright (0, 1) becomes (length + 1, 0), which is further along the bone.
        float c = std::cos(-angle_), s = std::sin(-angle_);
        return {length_ + c * upright.x - s * upright.y, s * upright.x + c * upright.y};
    }
    // Works on its own copy, so the caller's points are unchanged.
    std::vector<Vector2> AtEnd(std::vector<Vector2> upright) const {
        for (Vector2& p : upright)
            p = AtEnd(p);
        return upright;
    }

  private:
    RiderPartMeshes& out_;
    float z0_, z1_, angle_, length_;
};

// A capsule from a to b whose width goes from w0 to w1.
std::vector<Vector2> Tapered(Vector2 a, Vector2 b, float w0, float w1, int pointsPerEnd = 6) {
    Vector2 d = b - a;
    float angle = std::atan2(d.y, d.x);
    std::vector<Vector2> out;
    // Adds a half circle at b, then one at a turned by 180 degrees; the straight sides come from
    // joining the two. Six points per end make 12 in all.
    for (int end = 0; end < 2; ++end) {
        Vector2 c = end == 0 ? b : a;
        float r = (end == 0 ? w1 : w0) * 0.5f;
        float start = angle - engine::Mathf::PI * 0.5f + float(end) * engine::Mathf::PI;
        for (int k = 0; k < pointsPerEnd; ++k) {
            // Dividing by pointsPerEnd - 1 puts points on both ends of the half circle, so at
            // least two are needed.
            float t = start + engine::Mathf::PI * float(k) / float(pointsPerEnd - 1);
            out.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
        }
    }
    return out;
}

// Scales about the origin, so shapes must be drawn around the point that should stay put.
std::vector<Vector2> Scaled(std::vector<Vector2> pts, float k) {
    for (Vector2& p : pts)
        p = p * k;
    return pts;
}

void Helmet(PartBuilder& b, float thickness, const Kit& kit) {
    // The points below are drawn for a head 0.28 thick; this factor fits them to the actual size.
    float k = thickness / 0.28f;
    // Scaling comes before AtEnd, while the points are still centred on the head. Afterwards it
    // would also stretch the neck's length.
    auto at = [&](std::vector<Vector2> pts) { return b.AtEnd(Scaled(std::move(pts), k)); };
    // Shell and chin bar in one outline, the face opening forwards.
    b.Body(at({{-0.13f, -0.07f},
               {-0.148f, 0.02f},
               {-0.11f, 0.105f},
               {-0.03f, 0.148f},
               {0.06f, 0.135f},
               {0.12f, 0.08f},
               {0.14f, 0.02f},
               {0.175f, -0.05f},
               {0.14f, -0.125f},
               {0.04f, -0.14f},
               {-0.07f, -0.125f}}),
           kit.helmet);
    // The peak over the goggles.
    b.Body(at({{0.02f, 0.13f}, {0.24f, 0.105f}, {0.245f, 0.075f}, {0.11f, 0.07f}}),
           Mix(kit.jersey, Color::white(), 0.1f));
    b.Detail(at(CapsuleOutline({-0.13f, 0.04f}, {0.09f, 0.03f}, 0.04f, 4)), kit.strap);
    // Layer 1 puts the lens over the strap, and the pale glint after it uses layer 2 to lie on the
    // lens.
    b.Detail(at(CapsuleOutline({0.095f, 0.03f}, {0.145f, 0.03f}, 0.07f, 6)), kit.lens, 1);
    b.Detail(at(CapsuleOutline({0.105f, 0.047f}, {0.13f, 0.047f}, 0.018f, 4)),
             Color::FromHex(0x9CC4E4u), 2);
    b.Detail(at(CapsuleOutline({-0.1f, 0.09f}, {0.04f, 0.133f}, 0.035f, 4)), kit.jersey);
    b.Detail(at(DiscOutline({0.14f, -0.075f}, 0.022f, 8)), kit.strap);
}

void Torso(PartBuilder& b, float length, float thickness, const Kit& kit) {
    // Length and thickness are scaled separately, from a drawing 0.6 long and 0.28 thick, so a
    // taller torso doesn't become a fatter one.
    float k = thickness / 0.28f;
    float l = length / 0.6f;
    // +y is the back, -y the chest.
    auto at = [&](std::vector<Vector2> pts) {
        for (Vector2& p : pts)
            p = {p.x * l, p.y * k};
        return pts;
    };
    // Runs past the hip and the shoulder, from -0.07 to 0.67 on a 0.6 torso, so the limbs' ends
    // overlap it without gaps when they swing.
    b.Body(at({{-0.07f, 0.0f},
               {0.0f, 0.13f},
               {0.25f, 0.15f},
               {0.5f, 0.15f},
               {0.62f, 0.1f},
               {0.67f, 0.0f},
               {0.62f, -0.1f},
               {0.48f, -0.17f},
               {0.25f, -0.16f},
               {0.05f, -0.14f},
               {-0.03f, -0.09f}}),
           kit.jersey);
    // The pants' waist and a stripe down the jersey's side.
    b.Detail(at({{-0.075f, 0.0f}, {-0.0f, 0.135f}, {0.1f, 0.145f}, {0.1f, -0.15f}, {0.0f, -0.14f}}),
             kit.pants);
    b.Detail(at(Tapered({0.13f, -0.02f}, {0.58f, 0.02f}, 0.05f, 0.07f, 4)), kit.accent);
    b.Detail(at(CapsuleOutline({0.58f, -0.13f}, {0.64f, -0.04f}, 0.04f, 4)), kit.accent);
}

void UpperArm(PartBuilder& b, float length, float thickness, const Kit& kit) {
    // Widths here are multiples of the thickness: wide at the shoulder and slimmer at the elbow.
    b.Body(Tapered({0.0f, 0.0f}, {length, 0.0f}, thickness * 1.35f, thickness * 0.95f), kit.jersey);
    // Centred on the elbow joint, so it stays over the bend as the arm folds.
    b.Detail(DiscOutline({length, 0.0f}, thickness * 0.48f, 10), kit.pads);
    b.Detail(Tapered({length * 0.15f, 0.0f}, {length * 0.7f, 0.0f}, thickness * 0.32f,
                     thickness * 0.28f, 4),
             kit.accent);
}

void LowerArm(PartBuilder& b, float length, float thickness, const Kit& kit) {
    b.Body(Tapered({0.0f, 0.0f}, {length * 0.62f, 0.0f}, thickness * 1.05f, thickness * 0.95f),
           kit.jersey);
    // The glove starts at 0.55 of the length and the sleeve ends at 0.62, so they overlap; the
    // accent cuff then covers the seam.
    b.Body(Tapered({length * 0.55f, 0.0f}, {length, 0.0f}, thickness * 1.05f, thickness * 1.2f),
           kit.gloves);
    b.Detail(CapsuleOutline({length * 0.56f, 0.0f}, {length * 0.62f, 0.0f}, thickness * 1.0f, 4),
             kit.accent);
}

void UpperLeg(PartBuilder& b, float length, float thickness, const Kit& kit) {
    b.Body(Tapered({0.0f, 0.0f}, {length, 0.0f}, thickness * 1.3f, thickness * 0.95f), kit.pants);
    // The knee brace.
    b.Detail(Tapered({length * 0.8f, 0.0f}, {length + thickness * 0.2f, 0.0f}, thickness * 0.85f,
                     thickness * 0.95f, 5),
             kit.pads);
    // Shifted towards +y, which is the top of the thigh when seated, as this bone then points
    // almost straight ahead.
    b.Detail(Tapered({length * 0.1f, thickness * 0.2f}, {length * 0.75f, thickness * 0.15f},
                     thickness * 0.22f, thickness * 0.2f, 4),
             kit.accent);
}

void LowerLeg(PartBuilder& b, float length, float thickness, const Kit& kit) {
    b.Body(Tapered({0.0f, 0.0f}, {length * 0.35f, 0.0f}, thickness * 1.05f, thickness * 1.0f),
           kit.pants);
    // Begins before the pants end, at 0.3 against 0.35 of the length, to leave no gap at the
    // boot's top.
    b.Body(Tapered({length * 0.3f, 0.0f}, {length, 0.0f}, thickness * 1.2f, thickness * 1.1f),
           kit.boots);
    // The foot, drawn upright: the toe points forwards.
    float k = thickness / 0.12f;
    // The shin slants down and back when seated, so a foot drawn in the bone's frame would have to
    // be slanted by hand. AtEnd does that turn instead. The foot scales with the thickness alone,
    // not with the leg's length.
    b.Body(b.AtEnd(Scaled({{-0.065f, -0.055f},
                           {0.16f, -0.055f},
                           {0.17f, -0.02f},
                           {0.12f, 0.02f},
                           {0.03f, 0.06f},
                           {-0.065f, 0.07f}},
                          k)),
           kit.boots);
    Color buckle = Mix(kit.boots, Color::white(), 0.55f);
    for (int i = 0; i < 3; ++i) {
        // Buckles at 0.45, 0.61 and 0.77 of the length, all on the boot's shaft.
        float x = length * (0.45f + 0.16f * float(i));
        b.Detail(CapsuleOutline({x, -thickness * 0.55f}, {x, thickness * 0.55f}, 0.022f, 3),
                 buckle);
    }
    // The sole goes through the same scaling and turn as the foot, so it stays on its lower edge.
    b.Detail(b.AtEnd(Scaled(CapsuleOutline({-0.06f, -0.05f}, {0.16f, -0.05f}, 0.02f, 3), k)),
             Mix(kit.boots, Color::black(), 0.5f));
}

}  // namespace

// `length` is the distance between the part's joints and must match its entry in RiderShapes,
// since the seated angle is looked up there by part.
RiderPartMeshes BuildRiderPartMeshes(RiderPart part, float length, float thickness,
                                     const RiderLook& look) {
    RiderPartMeshes out;
    PartBuilder b(part, length, out);
    Kit kit(look);
    // There is no default, so a new RiderPart needs a case here; without one it would get empty
    // meshes.
    switch (part) {
        case RiderPart::Head:
            Helmet(b, thickness, kit);
            break;
        case RiderPart::Torso:
            Torso(b, length, thickness, kit);
            break;
        case RiderPart::UpperArm:
            UpperArm(b, length, thickness, kit);
            break;
        case RiderPart::LowerArm:
            LowerArm(b, length, thickness, kit);
            break;
        case RiderPart::UpperLeg:
            UpperLeg(b, length, thickness, kit);
            break;
        case RiderPart::LowerLeg:
            LowerLeg(b, length, thickness, kit);
            break;
    }
    return out;
}

}  // namespace bike::detail
