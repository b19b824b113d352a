// The showroom camera: the turning maths, the glide between poses, and swipes that start on
// the UI turning nothing.
#include "game/garage/garage_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/transform.h"
#include "engine/ui/ui.h"
#include "game/ui/panel_builders.h"
#include "game/ui/ui_kit.h"
#include "support/runtime_fixture.h"

using flipline::GarageTurn;

namespace {

// Degrees turned over `seconds` of 60 frames a second.
float Turned(GarageTurn& t, float seconds) {
    float sum = 0;
    for (int i = 0; i < int(std::lround(seconds * 60)); ++i)
        sum += t.Step(1.0f / 60.0f);
    return sum;
}

TEST(GarageTurnTest, IdleTurnsTenDegreesASecond) {
    GarageTurn t;
    EXPECT_NEAR(Turned(t, 1.0f), 10.0f, 1e-3);
    EXPECT_EQ(t.currentScaleSpeed, 1.0f);
}

// A swipe of 100 px is 10 degrees, followed at 100 degrees a second; after it the turn keeps
// the swipe's way while easing from 100 back to 10 degrees a second.
TEST(GarageTurnTest, ASwipeIsFollowedFastThenEasesBackTheSameWay) {
    struct Case {
        float dx, dy;
        int dir;
    } cases[] = {{100, 0, 1}, {-100, 0, -1}, {-60, 80, -1}, {60, -80, 1}};
    for (const Case& c : cases) {
        GarageTurn t;
        t.Swipe({c.dx, c.dy});
        EXPECT_NEAR(t.targetRotation, 10.0f * c.dir, 1e-4) << c.dx << "," << c.dy;
        EXPECT_EQ(t.rotateDir, c.dir);
        // 6 frames at 100 deg/s consume 10 degrees (the last partial step goes idle).
        float first = t.Step(1.0f / 60.0f);
        EXPECT_NEAR(first, 100.0f / 60.0f * c.dir, 1e-4);
        EXPECT_EQ(t.currentScaleSpeed, 10.0f);
        Turned(t, 5.0f / 60.0f);
        EXPECT_LT(std::fabs(t.targetRotation), 100.0f / 60.0f + 1e-4);
        float after = t.Step(1.0f / 60.0f);
        EXPECT_GT(after * c.dir, 10.0f / 60.0f) << "still faster than idle";
        EXPECT_LT(after * c.dir, 100.0f / 60.0f);
        Turned(t, 3.0f);
        EXPECT_NEAR(t.Step(1.0f / 60.0f), 10.0f / 60.0f * c.dir, 1e-3) << "back to idle";
    }
}

TEST(GarageTurnTest, StillFingersAndSensitivityCount) {
    GarageTurn t;
    t.Swipe({0, 0});
    EXPECT_EQ(t.targetRotation, 0.0f);
    t.xSensitivity = t.ySensitivity = 0.5f;
    t.Swipe({10, 0});
    EXPECT_NEAR(t.targetRotation, 5.0f, 1e-5);
    t.Swipe({-30, 0});
    EXPECT_NEAR(t.targetRotation, -10.0f, 1e-5);
    EXPECT_EQ(t.rotateDir, -1) << "the way follows what is left to turn";
}

class GarageCameraTest : public testing_support::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::Screen::SetSize(1920, 1080);
        pivot = engine::GameObject::Create("Pivot")->transform();
        auto* eye = engine::GameObject::Create("Eye", pivot);
        camera = eye->AddComponent<flipline::GarageCamera>();
        camera->rotateObject = pivot;
        camera->cameraObject = eye->transform();
        pose = engine::GameObject::Create("Pose")->transform();
        pose->setLocalPosition({0, 2, -6});
        pose->setLocalEulerAngles({10, 0, 0});
    }
    float Yaw() const {
        float y = pivot->localEulerAngles().y;
        return y > 180 ? y - 360 : y;
    }
    // A drag along x, in steps of a frame.
    void Drag(engine::Vector2 from, float dx) {
        using engine::Input;
        Input::SimulateTouch(0, from, engine::TouchPhase::Began);
        Frames(1);
        for (int i = 1; i <= 5; ++i) {
            Input::SimulateTouch(0, from + engine::Vector2{dx * i / 5.0f, 0},
                                 engine::TouchPhase::Moved);
            Frames(1);
        }
        Input::SimulateTouch(0, from + engine::Vector2{dx, 0}, engine::TouchPhase::Ended);
        Frames(1);
    }

    engine::Transform* pivot = nullptr;
    engine::Transform* pose = nullptr;
    flipline::GarageCamera* camera = nullptr;
};

TEST_F(GarageCameraTest, GlidesToThePoseInHalfASecondThenTurns) {
    camera->SetTarget({3, 0, 1}, pose);
    EXPECT_FALSE(camera->_autoDrag);
    Frames(15);
    EXPECT_FALSE(camera->_autoDrag) << "still on its way";
    EXPECT_GT(pivot->localPosition().x, 0.5f);
    Frames(20);
    EXPECT_TRUE(camera->_autoDrag);
    EXPECT_NEAR(pivot->localPosition().x, 3.0f, 1e-4);
    EXPECT_NEAR(camera->cameraObject->localPosition().z, -6.0f, 1e-4);
    float before = Yaw();
    Frames(60);
    EXPECT_NEAR(Yaw() - before, 10.0f, 0.5f) << "ten degrees a second when left alone";
    camera->canDrag = false;
    before = Yaw();
    Frames(30);
    EXPECT_EQ(Yaw(), before);
}

// The same drag turns the showpiece from the room, and not from a button.
TEST_F(GarageCameraTest, ASwipeThatStartsOnTheUITurnsNothing) {
    flipline::UICanvas ui = flipline::MakeUICanvas();
    engine::RectTransform* panel =
        flipline::ui_kit::Node("Panel", ui.root, {0, 0}, {0, 0}, {0, 0}, {600, 600}, {0, 0});
    flipline::ui_kit::AddImage(panel, "panel_dark");
    camera->SetTarget({}, pose);
    Frames(40);
    ASSERT_TRUE(camera->_autoDrag);
    float before = Yaw();
    Drag({1200, 500}, 200);  // in the room: 20 degrees of swipe
    Frames(10);
    float overRoom = Yaw() - before;
    EXPECT_GT(overRoom, 15.0f);
    Frames(200);
    before = Yaw();
    Drag({200, 200}, 200);  // on the panel (bottom-left)
    Frames(10);
    EXPECT_LT(Yaw() - before, 3.5f) << "only the idle turn";
}

}  // namespace
