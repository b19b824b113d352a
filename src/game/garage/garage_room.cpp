/*
 * Builds the whole showroom interior out of coloured shapes, with no model files. The helpers
 * append their geometry to a few batches, grouped by how they are drawn: shell, plinths,
 * turntables, props and two glowing ones. BuildGarageRoom fills every batch first and then has
 * Emit turn each into one object, because Emit empties the batch it is given. Emblem and posters
 * are separate sprites. The offsets of a few hundredths found throughout keep flat details off the
 * surface behind them, which would otherwise flicker through.
 */
#include "game/garage/garage_room.h"

#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "bike/bike_visuals.h"
#include "engine/game_object.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/math/matrix4x4.h"
#include "game/art/art_library.h"
#include "game/art/art_looks.h"

namespace flipline {

using engine::Color;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The room's walls; the camera orbits inside them.
constexpr float kLeft = -9.0f, kRight = 9.0f, kFront = -8.0f, kBack = 7.0f, kHeight = 5.0f;

Color Hex(uint32_t v) {
    return Color::FromHex(v);
}

// Meshes gathered per material, drawn as one object each.
struct Batch {
    // Vertex colours travel with the mesh, which lets shapes of many colours share one material.
    Mesh mesh;

    // A flat rectangle from `corner` along u (its right, seen from the front) and v (its up).
    void Face(Vector3 corner, Vector3 u, Vector3 v, Vector3 normal, Color c) {
        // The corners run clockwise seen from the front: lower left, upper left, upper right,
        // lower right. With back faces culled, swapping u and v turns the rectangle away from the
        // viewer, and `normal` affects only the lighting, so it has to be given to match.
        Mesh m;
        m.setVertices({corner, corner + v, corner + u + v, corner + u});
        m.setColors({c, c, c, c});
        m.setNormals({normal, normal, normal, normal});
        m.setTriangles({0, 1, 2, 0, 2, 3});
        mesh.Append(m);
    }
    void Box(Vector3 centre, Vector3 size, Color c, Quaternion turn = Quaternion::identity()) {
        mesh.Append(Mesh::Box(size, c), engine::Matrix4x4::TRS(centre, turn, Vector3::one()));
    }
    // Standing on `base`, its axis upright.
    void Cylinder(Vector3 base, float radius, float height, Color c, int sides = 20) {
        // The slab is centred on its own axis and then tipped upright by the 90 degree turn, so it
        // is raised by half its height to stand on `base`: a barrel 0.95 tall has its middle at
        // 0.475.
        Mesh m = bike::Slab(bike::DiscOutline({}, radius, sides), -height * 0.5f, height * 0.5f, c);
        mesh.Append(m, engine::Matrix4x4::TRS(base + Vector3{0, height * 0.5f, 0},
                                              Quaternion::Euler(90, 0, 0), Vector3::one()));
    }
    // A flat ring lying on `base`, `height` tall.
    void Ring(Vector3 base, float r0, float r1, float height, Color c, int segments = 36) {
        const float pi = engine::Mathf::PI;
        for (int i = 0; i < segments; ++i) {
            float a0 = 2 * pi * float(i) / float(segments);
            float a1 = 2 * pi * float(i + 1) / float(segments);
            auto at = [](float r, float a) {
                return engine::Vector2{r * std::cos(a), r * std::sin(a)};
            };
            // Each segment is a four-cornered slab of its own, 10 degrees wide with the default
            // 36, so the middle stays open.
            Mesh m = bike::Slab({at(r0, a0), at(r0, a1), at(r1, a1), at(r1, a0)}, -height * 0.5f,
                                height * 0.5f, c);
            mesh.Append(m, engine::Matrix4x4::TRS(base + Vector3{0, height * 0.5f, 0},
                                                  Quaternion::Euler(90, 0, 0), Vector3::one()));
        }
    }
    // The outside wall of an upright cylinder only, facing out: a band of light round a
    // turntable that never covers the turntable itself.
    void Band(Vector3 base, float radius, float height, Color c, int segments = 36) {
        const float pi = engine::Mathf::PI;
        auto at = [&](float a) {
            return base + Vector3{radius * std::cos(a), 0, radius * std::sin(a)};
        };
        for (int i = 0; i < segments; ++i) {
            float a0 = 2 * pi * float(i) / float(segments);
            float a1 = 2 * pi * float(i + 1) / float(segments);
            float mid = (a0 + a1) * 0.5f;
            // The width runs from a0 to a1, which makes the face look outward. The normal is taken
            // halfway between the two angles, where it stands square to the flat segment.
            Face(at(a0), at(a1) - at(a0), {0, height, 0}, {std::cos(mid), 0, std::sin(mid)}, c);
        }
    }
    void Add(const Mesh& m, Vector3 at, Quaternion turn = Quaternion::identity()) {
        mesh.Append(m, engine::Matrix4x4::TRS(at, turn, Vector3::one()));
    }
};

// Drawing layers: what everything stands on draws first, whatever the triangles' depths (a
// large floor or turntable face would otherwise sort in front of what stands on it): the
// room's shell, the turntables' plinths, the turntables.
constexpr int kShellLayer = -3;
constexpr int kPlinthLayer = -2;
constexpr int kStageLayer = -1;

engine::GameObject* Emit(const char* name, engine::Transform* parent, Batch& batch, int layer,
                         bool glowing = false) {
    auto* g = engine::GameObject::Create(name, parent);
    // Takes the geometry out of the batch, so a batch can be emitted once, after everything has
    // been added to it.
    g->AddComponent<engine::MeshFilter>()->setSharedMesh(
        std::make_shared<Mesh>(std::move(batch.mesh)));
    // White leaves the vertex colours as they are. Glowing batches are unlit and keep their full
    // brightness whatever the room's light.
    auto material = std::make_shared<engine::Material>(Color::white(), name);
    material->lit = !glowing;
    auto* renderer = g->AddComponent<engine::MeshRenderer>();
    renderer->setSharedMaterial(material);
    renderer->sortingOrder = layer;
    // Every shape is closed or faces into the room: what faces away is never seen.
    renderer->cullBackFaces = true;
    return g;
}

void Floor(Batch& b) {
    const Vector3 up = Vector3::up();
    // One tile per square metre unit, with the upper bounds excluded: x runs from -9 to 8 and z
    // from -8 to 6, giving 18 by 15 tiles.
    for (int x = int(kLeft); x < int(kRight); ++x)
        for (int z = int(kFront); z < int(kBack); ++z) {
            // Tiles are named by their lower corner, so x from -5 to 4 and z from -2 to 3 cover a
            // stage 10 wide and 6 deep.
            bool stage = x >= -5 && x < 5 && z >= -2 && z < 4;
            // Compared with 0 rather than 1 because the remainder of a negative odd number is -1
            // in C++: the first tile has -9 + -8 = -17, which is odd.
            bool odd = (x + z) % 2 != 0;
            Color c = stage ? (odd ? Hex(0x3A4354) : Hex(0x434D60))
                            : (odd ? Hex(0x252A34) : Hex(0x2B313C));
            b.Face({float(x), 0, float(z)}, {1, 0, 0}, {0, 0, 1}, up, c);
        }
    // Caution stripes round the stage.
    auto stripe = [&](Vector3 from, Vector3 along, Vector3 across, int count) {
        // Pieces alternate yellow and dark, and lie 0.004 above the floor so that they do not
        // flicker against its tiles.
        for (int i = 0; i < count; ++i)
            b.Face(from + along * float(i) + Vector3{0, 0.004f, 0}, along, across, up,
                   i % 2 == 0 ? Hex(0xF2B632) : Hex(0x1B1D22));
    };
    // Twenty pieces of 0.5 make 10, the full width of the stage from x = -5 to 5.
    stripe({-5, 0, -2.2f}, {0.5f, 0, 0}, {0, 0, 0.2f}, 20);
    stripe({-5, 0, 4.0f}, {0.5f, 0, 0}, {0, 0, 0.2f}, 20);
    stripe({-5.2f, 0, -2.2f}, {0, 0, 0.5f}, {0.2f, 0, 0}, 13);
    stripe({5.0f, 0, -2.2f}, {0, 0, 0.5f}, {0.2f, 0, 0}, 13);
}

// One wall of panels: a dark skirting, a trim line, panels in two shades, a top band.
void Wall(Batch& b, Vector3 start, Vector3 along, float length, Vector3 normal) {
    Vector3 up = Vector3::up();
    Vector3 dir = along.normalized();
    // Panels are about 2 wide and then stretched or narrowed to fill the wall exactly: a length of
    // 18 gives 9 panels of 2, a length of 15 rounds 7.5 up to 8 panels of 1.875. A wall shorter
    // than 1 would round to no panels and divide by zero.
    int panels = int(std::round(length / 2.0f));
    float w = length / float(panels);
    for (int i = 0; i < panels; ++i) {
        Vector3 at = start + dir * (w * float(i));
        // The three bands are 1.1, 3.1 and 0.8 high and add up to 5, which is kHeight. They are
        // written out here, so a change of the room's height has to be made in both places.
        b.Face(at, dir * w, up * 1.1f, normal, Hex(0x1C212B));
        b.Face(at + up * 1.1f, dir * w, up * 3.1f, normal,
               i % 2 == 0 ? Hex(0x2F3849) : Hex(0x2A3242));
        b.Face(at + up * 4.2f, dir * w, up * 0.8f, normal, Hex(0x181C25));
        // Seams between the panels.
        b.Face(at + normal * 0.01f + up * 1.1f, dir * 0.05f, up * 3.1f, normal, Hex(0x222836));
    }
    // Runs from 1.08 to 1.16 and so covers the joint between skirting and panels at 1.1. It stands
    // out twice as far as the seams, which keeps it in front of their lower ends.
    b.Face(start + normal * 0.02f + up * 1.08f, dir * length, up * 0.08f, normal, Hex(0x556078));
}

void Walls(Batch& b) {
    // Each wall starts at the corner that is on the left when seen from inside the room and runs
    // to the right, as Face needs for it to look inward.
    Wall(b, {kLeft, 0, kBack}, {1, 0, 0}, kRight - kLeft, {0, 0, -1});
    Wall(b, {kRight, 0, kFront}, {-1, 0, 0}, kRight - kLeft, {0, 0, 1});
    Wall(b, {kLeft, 0, kFront}, {0, 0, 1}, kBack - kFront, {1, 0, 0});
    Wall(b, {kRight, 0, kBack}, {0, 0, -1}, kBack - kFront, {-1, 0, 0});
    // The depth runs from back to front, a negative z, so that the ceiling faces down.
    b.Face({kLeft, kHeight, kBack}, {kRight - kLeft, 0, 0}, {0, 0, kFront - kBack}, {0, -1, 0},
           Hex(0x14181F));
}

// The roller door in the front wall, with its warning frame.
void Door(Batch& b) {
    const Vector3 n{0, 0, 1};
    const float z = kFront + 0.03f;
    // Fifteen slats, each 0.2 of light metal and a dark gap of 0.04, reach a height of 3.6. They
    // start at x = 3 and run towards -x because this wall is seen looking the other way.
    for (int i = 0; i < 15; ++i) {
        float y = 0.24f * float(i);
        b.Face({3.0f, y, z}, {-6.0f, 0, 0}, {0, 0.2f, 0}, n, Hex(0x7C8594));
        b.Face({3.0f, y + 0.2f, z}, {-6.0f, 0, 0}, {0, 0.04f, 0}, n, Hex(0x4E5563));
    }
    // Spans heights 3.575 to 3.925 and hides the top edge of the door at 3.6. The nine blocks of
    // 0.4 in each side post end at that same 3.6.
    b.Box({0, 3.75f, kFront + 0.15f}, {6.6f, 0.35f, 0.3f}, Hex(0x30353F));
    for (float x : {-3.15f, 3.15f})
        for (int i = 0; i < 9; ++i)
            b.Box({x, 0.2f + 0.4f * float(i), kFront + 0.06f}, {0.24f, 0.4f, 0.08f},
                  i % 2 == 0 ? Hex(0xF2B632) : Hex(0x1B1D22));
}

// Workbench, tool wall and tool cabinet along the left wall.
void Workshop(Batch& b) {
    // Centre line of the bench and cabinet. The bench is 1 deep, so its back edge stays 0.05 clear
    // of the wall.
    const float x = kLeft + 0.55f;
    b.Box({x, 0.92f, 3.5f}, {1.0f, 0.08f, 3.2f}, Hex(0x8A5F37));
    // Legs end at 0.9, slightly inside the top, whose underside is at 0.88, so no gap shows.
    for (float z : {2.05f, 4.95f})
        for (float dx : {-0.4f, 0.4f})
            b.Box({x + dx, 0.45f, z}, {0.08f, 0.9f, 0.08f}, Hex(0x3C4048));
    b.Box({x, 0.3f, 3.5f}, {0.9f, 0.05f, 3.0f}, Hex(0x5A4027));
    // Pegboard with wrenches, a hammer and a saw.
    b.Box({kLeft + 0.04f, 2.3f, 3.5f}, {0.05f, 1.6f, 3.2f}, Hex(0x6E5842));
    // Wrenches grow from 0.6 to 1.1 in length, 0.3 apart, with every second one hung 0.05 higher.
    for (int i = 0; i < 6; ++i)
        b.Box({kLeft + 0.1f, 2.2f + 0.05f * float(i % 2), 2.3f + 0.3f * float(i)},
              {0.05f, 0.6f + 0.1f * float(i), 0.07f}, Hex(0xB9C0CA));
    b.Box({kLeft + 0.1f, 2.5f, 4.4f}, {0.05f, 0.7f, 0.09f}, Hex(0x8A5F37));
    b.Box({kLeft + 0.12f, 2.8f, 4.4f}, {0.06f, 0.14f, 0.34f}, Hex(0x454A53));
    b.Box({kLeft + 0.1f, 2.4f, 4.85f}, {0.04f, 0.5f, 0.5f}, Hex(0xAEB5BF),
          Quaternion::Euler(20, 0, 0));
    // Red cabinet of drawers.
    const float cz = -1.2f;
    b.Box({x, 0.6f, cz}, {0.8f, 1.2f, 1.4f}, Hex(0xC2302A));
    // Drawer lines sit 0.22 apart, from 0.18 to 1.06. The cabinet's front is at x + 0.4, so lines
    // and handles stand just proud of it.
    for (int i = 0; i < 5; ++i) {
        float y = 0.18f + 0.22f * float(i);
        b.Box({x + 0.41f, y, cz}, {0.02f, 0.02f, 1.3f}, Hex(0x7A1C18));
        b.Box({x + 0.43f, y + 0.1f, cz}, {0.03f, 0.03f, 0.5f}, Hex(0xD5DAE1));
    }
    b.Box({x, 1.23f, cz}, {0.84f, 0.06f, 1.44f}, Hex(0x2B2F36));
}

// Tyres stacked flat, barrels and crates along the right wall and in the corners.
void Storage(Batch& b) {
    TyreColors black = TyreColorsFor(TyreLook::KnobbyBlack);
    bike::TyreLook look{black.rubber, black.tread, true, false, std::nullopt};
    Mesh tyre = bike::TyreMesh(0.45f, look);
    // Two stacks of four, each tyre 0.225 above the last and turned a further 15 degrees so the
    // treads do not line up.
    for (float z : {-3.6f, 4.6f})
        for (int i = 0; i < 4; ++i)
            b.Add(tyre, {kRight - 0.75f, 0.11f + 0.225f * float(i), z},
                  Quaternion::Euler(90, 15.0f * float(i), 0));
    TyreColors gold = TyreColorsFor(TyreLook::GoldWall);
    bike::TyreLook wall{gold.rubber, gold.tread, false, true, gold.wall};
    b.Add(bike::TyreMesh(0.45f, wall), {kRight - 0.75f, 0.56f, 3.45f},
          Quaternion::Euler(0, 90, -8));
    for (auto [z, colour] : {std::pair{-5.6f, Hex(0x2C6FD1)}, std::pair{-6.4f, Hex(0xD1462C)}}) {
        b.Cylinder({kRight - 0.7f, 0, z}, 0.36f, 0.95f, colour);
        // The hoops are 0.015 wider in radius than the barrel; at the same radius their walls
        // would coincide with its own.
        for (float y : {0.22f, 0.7f})
            b.Cylinder({kRight - 0.7f, y, z}, 0.375f, 0.05f, Hex(0x2A2E36));
    }
    b.Cylinder({kRight - 1.4f, 0, -6.2f}, 0.36f, 0.95f, Hex(0x3F9E5A));
    // A crate's centre lies half its side above what it stands on: 0.45 for the one of 0.9 and
    // 0.35 for the one of 0.7. The third, 0.6 in size at height 1.2, has its underside at 0.9, on
    // top of the first.
    for (auto [at, s] : {std::pair{Vector3{kLeft + 0.9f, 0.45f, -6.6f}, 0.9f},
                         std::pair{Vector3{kLeft + 1.9f, 0.35f, -6.8f}, 0.7f},
                         std::pair{Vector3{kLeft + 1.1f, 1.2f, -6.5f}, 0.6f}}) {
        b.Box(at, {s, s, s}, Hex(0x9A6B3C));
        b.Box(at + Vector3{0, 0, -s * 0.5f - 0.005f}, {s * 0.95f, s * 0.12f, 0.01f}, Hex(0x6E4A28));
    }
    // Shelf over the tyres with helmets.
    b.Box({kRight - 0.3f, 2.4f, 0.5f}, {0.5f, 0.06f, 3.2f}, Hex(0x3C4048));
    Color helmets[] = {Hex(0xE04A3A), Hex(0xF0C33A), Hex(0x3A8EE0), Hex(0xEDEDED)};
    // The shelf's upper face is at 2.43, and a helmet of radius 0.17 centred at 2.6 just touches
    // it.
    for (int i = 0; i < 4; ++i)
        b.Add(bike::Slab(bike::DiscOutline({}, 0.17f, 14), -0.15f, 0.15f, helmets[i]),
              {kRight - 0.3f, 2.6f, -0.7f + 0.8f * float(i)}, Quaternion::Euler(0, 90, 0));
}

// The turntables with their glowing rings, and the lamps above them.
void Turntables(const GarageLayout& layout, Batch& plinth, Batch& stage, Batch& glow, Batch& solid,
                Batch& lampGlow) {
    const float top = GarageLayout::kTurntableTop;
    for (auto [spot, r] : {std::pair{layout.bikeSpot, GarageLayout::kBikeTurntable},
                           std::pair{layout.riderSpot, GarageLayout::kRiderTurntable}}) {
        // Rings, not discs, round the base: nothing lies hidden under the turntable.
        plinth.Ring(spot, r, r + 0.12f, 0.05f, Hex(0x1A1E26));
        // Uses 36 sides, the same number as the default of Ring and Band; keep them equal if one
        // changes, since the glowing band stands only 0.004 off this wall.
        stage.Cylinder(spot, r, top, Hex(0x4A5468), 36);
        glow.Band(spot + Vector3{0, 0.07f, 0}, r + 0.004f, 0.04f, Hex(0xFF8A1F));
        Vector3 lamp = spot + Vector3{0, 4.05f, 0};
        solid.Box(lamp + Vector3{0, 0.45f, 0}, {0.03f, 0.9f, 0.03f}, Hex(0x111318));
        solid.Cylinder(lamp, 0.34f, 0.22f, Hex(0x30353F), 16);
        // Narrower than the shade and reaching 0.01 below it, so the light shows as a disc inside
        // a dark rim when seen from underneath.
        lampGlow.Cylinder(lamp + Vector3{0, -0.01f, 0}, 0.28f, 0.02f, Hex(0xFFF4D6), 16);
    }
}

// Ceiling light strips, the neon line under the sign.
void Lights(Batch& glow) {
    // Each strip is 0.3 deep and centred on z: it starts at z + 0.15 and runs back, which makes it
    // face down like the ceiling 0.02 above it.
    for (float z : {-4.0f, 0.5f, 5.0f})
        glow.Face({-6, kHeight - 0.02f, z + 0.15f}, {12, 0, 0}, {0, 0, -0.3f}, {0, -1, 0},
                  Hex(0xEAF2FF));
    glow.Box({0, 1.55f, kBack - 0.05f}, {13.6f, 0.05f, 0.04f}, Hex(0xFF8A1F));
    glow.Box({0, 3.6f, kBack - 0.05f}, {13.6f, 0.05f, 0.04f}, Hex(0x4FD2FF));
}

engine::GameObject* Picture(const char* name, engine::Transform* parent, const char* sprite,
                            Vector3 at, float scale, Quaternion turn = Quaternion::identity()) {
    auto* g = engine::GameObject::Create(name, parent);
    // Position and rotation are set in world space, whereas the batched meshes are in the room's
    // own space. Sprites and their frames therefore line up only while the room's parent sits
    // unturned and unscaled at the world origin.
    g->transform()->setPosition(at);
    g->transform()->setRotation(turn);
    g->transform()->setLocalScale({scale, scale, 1.0f});
    g->AddComponent<engine::SpriteRenderer>()->sprite = ArtLibrary::Current().Get(sprite);
    return g;
}

// Block letters of the neon sign, as strokes on a 2 x 3 grid (x 0..2, y 0..3).
struct Stroke {
    float x0, y0, x1, y1;
};
// The stroke lists are built once and shared. A character without a case gets the empty list, so
// it draws nothing but still takes up its place in the word; a sign with other letters needs their
// strokes added here.
const std::vector<Stroke>& LetterStrokes(char c) {
    static const std::vector<Stroke> f{{0, 0, 0, 3}, {0, 3, 2, 3}, {0, 1.6f, 1.5f, 1.6f}};
    static const std::vector<Stroke> l{{0, 0, 0, 3}, {0, 0, 2, 0}};
    static const std::vector<Stroke> i{{1, 0, 1, 3}};
    static const std::vector<Stroke> p{
        {0, 0, 0, 3}, {0, 3, 2, 3}, {2, 3, 2, 1.5f}, {2, 1.5f, 0, 1.5f}};
    static const std::vector<Stroke> n{{0, 0, 0, 3}, {2, 0, 2, 3}, {0, 3, 2, 0}};
    static const std::vector<Stroke> e{
        {0, 0, 0, 3}, {0, 3, 2, 3}, {0, 1.5f, 1.6f, 1.5f}, {0, 0, 2, 0}};
    static const std::vector<Stroke> none;
    switch (c) {
        case 'F':
            return f;
        case 'L':
            return l;
        case 'I':
            return i;
        case 'P':
            return p;
        case 'N':
            return n;
        case 'E':
            return e;
    }
    return none;
}

// A word in glowing tubes on the back wall, centred on `centre`, `height` tall.
void NeonWord(Batch& glow, const char* word, Vector3 centre, float height, Color colour) {
    // A letter is 2 units wide and followed by a gap of 0.8. At a height of 0.6 the unit is 0.2,
    // the advance 0.56 and the tube 0.084 thick.
    const float unit = height / 3.0f, advance = unit * 2.8f, tube = unit * 0.42f;
    int letters = int(std::string_view(word).size());
    // The gap after the last letter is taken off before centring: eight letters of 0.56 less 0.16
    // are 4.32 wide, so a word centred on 0.3 starts at -1.86.
    float x = centre.x - (advance * float(letters) - unit * 0.8f) * 0.5f;
    for (const char* c = word; *c; ++c, x += advance)
        for (const Stroke& s : LetterStrokes(*c)) {
            Vector3 a{x + s.x0 * unit, centre.y - height * 0.5f + s.y0 * unit, centre.z};
            Vector3 b{x + s.x1 * unit, centre.y - height * 0.5f + s.y1 * unit, centre.z};
            Vector3 d = b - a;
            // Longer by one tube, half at each end, so that strokes meeting at a corner overlap
            // instead of leaving a notch.
            float length = d.magnitude() + tube;
            float angle = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
            glow.Box((a + b) * 0.5f, {length, tube, tube}, colour, Quaternion::Euler(0, 0, angle));
        }
}

// The sign over the stage and framed posters of the levels.
void Pictures(engine::Transform* parent, Batch& solid, Batch& glow) {
    // Smaller z is nearer to the viewer on this wall. The board's face is at z - 0.01, so the
    // emblem at z - 0.03 and the letters at z - 0.06 stand in front of it.
    const float z = kBack - 0.06f;
    solid.Box({-0.3f, 2.45f, z + 0.02f}, {6.1f, 1.3f, 0.06f}, Hex(0x12151C));
    Picture("Emblem", parent, "logo_emblem", {-2.6f, 2.45f, z - 0.03f}, 0.42f);
    NeonWord(glow, "FLIPLINE", {0.3f, 2.45f, z - 0.06f}, 0.6f, Hex(0xFFB23F));
    const char* posters[] = {"thumb_level_3", "thumb_level_9", "thumb_level_14", "thumb_level_17"};
    const float xs[] = {-6.9f, -4.7f, 4.7f, 6.9f};
    // Each frame is a dark box whose face lies 0.02 behind its picture, leaving the part beyond
    // the picture's edges visible as a border.
    for (int i = 0; i < 4; ++i) {
        solid.Box({xs[i], 2.35f, z + 0.03f}, {1.95f, 1.3f, 0.04f}, Hex(0x0F1116));
        Picture("Poster", parent, posters[i], {xs[i], 2.35f, z - 0.01f}, 0.72f);
    }
    Picture("Poster", parent, "thumb_level_6", {kLeft + 0.06f, 3.6f, -3.0f}, 0.9f,
            Quaternion::Euler(0, -90, 0));
    solid.Box({kLeft + 0.09f, 3.6f, -3.0f}, {0.04f, 1.55f, 2.4f}, Hex(0x0F1116));
}

}  // namespace

void BuildGarageRoom(const GarageLayout& layout, engine::Transform* parent) {
    auto* room = engine::GameObject::Create("Room", parent);
    engine::Transform* at = room->transform();
    // The turntables' glow has a batch apart from the other lights, which lets it be emitted
    // separately, ahead of the props.
    Batch shell, plinth, stage, stageGlow, props, glow;
    Floor(shell);
    Walls(shell);
    Door(props);
    Workshop(props);
    Storage(props);
    Turntables(layout, plinth, stage, stageGlow, props, glow);
    Lights(glow);
    Pictures(at, props, glow);
    Emit("Shell", at, shell, kShellLayer);
    Emit("Plinth", at, plinth, kPlinthLayer);
    Emit("Stage", at, stage, kStageLayer);
    // Over the turntables' walls it hugs (only its sides facing the camera are drawn).
    Emit("StageGlow", at, stageGlow, 0, true);
    // Props and lights share layer 0, above the shell, plinths and turntables, so the floor and
    // the stage cannot be drawn over them.
    Emit("Props", at, props, 0);
    Emit("Glow", at, glow, 0, true);
}

}  // namespace flipline
