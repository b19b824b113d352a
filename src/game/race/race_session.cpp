/*
 * Drives one race from outside the scene. Begin must come first: it loads an empty scene, builds
 * the race into it, then gives the controller its selection, input and a step callback that fills
 * recorded_. Run advances frames until Done, and Result and Recording read the controller at any
 * point. Once the controller is gone, Done is true and Result is a default value.
 */
#include "game/race/race_session.h"

#include "engine/application.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "game/race/level_controller.h"
#include "game/race/race_scene.h"

namespace flipline {

namespace {
constexpr const char* kSessionScene = "Race";
}

struct RaceSession::State {
    engine::Ref<LevelController> controller;
    const bike::ITouchInputSource* madeInput = nullptr;
};

RaceSession::RaceSession(RaceSessionOptions options)
    : options_(std::move(options)), state_(std::make_unique<State>()) {}

RaceSession::~RaceSession() = default;

void RaceSession::Begin() {
    // Registered once with an empty builder, because Begin creates the objects itself to get hold
    // of the controller.
    if (!engine::SceneManager::HasScene(kSessionScene)) {
        engine::SceneManager::RegisterScene(kSessionScene, [](engine::Scene) {});
    }
    engine::SceneManager::LoadScene(kSessionScene);
    RaceSceneOptions scene;
    scene.withScreen = options_.withScreen;
    scene.levelOverride = options_.levelFile;
    scene.ghost = options_.ghost;
    scene.keepBests = options_.keepBests;
    LevelController* c = BuildRaceScene(scene);
    c->selection = options_.selection;
    c->inputOverride = options_.input;
    // Runs after the plain input is set, so makeInput wins when both are given.
    if (options_.makeInput) c->inputOverride = state_->madeInput = options_.makeInput(*c);
    // The callback holds `this`, so the session must outlive the controller's last step.
    c->onStep = [this](long step, const bike::BikeControls& controls) {
        // Steps index the list directly: step 5 after three entries grows it to six, leaving 3 and
        // 4 at default controls. A repeated step overwrites its entry.
        if (step >= static_cast<long>(recorded_.size()))
            recorded_.resize(static_cast<size_t>(step) + 1);
        recorded_[static_cast<size_t>(step)] = controls;
    };
    state_->controller = c;
}

LevelController* RaceSession::controller() const {
    return state_->controller.get();
}

bool RaceSession::Done() const {
    LevelController* c = controller();
    if (!c) return true;
    if (c->outcome != LevelController::Outcome::None && !c->settling() && !c->isRacing) return true;
    // Counted in physics steps and not wall time: at 0.02 s a step, 240 s is 12000 steps.
    float raced = static_cast<float>(c->raceSteps()) * engine::Time::fixedDeltaTime();
    return raced >= options_.maxRaceSeconds;
}

RaceResult RaceSession::Result() const {
    LevelController* c = controller();
    return c ? ResultOf(*c) : RaceResult{};
}

Replay RaceSession::Recording() const {
    LevelController* c = controller();
    // Prefers the selection the controller holds over the one asked for.
    Replay r = ReplayOf(c && c->selection ? *c->selection : options_.selection, recorded_);
    if (Done()) {
        r.result = Result();
        r.hasResult = true;
    }
    return r;
}

RaceResult RaceSession::Run(long maxFrames, const std::function<void()>& afterFrame) {
    engine::Runtime& rt = engine::Runtime::Current();
    // The frame cap or a quitting application can end the loop early, so the result may be of an
    // unfinished run.
    for (long i = 0; i < maxFrames && !Done() && !engine::Application::isQuitting(); ++i) {
        rt.RunFrame();
        if (afterFrame) afterFrame();
    }
    return Result();
}

}  // namespace flipline
