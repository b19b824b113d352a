// The world pass: back-to-front order, clipping, culling and batching, read back from a
// headless device.
#include <gtest/gtest.h>

#include "engine/graphics/extrusion.h"
#include "engine/graphics/graphics.h"
#include "graphics_fixture.h"

namespace graphics_test {
namespace {

using DrawOrderTest = HeadlessTest;

TEST_F(DrawOrderTest, NearQuadCoversFarQuadWhicheverIsMadeFirst) {
    for (bool nearFirst : {true, false}) {
        Camera* c = MakeCamera();
        MeshRenderer *nearQuad, *farQuad;
        if (nearFirst) {
            nearQuad = MeshObject(QuadMesh(4), {0, 0, 0}, Color::red());
            farQuad = MeshObject(QuadMesh(8), {0, 0, 5}, Color::blue());
        } else {
            farQuad = MeshObject(QuadMesh(8), {0, 0, 5}, Color::blue());
            nearQuad = MeshObject(QuadMesh(4), {0, 0, 0}, Color::red());
        }
        Frame();
        EXPECT_TRUE(ColorNear(Centre(), Color::red())) << "near made first: " << nearFirst;
        // Beyond the small near quad the far one shows.
        EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {3.0f, 0, 5}), Color::blue()));
        for (Object* o : {(Object*)c->gameObject(), (Object*)nearQuad->gameObject(),
                          (Object*)farQuad->gameObject()})
            Object::DestroyImmediate(o);
    }
}

TEST_F(DrawOrderTest, SortingOrderBeatsDepthAndEqualDepthsKeepCreationOrder) {
    MakeCamera();
    MeshRenderer* farButOnTop = MeshObject(QuadMesh(4), {0, 0, 5}, Color::green());
    MeshObject(QuadMesh(4), {0, 0, 0}, Color::red());
    farButOnTop->sortingOrder = 1;
    Frame();
    EXPECT_TRUE(ColorNear(Centre(), Color::green()));

    farButOnTop->sortingOrder = 0;
    farButOnTop->sortingOffset = -10.0f;  // sorts as if nearer than it is
    Frame();
    EXPECT_TRUE(ColorNear(Centre(), Color::green()));

    farButOnTop->sortingOffset = 0.0f;
    farButOnTop->transform()->setPosition({0, 0, 0});  // same depth: the later one is drawn last
    Frame();
    EXPECT_TRUE(ColorNear(Centre(), Color::red()));
}

TEST_F(DrawOrderTest, FloorReachingBehindTheCameraIsClippedAtTheNearPlane) {
    Camera* c = MakeCamera({0, 0, -10});
    // A floor under the camera from far behind it to far ahead.
    auto floor = std::make_shared<Mesh>();
    floor->setVertices({{-50, -1, -40}, {-50, -1, 40}, {50, -1, 40}, {50, -1, -40}});
    floor->setTriangles({0, 1, 2, 0, 2, 3});
    MeshObject(floor, {}, Color::green());
    Frame();
    // Below the horizon the floor shows, above it nothing was drawn (an unclipped triangle
    // with corners behind the camera would flip over and smear across the sky).
    EXPECT_TRUE(ColorNear(Pixel(kWidth / 2, kHeight - 2), Color::green()));
    EXPECT_TRUE(ColorNear(Pixel(5, kHeight - 2), Color::green()));
    EXPECT_TRUE(ColorNear(Pixel(kWidth / 2, 2), kBackground));
    EXPECT_TRUE(ColorNear(Pixel(5, 2), kBackground));
    EXPECT_GE(Graphics::lastFrameStats().trianglesDrawn, 2);
    (void)c;
}

TEST_F(DrawOrderTest, NothingBehindTheCameraOrBeyondTheFarPlaneIsDrawn) {
    Camera* c = MakeCamera({0, 0, -10});
    c->farClipPlane = 50.0f;
    MeshObject(QuadMesh(30), {0, 0, -12}, Color::red());   // behind
    MeshObject(QuadMesh(300), {0, 0, 60}, Color::blue());  // beyond the far plane
    Frame();
    EXPECT_TRUE(ColorNear(Centre(), kBackground));
    RenderStats s = Graphics::lastFrameStats();
    EXPECT_EQ(s.trianglesDrawn, 0);
    EXPECT_EQ(s.cameras, 1);
}

TEST_F(DrawOrderTest, BackFacesAreDrawnUnlessCulled) {
    MakeCamera();
    MeshRenderer* r = MeshObject(QuadMesh(4), {}, Color::red());
    r->transform()->setEulerAngles({0, 180, 0});  // turned away from the camera
    Frame();
    EXPECT_TRUE(ColorNear(Centre(), Color::red()));
    r->cullBackFaces = true;
    Frame();
    EXPECT_TRUE(ColorNear(Centre(), kBackground));
    // A mirror keeps which side is the front: the winding is turned round with it.
    r->transform()->setLocalScale({-1, 1, 1});
    Frame();
    EXPECT_TRUE(ColorNear(Centre(), kBackground));
    r->transform()->setEulerAngles({0, 0, 0});
    Frame();
    EXPECT_TRUE(ColorNear(Centre(), Color::red()));
}

