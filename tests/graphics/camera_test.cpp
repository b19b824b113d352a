// Projection maths of the camera: no drawing device needed.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/ray.h"
#include "engine/render/texture.h"
#include "engine/transform.h"
#include "support/runtime_fixture.h"

namespace {

using namespace engine;

// Checks the camera's conversions between world, viewport and screen space, its rays and matrices,
// and which camera counts as the main one. Tests that need a camera build it with MakeCamera,
// which poses a new game object, and compare vectors component by component with ExpectNear.
// Expected values are worked out by hand or by plain trigonometry, or come from converting a point
// there and back. Screen size is shared static state, so a test that expects pixel values sets it
// before converting.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public testing_support::RuntimeTest {
  protected:
    // Without Euler angles the camera looks along +z, so tests that pass only a position can read
    // depth straight off the z difference.
    Camera* MakeCamera(Vector3 at, Vector3 euler = {}, const char* name = "Camera") {
        GameObject* g = GameObject::Create(name);
        g->transform()->setPosition(at);
        g->transform()->setEulerAngles(euler);
        return g->AddComponent<Camera>();
    }
};

struct Pose {
    Vector3 position;
    Vector3 euler;
    float fov;
};

TEST_F(CameraTest, ViewportPointsRoundTripAtEveryDepth) {
    const Pose poses[] = {
        {{0, 0, -10}, {0, 0, 0}, 60},
        {{3, 2, -15}, {12, 0, 0}, 45},   // a side view tilted down
        {{-4, 1, -8}, {-5, 20, 3}, 80},  // turned and rolled
        {{0, 50, 0}, {90, 0, 0}, 30},    // looking straight down
    };
    // The z of a viewport point is a depth, not a 0 to 1 value. The last point lies outside the
    // view in x and y, so the conversions must not clamp to the visible area.
    const Vector3 viewportPoints[] = {
        {0.5f, 0.5f, 1}, {0, 0, 3}, {1, 1, 10}, {0.2f, 0.9f, 40}, {1.3f, -0.2f, 7}};
    for (const Pose& pose : poses) {
        Camera* c = MakeCamera(pose.position, pose.euler);
        c->fieldOfView = pose.fov;
        for (Vector3 vp : viewportPoints) {
            Vector3 world = c->ViewportToWorldPoint(vp);
            // The depth is the distance along the camera's forward axis.
            EXPECT_NEAR(Vector3::Dot(world - pose.position, c->transform()->forward()), vp.z,
                        1e-3f);
            ExpectNear(c->WorldToViewportPoint(world), vp);
            Vector3 screen = c->WorldToScreenPoint(world);
            // The tolerance grows with depth, because the same small error on screen covers more
            // world space further away: 0.002 at depth 1, 0.08 at depth 40.
            ExpectNear(c->ScreenToWorldPoint(screen), world, 2e-3f * vp.z);
        }
        // Destroying the whole game object keeps cameras of earlier poses from piling up while the
        // loop runs.
        Object::DestroyImmediate(c->gameObject());
    }
}

TEST_F(CameraTest, PointAheadIsTheScreenCentre) {
    Screen::SetSize(1280, 720);
    Camera* c = MakeCamera({5, 2, -10});
    ExpectNear(c->WorldToViewportPoint({5, 2, 0}), {0.5f, 0.5f, 10});
    // The centre of 1280 x 720 is (640, 360), and the depth from z = -10 to z = 7 is 17.
    ExpectNear(c->WorldToScreenPoint({5, 2, 7}), {640, 360, 17});
}

TEST_F(CameraTest, FieldOfViewIsVerticalAndAspectWidensIt) {
    Camera* c = MakeCamera({0, 0, 0});
    struct Case {
        float fov;
        int width, height;
    };
    // A wide, a square and a tall screen: if the angle were applied to the width, the square case
    // alone would not show it.
    for (Case k : {Case{60, 1280, 720}, Case{40, 800, 800}, Case{90, 640, 960}}) {
        Screen::SetSize(k.width, k.height);
        c->fieldOfView = k.fov;
        const float d = 12.0f;
        // Half the view's height at depth d. With a field of view of 90 degrees and d = 12 it is
        // 12, and the 640 x 960 screen's aspect of 2/3 makes the half width 8.
        float halfHeight = d * std::tan(k.fov * Mathf::Deg2Rad * 0.5f);
        float aspect = float(k.width) / float(k.height);
        EXPECT_FLOAT_EQ(c->aspect(), aspect);
        ExpectNear(c->WorldToViewportPoint({0, halfHeight, d}), {0.5f, 1.0f, d});
        ExpectNear(c->WorldToViewportPoint({-halfHeight * aspect, -halfHeight, d}), {0, 0, d});
        ExpectNear(c->WorldToScreenPoint({halfHeight * aspect, 0, d}),
                   {float(k.width), k.height * 0.5f, d}, 0.05f);
    }
    // A set aspect wins over the screen's, and a target texture's size over the screen's.
    c->setAspect(2.0f);
    EXPECT_FLOAT_EQ(c->aspect(), 2.0f);
    c->ResetAspect();
    // The aspect set by hand has to be reset first, or it would hide the texture's 300 / 100 = 3.
    c->targetTexture = Texture::CreateRenderTarget(300, 100);
    EXPECT_FLOAT_EQ(c->aspect(), 3.0f);
    EXPECT_EQ(c->pixelWidth(), 300);
}

