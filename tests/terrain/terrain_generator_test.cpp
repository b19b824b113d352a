/*
 * Turns splines into ground and checks both results, the collider that bodies meet and the mesh
 * that is drawn. A test puts a generator on a game object, then either starts generation and steps
 * frames or has it finished in one call, and afterwards reads the collider, the mesh data or the
 * child objects. Physics checks drop bodies near the ground and compare where they are after a
 * fixed number of frames. Mesh checks walk the triangles and add up areas, depths, normals and
 * colours. The runtime from the base fixture must be running first; only the strata depth check
 * does without it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/game_object.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "support/runtime_fixture.h"
#include "terrain/terrain_face.h"
#include "terrain/terrain_generator.h"

using namespace terrain;
using namespace engine;

namespace {

class TerrainGeneratorTest : public testing_support::RuntimeTest {
  protected:
    TerrainGenerator* MakeGenerator() {
        auto* g = GameObject::Create("Level");
        return g->AddComponent<TerrainGenerator>();
    }
    // A parabola with its floor at the origin: y = 0.02 * x * x gives 2 at x = 10, 8 at x = 20 and
    // 32 at the ends. The loop includes both ends, so 41 points make 40 segments, a number the
    // frame-by-frame test relies on.
    static TerrainSpline Valley() {
        std::vector<Vector2> pts;
        for (int i = 0; i <= 40; ++i) {
            float x = -40.0f + i * 2.0f;
            pts.push_back({x, 0.02f * x * x});
        }
        return TerrainSpline::Through(pts);
    }
    // The box keeps its default size. The resting heights expected below take it to be one unit
    // high, with its centre 0.5 above the ground.
    Rigidbody2D* Crate(Vector2 at) {
        auto* g = GameObject::Create("Crate");
        g->transform()->setPosition({at.x, at.y, 0.0f});
        auto* rb = g->AddComponent<Rigidbody2D>();
        g->AddComponent<BoxCollider2D>();
        return rb;
    }
    // Straight edges between the points: Bezier with no handles.
    static TerrainSpline Block() {
        // Corners run anticlockwise from the bottom left, and the last argument closes the
        // outline, giving a block 10 wide with its top at 2.
        TerrainSpline s = TerrainSpline::Through({{-5, 0}, {5, 0}, {5, 2}, {-5, 2}}, true);
        s.mode = SplineMode::Bezier;
        return s;
    }
    Rigidbody2D* Ball(Vector2 at, float r = 0.4f) {
        auto* g = GameObject::Create("Ball");
        g->transform()->setPosition({at.x, at.y, 0.0f});
        auto* rb = g->AddComponent<Rigidbody2D>();
        g->AddComponent<CircleCollider2D>()->setRadius(r);
        return rb;
    }
};

TEST_F(TerrainGeneratorTest, GenerationTakesFramesAndReportsDoneOnce) {
    TerrainGenerator* gen = MakeGenerator();
    // 40 segments at 8 a frame take at least five frames, so one frame must leave the work
    // unfinished, and the ten after it leave room to finish.
    gen->segmentsPerFrame = 8;
    int reports = 0;
    // The checks inside the listener pin the order: the done flag and the collider are in place
    // before anyone is told.
    gen->onDone().Add([&](TerrainGenerator& g) {
        ++reports;
        EXPECT_TRUE(g.isDone());
        EXPECT_NE(g.groundCollider(), nullptr);
    });
    gen->Generate(Valley());
    EXPECT_FALSE(gen->isDone());
    Frames(1);
    EXPECT_FALSE(gen->isDone());  // 40 segments at 8 a frame
    EXPECT_TRUE(gen->isGenerating());
    // More frames than the work needs, which also shows that the report is not repeated on later
    // frames.
    Frames(10);
    EXPECT_TRUE(gen->isDone());
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(gen->groundCollider()->gameObject()->layer(), LayerMask::kGround);
    EXPECT_GT(gen->mesh().triangleCount(), 0u);
    // Regenerating replaces the ground and reports again.
    gen->GenerateNow(TerrainSpline::Through({{-10, 0}, {10, 0}}));
    // No frame runs in between, so GenerateNow has to finish and report before it returns.
    EXPECT_EQ(reports, 2);
    // Still two after a second generation, so the first pair of children was removed and not left
    // underneath.
    EXPECT_EQ(gen->transform()->childCount(), 2);  // the collider and the mesh
}

TEST_F(TerrainGeneratorTest, TheGroundHoldsWhatFallsOnItAndLetsThingsUpFromBelow) {
    TerrainGenerator* gen = MakeGenerator();
    gen->GenerateNow(Valley());
    // Dropped close to the lowest point, so it ends on the nearly level floor at y = 0, with its
    // centre half a box higher.
    Rigidbody2D* above = Crate({0.5f, 6.0f});
    // Half sunk into the ground from below: a two-sided surface would shove it up and out.
    Rigidbody2D* below = Ball({-10.0f, 0.02f * 100.0f - 0.3f});
    // Surface height here is 8, so the ball starts at 5, wholly underneath, and needs its upward
    // speed to get through.
    Rigidbody2D* rising = Ball({20.0f, 0.02f * 400.0f - 3.0f});
    rising->setVelocity({0.0f, 12.0f});
    Frames(240);
    float groundAt10 = 0.02f * 100.0f;
    // Rests on the valley floor.
    EXPECT_NEAR(above->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(above->velocity().magnitude(), 0.0f, 0.01f);
    EXPECT_LT(below->position().y, groundAt10 - 5.0f);
    // The rising ball passed up through the surface and then landed on it from above.
    EXPECT_GT(rising->position().y, 0.2f);
    // After landing the ball may roll down the slope, so only a range is checked: above the valley
    // floor and no higher than about where it came through.
    EXPECT_LT(rising->position().y, 0.02f * 400.0f + 0.5f);
}

TEST_F(TerrainGeneratorTest, AClosedShapeIsSolidFromOutside) {
    TerrainGenerator* gen = MakeGenerator();
    gen->GenerateNow(Block());
    EXPECT_TRUE(gen->groundCollider()->loop());
    Rigidbody2D* onTop = Crate({0.0f, 6.0f});
    // The crate spans 0.5 to 1.5 in height, so it starts clear of every edge of the block.
    Rigidbody2D* inside = Crate({2.0f, 1.0f});
    Frames(180);
    // Block top at 2 plus half a crate.
    EXPECT_NEAR(onTop->position().y, 2.5f, 0.03f);
    EXPECT_LT(inside->position().y, -5.0f);  // fell out through the bottom
    // Cast at x = -3, well to the side of the crate resting at x = 0, so the ground is the first
    // thing the ray meets.
    RaycastHit2D hit = Physics2D::Raycast({-3.0f, 10.0f}, {0.0f, -1.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, gen->groundCollider());
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
}

// The face under a flat surface: edge, surface layer, strata and deep fill tile it from the
// surface down to the base with nothing missing and nothing twice; details lie just in front.
TEST_F(TerrainGeneratorTest, TheFrontFaceTilesTheGroundDownToItsBaseUnderALitTop) {
    for (Surface surface :
         {Surface::Grass, Surface::Sand, Surface::Snow, Surface::Rock, Surface::Lava}) {
        SCOPED_TRACE(static_cast<int>(surface));
        TerrainGenerator* gen = MakeGenerator();
        // Sets the thickness that the surface layer check further down is measured against.
        gen->meshSettings.lipHeight = 0.3f;
        gen->meshSettings.surface = surface;
        TerrainSpline flatTop = TerrainSpline::Through({{0, 2}, {10, 2}});
        // The surface at 2 and a base depth of 6 put the bottom at -4, the limits used throughout
        // this test.
        flatTop.baseDepth = 6.0f;
        gen->GenerateNow(flatTop);
        const TerrainMesh& m = gen->mesh();
        ASSERT_EQ(m.topStrip.size(), m.triangleCount());
        ASSERT_EQ(m.shades.size(), m.triangleCount());
        const float zFront = gen->meshSettings.zFront;
        float faceArea = 0.0f, topArea = 0.0f, detailArea = 0.0f;
        // Indexed by the numeric value of Shade, so those values must stay below 16.
        float deepest[16] = {};
        // Starts above any real height. A layer without triangles keeps 99 and fails the order
        // check below when the layer above it was found.
        for (float& d : deepest)
            d = 99.0f;
        for (size_t t = 0; t < m.triangleCount(); ++t) {
            Vector3 a = m.vertices[m.triangles[3 * t]], b = m.vertices[m.triangles[3 * t + 1]],
                    c = m.vertices[m.triangles[3 * t + 2]];
            Vector3 n = m.normals[m.triangles[3 * t]];
            Vector3 cross = Vector3::Cross(b - a, c - a);
            float area = 0.5f * cross.magnitude();
            // A triangle with almost no area has no reliable direction, so its winding is not
            // checked.
            if (area > 1e-7f) {
                EXPECT_GT(Vector3::Dot(cross, n), 0.0f) << "winding follows the normal";
            }
            for (Vector3 v : {a, b, c}) {
                EXPECT_LE(v.y, 2.0f + 1e-4f) << "nothing above the surface";
                EXPECT_GE(v.y, -4.0f - 1e-4f) << "nothing below the base";
            }
            int shade = static_cast<int>(m.shades[t]);
            deepest[shade] = std::min({deepest[shade], a.y, b.y, c.y});
            // Sorts triangles three ways: facing the viewer on the front plane is the face, facing
            // the viewer on another plane is a detail, and the rest must be the lit top.
            if (n.z < -0.9f && std::fabs(a.z - zFront) < 1e-6f) {
                faceArea += area;
            } else if (n.z < -0.9f) {
                EXPECT_LT(a.z, zFront) << "details in front of the face";
                detailArea += area;
            } else {
                EXPECT_EQ(m.shades[t], Shade::Top);
                EXPECT_NEAR(n.y, 1.0f, 1e-5f);
                EXPECT_NEAR(a.y, 2.0f, 1e-5f);
                topArea += area;
            }
            if (m.topStrip[t] && n.z < -0.9f) {
                // The layer's lower edge may vary by up to 30 percent: 0.3 * 1.3 = 0.39, so
                // nothing in it reaches below 1.61.
                EXPECT_GE(std::min({a.y, b.y, c.y}), 2.0f - 0.3f * 1.3f) << "the surface layer";
            }
        }
        // Front: 10 m wide from the surface at 2 down to the base 6 m below.
        EXPECT_NEAR(faceArea, 10.0f * 6.0f, 1e-3f);
        EXPECT_LT(detailArea, faceArea * 0.1f);
        // Top band: 10 m long, as deep as the extrusion.
        EXPECT_NEAR(topArea, 10.0f * (gen->meshSettings.zBack - gen->meshSettings.zFront), 1e-3f);
        // Layer by layer downwards.
        const Shade order[] = {Shade::Edge,     Shade::Layer,    Shade::Stratum1,
                               Shade::Stratum2, Shade::Stratum3, Shade::Deep};
        for (size_t k = 1; k < std::size(order); ++k)
            EXPECT_LE(deepest[static_cast<int>(order[k])], deepest[static_cast<int>(order[k - 1])])
                << k;
        EXPECT_NEAR(deepest[static_cast<int>(Shade::Deep)], -4.0f, 1e-4f);
        // Removed at once, so the next surface starts without this ground.
        Object::DestroyImmediate(gen->gameObject());
    }
}

// Depth grows downwards. The first stratum must lie deeper than 0.55, and each later one more than
// 0.2 below the one before at the same spot.
TEST(StrataTest, WaveButNeverCross) {
    for (float along = 0.0f; along < 200.0f; along += 0.37f) {
        float above = 0.35f;
        for (int k = 1; k <= 3; ++k) {
            float d = StratumDepth(k, along, 0.35f);
            EXPECT_GT(d, above + 0.2f) << "stratum " << k << " at " << along;
            above = d;
        }
    }
}

TEST_F(TerrainGeneratorTest, AClosedShapesTopStripIsItsUpperSideOnly) {
    TerrainGenerator* gen = MakeGenerator();
    gen->GenerateNow(Block());
    const TerrainMesh& m = gen->mesh();
    int topUp = 0;
    for (size_t t = 0; t < m.triangleCount(); ++t) {
        Vector3 n = m.normals[m.triangles[3 * t]];
        // Every flagged triangle must face upwards here, so a flagged one on the front would fail.
        // The unflagged sides and bottom must not face up, and front triangles are left out by
        // their z normal.
        if (m.topStrip[t]) {
            EXPECT_GT(n.y, 0.3f);
            ++topUp;
        } else if (n.z == 0.0f) {
            EXPECT_LE(n.y, 0.3f);
        }
    }
    // Without this, a mesh with no flagged triangle at all would pass the loop.
    EXPECT_GT(topUp, 0);
}

}  // namespace

namespace {

TEST_F(TerrainGeneratorTest, TheGroundIsDrawnInItsColoursDarkeningWithDepth) {
    TerrainGenerator* gen = MakeGenerator();
    // Colours are set before generating, because the mesh built by that call carries them.
    gen->colors.top = Color::green();
    gen->colors.front = Color(0.6f, 0.4f, 0.2f, 1.0f);
    gen->GenerateNow(TerrainSpline::Through({{0, 2}, {10, 3}, {20, 2}}));
    Transform* meshObject = gen->transform()->Find("GroundMesh");
    ASSERT_NE(meshObject, nullptr);
    auto* filter = meshObject->gameObject()->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(meshObject->gameObject()->GetComponent<MeshRenderer>(), nullptr);
    const Mesh& mesh = *filter->sharedMesh();
    const TerrainMesh& data = gen->mesh();
    ASSERT_EQ(static_cast<size_t>(mesh.triangleCount()), data.triangleCount());
    // Reads the colour at the first corner of each triangle and expects the colour of that
    // triangle's shade.
    for (size_t t = 0; t < data.triangleCount(); ++t)
        EXPECT_EQ(mesh.ColorAt(mesh.triangles()[3 * t]), gen->colors.Of(data.shades[t]));
    EXPECT_EQ(mesh.vertices(), data.vertices);
    EXPECT_EQ(gen->colors.Of(Shade::Top), Color::green());
    // Sums the colour channels and leaves alpha out, so opacity cannot pass for brightness.
    auto light = [](Color c) { return c.r + c.g + c.b; };
    EXPECT_GT(light(gen->colors.Of(Shade::Edge)), light(Color::green())) << "a lit edge";
    const Shade down[] = {Shade::Stratum1, Shade::Stratum2, Shade::Stratum3, Shade::Deep};
    for (size_t k = 1; k < std::size(down); ++k)
        EXPECT_LT(light(gen->colors.Of(down[k])), light(gen->colors.Of(down[k - 1])));
}

}  // namespace
