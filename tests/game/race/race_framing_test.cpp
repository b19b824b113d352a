// What the race camera shows: the bike and rider big enough to read, and never the end of the
// world (the ground stops short of the screen's edge after the finish).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/transform.h"
#include "game/race/bc_camera.h"
#include "game/race/race_replay.h"
#include "race_fixture.h"

#ifndef FLIPLINE_ASSETS_DIR
#define FLIPLINE_ASSETS_DIR "assets"
#endif

namespace {

constexpr float kScreenWidth = 1280.0f;

// The on-screen width in pixels of the bike's and the rider's models (its effects left out).
float BikeWidthOnScreen(const flipline::LevelController& race, const engine::Camera& camera) {
    const engine::GameObject* car = race.CarObject.get();
    if (!car) return 0.0f;
    float lo = 1e9f, hi = -1e9f;
    for (engine::Renderer* r : car->GetComponentsInChildren<engine::MeshRenderer>(false)) {
        engine::Bounds b = r->bounds();
        if (b.size() == engine::Vector3::zero()) continue;
        for (int i = 0; i < 8; ++i) {
            engine::Vector3 corner{(i & 1) ? b.max().x : b.min().x, (i & 2) ? b.max().y : b.min().y,
                                   (i & 4) ? b.max().z : b.min().z};
            float x = camera.WorldToViewportPoint(corner).x * kScreenWidth;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
    }
    return hi > lo ? hi - lo : 0.0f;
}

// The world x seen at the screen's left and right edges, `depth` beyond the bike's plane.
std::pair<float, float> SeenAt(const engine::Camera& camera, float depth) {
    float distance = depth - camera.transform()->position().z;
    return {camera.ViewportToWorldPoint({0.0f, 0.5f, distance}).x,
            camera.ViewportToWorldPoint({1.0f, 0.5f, distance}).x};
}

class RaceFramingTest : public race_testing::RaceTest {
  protected:
    void SetUp() override {
        RaceTest::SetUp();
        engine::Screen::SetSize(1280, 720);
    }
};

TEST_F(RaceFramingTest, BikeAndRiderSpanASixthOfTheScreenWhileRiding) {
    // Level 1 ridden as recorded: starts, hills, a long descent at speed and the finish.
    flipline::Replay replay =
        flipline::LoadReplayFile(std::string(FLIPLINE_ASSETS_DIR) + "/levels/level_01.replay");
    std::unique_ptr<flipline::ReplayInput> input;
    flipline::RaceSessionOptions o;
    o.selection = flipline::SelectionFromCatalogues(flipline::ShippedCatalogues(), 1);
    o.makeInput = [&](const flipline::LevelController& race) {
        input = std::make_unique<flipline::ReplayInput>(replay.steps, race);
        return input.get();
    };
    session = std::make_unique<flipline::RaceSession>(o);
    session->Begin();
    std::vector<float> widths;
    flipline::RaceResult r = session->Run(6000, [&] {
        flipline::LevelController* race = session->controller();
        engine::Camera* camera = engine::Camera::main();
        if (!race || !camera || !race->isRacing || race->isEndGame) return;
        widths.push_back(BikeWidthOnScreen(*race, *camera));
    });
    ASSERT_EQ(r.outcome, "finished");
    ASSERT_GT(widths.size(), 600u);
    std::sort(widths.begin(), widths.end());
    float median = widths[widths.size() / 2];
    float low = widths[widths.size() / 10];
    std::printf("bike on screen: median %.0f px, tenth %.0f px, least %.0f px, most %.0f px\n",
                median, low, widths.front(), widths.back());
    EXPECT_GE(median, kScreenWidth / 6.0f);
    // Pulled back for speed and jumps, it still reads.
    EXPECT_GE(low, kScreenWidth / 7.0f);
    EXPECT_LE(widths.back(), kScreenWidth / 2.5f) << "not so close the way ahead is hidden";
}

// Short ground on both sides of the start: the bike rides off its far end after the finish.
const char* kShortLevel = R"({
  "format": "flipline-level", "version": 1,
  "root": {"name": "ShortLevel",
    "components": [{"type": "Level", "startPoint": "StartGate/Spawn", "startAnim": "StartGate"}],
    "children": [
      {"name": "Ground", "components": [{"type": "Terrain",
        "points": [[-6, 0], [0, 0], [30, 0], [60, 0]]}]},
      {"name": "StartGate", "piece": "start_gate"},
      {"name": "Finish", "piece": "finish_line", "position": [25, 0, 0]}
    ]}})";

TEST_F(RaceFramingTest, TheViewStaysInsideTheGroundAtBothEnds) {
    WriteLevel("short_level", kShortLevel);
    flipline::LevelController* race = StartRace("short_level");
    ASSERT_TRUE(UntilRacing(race));
    touch.gas = true;
    // The ground's far edge (z = 2) is where the end would show first.
    float worst = 1e9f;
    float farthest = 0.0f;
    for (int i = 0; i < 900; ++i) {
        Frames(1);
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        auto [left, right] = SeenAt(*camera, 2.0f);
        worst = std::min({worst, left - (-6.0f), 60.0f - right});
        if (race->bikeController) farthest = std::max(farthest, BikeX(race));
    }
    EXPECT_GT(farthest, 55.0f) << "the bike reached the far end";
    EXPECT_GE(worst, -0.01f) << "an end of the ground came into view";
}

TEST_F(RaceFramingTest, AWorldNarrowerThanTheViewIsCentred) {
    auto* body = engine::GameObject::Create("Torso")->AddComponent<engine::Rigidbody2D>();
    body->setBodyType(engine::RigidbodyType2D::Kinematic);
    body->transform()->setPosition({3.0f, 0.0f, 0.0f});
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->AddComponent<engine::Camera>()->fieldOfView = 40.0f;
    auto* cam = eye->AddComponent<flipline::BC_Camera>();
    cam->Offset() = {2.0f, 1.0f, -10.0f};
    cam->SetTarget(body);
    cam->SetWorldSpan(-1.0f, 5.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(eye->transform()->position().x, 2.0f);
    // A reversed span is ignored.
    cam->SetWorldSpan(9.0f, 1.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(eye->transform()->position().x, 2.0f);
}

}  // namespace