TEST_F(CameraTest, ScreenPointRaysMeetTheLevelPlaneUnderThePoint) {
    Screen::SetSize(1280, 720);
    Camera* c = MakeCamera({3, 4, -15}, {10, 0, 0});
    const Vector3 screenPoints[] = {{640, 360, 0}, {0, 0, 0}, {1280, 720, 0}, {100, 600, 0}};
    for (Vector3 s : screenPoints) {
        Ray ray = c->ScreenPointToRay(s);
        EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
        // Rays start on the near plane.
        EXPECT_NEAR(
            Vector3::Dot(ray.origin - c->transform()->position(), c->transform()->forward()),
            c->nearClipPlane, 1e-4f);
        auto hit = IntersectPlaneZ(ray, 0.0f);
        // Stops the test here on a miss, since the lines below dereference the optional.
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->z, 0.0f, 1e-4f);
        Vector3 back = c->WorldToScreenPoint(*hit);
        // Only x and y are compared: s.z is 0, while back.z holds the depth of the hit.
        EXPECT_NEAR(back.x, s.x, 0.05f);
        EXPECT_NEAR(back.y, s.y, 0.05f);
    }
    // Unturned, the centre ray hits the plane straight ahead of the camera.
    Camera* flat = MakeCamera({-2, 1, -10});
    auto hit = IntersectPlaneZ(flat->ViewportPointToRay({0.5f, 0.5f, 0}));
    ASSERT_TRUE(hit.has_value());
    ExpectNear(*hit, {-2, 1, 0});
}

TEST_F(CameraTest, RaysMissPlanesBehindOrAlongThem) {
    Ray ray({0, 0, -10}, {0, 0, 1});
    float enter = 0;
    EXPECT_FALSE(Plane(Vector3::back(), Vector3(0, 0, -20)).Raycast(ray, enter));  // behind
    // The distance is written even on a miss: the plane at z = -20 lies 10 behind the ray's start
    // at z = -10, so it comes out negative.
    EXPECT_LT(enter, 0.0f);
    EXPECT_FALSE(Plane(Vector3::up(), Vector3::zero()).Raycast(ray, enter));  // parallel
    EXPECT_TRUE(Plane(Vector3::back(), Vector3(0, 0, 5)).Raycast(ray, enter));
    // From z = -10 to the plane at z = 5 along a unit direction is 15.
    EXPECT_FLOAT_EQ(enter, 15.0f);
}

TEST_F(CameraTest, MatricesPlaceTheCameraAtTheOriginLookingDownZ) {
    Camera* c = MakeCamera({1, 2, -3}, {0, 30, 0});
    Matrix4x4 view = c->worldToCameraMatrix();
    ExpectNear(view.MultiplyPoint3x4({1, 2, -3}), {0, 0, 0});
    // A direction takes no translation, so this checks the rotation alone, and that forward is +z
    // in camera space.
    ExpectNear(view.MultiplyVector(c->transform()->forward()), {0, 0, 1});
    // Points on the far plane land on clip depth +1, on the near plane on -1.
    Matrix4x4 toClip = c->projectionMatrix() * view;
    Vector3 onFar = c->transform()->position() + c->transform()->forward() * c->farClipPlane;
    Vector3 onNear = c->transform()->position() + c->transform()->forward() * c->nearClipPlane;
    EXPECT_NEAR(toClip.MultiplyPoint(onFar).z, 1.0f, 1e-3f);
    EXPECT_NEAR(toClip.MultiplyPoint(onNear).z, -1.0f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({}, {}, "First");
    Camera* second = MakeCamera({}, {}, "Second");
    // Neither camera is tagged yet, so the one made first wins.
    EXPECT_EQ(Camera::main(), first);
    second->gameObject()->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), second);
    second->setEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    // The camera component stays enabled here; an inactive game object is enough to rule it out.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Re-enabling keeps creation order: the first camera is first again.
    second->setEnabled(true);
    // The tag has to go, or the second camera would win by it and creation order would not be
    // tested.
    second->gameObject()->setTag("Untagged");
    first->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCameras().size(), 2u);
}

TEST_F(CameraTest, WithoutAPresentationFramesRunAndRenderingDoesNothing) {
    Camera* c = MakeCamera({0, 0, -10});
    EXPECT_FALSE(c->Render());
    runtime->RunFrames(3);
    // The conversions still work after frames have run with nothing to draw to.
    ExpectNear(c->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});
}

}  // namespace
