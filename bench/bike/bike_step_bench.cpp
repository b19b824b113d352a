// One physics step of a race: bike, rider, a level of spline ground and a few dozen crates.
// The same Box2D world is also stepped bare, so the module's share of the cost shows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "bike/bike_physics.h"
#include "engine/game_object.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "support/runtime_fixture.h"
#include "terrain/terrain_generator.h"

namespace {

using namespace engine;

// Fixed controls with the gas held down, so the ride does not depend on any real input.
struct HeldGas : bike::ITouchInputSource {
    bool GasPressed() const override { return true; }
    bool BrakePressed() const override { return false; }
    bool RotateCounterClockwisePressed() const override { return false; }
    bool RotateClockwisePressed() const override { return false; }
};

constexpr float kStep = 1.0f / 60.0f;
constexpr int kCrates = 36;

// Owns the runtime and the level, crates and bike in it. The benchmarks step it through StepModule
// or StepBare and call KeepOnLevel after each iteration.
class RaceScene {
  public:
    RaceScene() : dataDir_(testing_support::MakeTempDir("bench-bike")) {
        runtime_ = std::make_unique<Runtime>(testing_support::TestOptions(dataDir_));
        // Physics advances only when a benchmark asks for it; otherwise RunFrame could add steps
        // of its own.
        Physics2D::setAutoSimulation(false);
        MakeLevel();
        MakeCrates();
        auto* g = GameObject::Create("Bike");
        g->transform()->setPosition({0.0f, Height(0.0f) + 1.0f, 0.0f});
        bike_ = g->AddComponent<bike::BikePhysics>();
        bike_->Setup(bike::BikeTuning::Trail());
        bike_->SetTouchInput(&gas_);
        runtime_->RunFrame();  // Start, and the controls are read once
        // 120 steps of 1/60 s let two seconds pass before timing, so the bike and crates have
        // dropped onto the ground.
        for (int i = 0; i < 120; ++i)
            Physics2D::Simulate(kStep);
    }
    ~RaceScene() {
        // The runtime goes first, while gas_, which the bike points to, still exists and before
        // its data directory is deleted. The error_code overload keeps a failed delete from
        // throwing out of the destructor.
        runtime_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // A fresh bike at the start when it ran out of level or lies on its back, outside the
    // timing.
    void KeepOnLevel(benchmark::State& state) {
        // Rotation accumulates over full turns, so it is reduced to 0 to 360 first. A rotation of
        // 450 becomes 90 and counts as upright; 540 becomes 180 and does not. The limits 100 and
        // 260 are the same tilt to either side.
        float turn = std::fmod(std::fabs(bike_->mainBody()->rotation()), 360.0f);
        bool upright = turn < 100.0f || turn > 260.0f;
        // The ground runs to x = 2000, so 1800 leaves a margin before its end. Ground heights stay
        // within 5.9 of zero, so y below -50 means the bike has fallen off.
        if (bike_->Position().x < 1800.0f && bike_->Position().y > -50.0f && upright) return;
        state.PauseTiming();
        bike_->transform()->setPosition({0.0f, Height(0.0f) + 1.0f, 0.0f});
        bike_->Setup(bike::BikeTuning::Trail());
        ++respawns_;
        state.ResumeTiming();
    }
    int respawns() const { return respawns_; }
    void StepModule() { Physics2D::Simulate(kStep); }
    // The bike's controls (so the ride is the same) and Box2D's step: no Transform sync, no
    // contact bookkeeping or events, no joint-break checks.
    void StepBare() {
        Physics2D::beforeStep().Invoke(kStep);
        PhysicsWorld::Get().native().Step(kStep, Physics2D::velocityIterations(),
                                          Physics2D::positionIterations());
    }
    int bodyCount() const { return PhysicsWorld::Get().native().GetBodyCount(); }
    // Counts bodies Box2D really has to simulate: sleeping and static ones are left out. Each bool
    // adds 0 or 1.
    int awakeCount() const {
        int n = 0;
        for (b2Body* b = PhysicsWorld::Get().native().GetBodyList(); b; b = b->GetNext())
            n += b->IsAwake() && b->GetType() != b2_staticBody;
        return n;
    }
    float bikeX() const { return bike_->Position().x; }
    int groundPoints() const { return static_cast<int>(terrain_->points().size()); }

  private:
    // The one height function for ground, crates and bike start, so things placed with it match
    // the terrain. Its three waves sum to at most 5.9 up or down.
    static float Height(float x) {
        return 4.0f * std::sin(x * 0.02f) + 1.5f * std::sin(x * 0.11f) + 0.4f * std::sin(x * 0.5f);
    }
    void MakeLevel() {
        std::vector<Vector2> pts;
        // Gives 206 points, 10 apart, starting 50 behind the bike so that it does not stand at the
        // edge.
        for (float x = -50.0f; x <= 2000.0f; x += 10.0f)
            pts.push_back({x, Height(x)});
        auto* level = GameObject::Create("Level");
        terrain_ = level->AddComponent<terrain::TerrainGenerator>();
        terrain_->GenerateNow(terrain::TerrainSpline::Through(pts));
    }
    void MakeCrates() {
        for (int i = 0; i < kCrates; ++i) {
            // Integer division sorts the 36 crates into six stacks of six, at x = 40, 65 and so on
            // to 165. Crate 7 is the second in the stack at 65, starting 2.05 above the ground;
            // the 1.05 spacing is slightly more than one crate step, so they settle during the
            // warm-up.
            float x = 40.0f + (i / 6) * 25.0f;
            auto* g = GameObject::Create("Crate");
            g->transform()->setPosition({x, Height(x) + 1.0f + (i % 6) * 1.05f, 0.0f});
            g->AddComponent<Rigidbody2D>();
            g->AddComponent<BoxCollider2D>();
        }
    }

    std::string dataDir_;
    std::unique_ptr<Runtime> runtime_;
    terrain::TerrainGenerator* terrain_ = nullptr;
    bike::BikePhysics* bike_ = nullptr;
    HeldGas gas_;
    int respawns_ = 0;
};

void BM_StepThroughModule(benchmark::State& state) {
    RaceScene scene;
    for (auto _ : state) {
        scene.StepModule();
        scene.KeepOnLevel(state);
    }
    // Read once after the loop, so these describe the world as the last iteration left it.
    state.counters["bodies"] = scene.bodyCount();
    state.counters["awake"] = scene.awakeCount();
    state.counters["bike_x"] = scene.bikeX();
    state.counters["respawns"] = scene.respawns();
    state.counters["ground_points"] = scene.groundPoints();
}
BENCHMARK(BM_StepThroughModule)->Unit(benchmark::kMicrosecond);

void BM_StepBareBox2D(benchmark::State& state) {
    RaceScene scene;
    for (auto _ : state) {
        scene.StepBare();
        scene.KeepOnLevel(state);
    }
    state.counters["bodies"] = scene.bodyCount();
    state.counters["awake"] = scene.awakeCount();
    state.counters["bike_x"] = scene.bikeX();
    state.counters["respawns"] = scene.respawns();
}
BENCHMARK(BM_StepBareBox2D)->Unit(benchmark::kMicrosecond);

// Both in turn on the same world; reports each mean and their ratio.
void BM_ModuleOverBare(benchmark::State& state) {
    // Each iteration advances the world by two steps, one of each kind, so both are timed on
    // nearly the same state. KeepOnLevel runs after the last clock reading and stays out of both
    // sums.
    RaceScene scene;
    using Clock = std::chrono::steady_clock;
    double module = 0.0, bare = 0.0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        scene.StepModule();
        auto t1 = Clock::now();
        scene.StepBare();
        auto t2 = Clock::now();
        module += std::chrono::duration<double, std::micro>(t1 - t0).count();
        bare += std::chrono::duration<double, std::micro>(t2 - t1).count();
        scene.KeepOnLevel(state);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["module_us"] = module / n;
    state.counters["bare_us"] = bare / n;
    // Above 1 means the module adds cost to the bare step; 1.25 would be a quarter more. The check
    // avoids dividing by zero.
    state.counters["ratio"] = bare > 0.0 ? module / bare : 0.0;
}
BENCHMARK(BM_ModuleOverBare)->Unit(benchmark::kMicrosecond);

}  // namespace