TEST_F(DrawOrderTest, ClosedBoxDrawnTwoSidedShowsOnlyItsOuterFaces) {
    // A straight side view from above and to the right: every wall of the box reaches equally
    // deep, yet the top and right faces must not be painted over by the bottom and left ones
    // behind them.
    Camera* c = MakeCamera({3, 3, -6});
    auto box = std::make_shared<Mesh>(Mesh::Box({2, 2, 2}));
    std::vector<Color> faces;
    const Color palette[6] = {Color::red(),   Color::blue(),  Color::yellow(),
                              Color::green(), Color::black(), Color::white()};
    for (const Color& k : palette)
        for (int i = 0; i < 4; ++i)
            faces.push_back(k);
    box->setColors(faces);  // front, back, left, right, bottom, top
    MeshObject(box, {}, Color::white());
    Frame();
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {0, 0, -1}), Color::red()));   // front
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {0, 1, 0}), Color::white()));  // top
    // Low on the right face: the bottom face lies right behind it.
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {1, -0.6f, 0.2f}), Color::green()));
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {1, 0, 0}), Color::green()));
}

TEST_F(DrawOrderTest, GroundTopDrawsBeforeWhatStandsOnIt) {
    // Seen from above, the part of the ground's top behind a crate's front face reaches up into
    // the crate's picture; it must not be painted over the crate.
    Camera* c = MakeCamera({0, 3, -8});
    ExtrudedShape ground = ExtrudedShape::Ground({{-10, 0}, {10, 0}}, -5.0f, -2.0f, 2.0f);
    ground.topColor = Color::green();
    MeshObject(Extrusion::BuildShared(ground), {}, Color::white());
    ExtrudedShape crate = ExtrudedShape::Box(Rect(-0.5f, 0, 1, 1));
    crate.frontColor = crate.sideColor = crate.topColor = Color::red();
    MeshObject(Extrusion::BuildShared(crate), {}, Color::white());
    Frame();
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {0, 0.08f, -0.5f}), Color::red()));
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {0, 0.5f, -0.5f}), Color::red()));
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {3, 0, 0}), Color::green()));
}

TEST_F(DrawOrderTest, HiddenRenderersAndMaskedLayersAreNotDrawn) {
    Camera* c = MakeCamera();
    MeshRenderer* r = MeshObject(QuadMesh(4), {}, Color::red());
    r->setEnabled(false);
    Frame();
    EXPECT_TRUE(ColorNear(Centre(), kBackground));
    r->setEnabled(true);
    r->gameObject()->SetActive(false);
    Frame();
    EXPECT_TRUE(ColorNear(Centre(), kBackground));
    r->gameObject()->SetActive(true);
    r->gameObject()->setLayer(5);
    c->cullingMask = ~(1u << 5);
    Frame();
    EXPECT_TRUE(ColorNear(Centre(), kBackground));
    c->cullingMask = 1u << 5;
    Frame();
    EXPECT_TRUE(ColorNear(Centre(), Color::red()));
}

TEST_F(DrawOrderTest, OpaqueMeshesOfOneKindGoOutInOneBatch) {
    MakeCamera({0, 0, -20});
    auto shared = std::make_shared<Material>(Color(0.7f, 0.5f, 0.3f));
    for (int i = 0; i < 20; ++i) {
        GameObject* g = GameObject::Create("Crate");
        g->transform()->setPosition({-8.0f + i * 0.8f, float(i % 3), float(i % 4)});
        g->AddComponent<MeshFilter>()->setSharedMesh(
            std::make_shared<Mesh>(Mesh::Box({0.5f, 0.5f, 0.5f})));
        g->AddComponent<MeshRenderer>()->setSharedMaterial(shared);
    }
    Frame();
    RenderStats s = Graphics::lastFrameStats();
    EXPECT_EQ(s.renderers, 20);
    EXPECT_EQ(s.trianglesSubmitted, 20 * 12);
    EXPECT_EQ(s.drawCalls, 1);
}

TEST_F(DrawOrderTest, CamerasDrawInDepthOrderOverEachOther) {
    Camera* back = MakeCamera();
    Camera* front = MakeCamera();
    front->clearFlags = CameraClearFlags::Nothing;
    back->cullingMask = 1u << 0;
    front->cullingMask = 1u << 1;
    MeshObject(QuadMesh(100), {0, 0, 5}, Color::blue());
    MeshRenderer* overlay = MeshObject(QuadMesh(2), {0, 0, 0}, Color::red());
    overlay->gameObject()->setLayer(1);
    back->depth = 0;
    front->depth = 1;
    Frame();
    EXPECT_TRUE(ColorNear(Centre(), Color::red()));
    EXPECT_EQ(Graphics::lastFrameStats().cameras, 2);
    // Made later but drawn first: the clearing camera now wipes the other one's quad.
    back->depth = 2;
    Frame();
    EXPECT_TRUE(ColorNear(Centre(), Color::blue()));
}

}  // namespace
}  // namespace graphics_test
