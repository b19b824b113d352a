#include "game/race/race_scene.h"

#include "engine/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/particle_system.h"
#include "engine/scene_manager.h"
#include "game/audio/sound_fx.h"
#include "game/race/bc_camera.h"
#include "game/race/bc_mobile_button.h"
#include "game/race/best_run_keeper.h"
#include "game/race/level_controller.h"
#include "game/race/level_effect.h"
#include "game/race/level_file.h"
#include "game/race/race_ghost.h"
#include "game/race/race_screen_builder.h"
#include "game/race/race_selection.h"

namespace flipline {

namespace {

// The race camera frames the rider closely from the side through a long lens (bike and rider
// a fifth of the screen wide at rest), looks ahead the way the bike travels, and pulls back
// with speed and over big jumps. The lens is narrow so the ground's front face stays in view
// under the bike and the top of the ground reads as a band, not a floor.
constexpr float kRaceFieldOfView = 32.0f;

void SetUpCamera(BC_Camera& cam) {
    cam.Offset() = {2.4f, 0.1f, -10.0f};
    cam.SpeedZoomOffset() = {0.4f, 2.6f};
    cam.SpeedZoomMinMaxVelocity() = {4.0f, 18.0f};
    CameraFollow& f = cam.follow();
    f.turnSpeed = 1.5f;
    // The torso rides about 1.3 m above the ground.
    f.airStart = 2.2f;
    f.airZoom = 0.9f;
    f.airDrop = 0.3f;
    f.airMax = 9.0f;
    // The zones were laid out for a wider lens: the same pull-back shows less through this one.
    f.zoneZoomScale = 1.6f;
}

}  // namespace

LevelController* BuildRaceScene(const RaceSceneOptions& options) {
    engine::GameObject* eye = engine::GameObject::Create("Race Camera");
    eye->setTag("MainCamera");
    eye->transform()->setPosition({0.0f, 3.0f, -14.0f});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = kRaceFieldOfView;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 600.0f;
    auto* follow = eye->AddComponent<BC_Camera>();
    SetUpCamera(*follow);

    engine::GameObject* fx = engine::GameObject::Create("LevelEffect");
    auto* effect = fx->AddComponent<LevelEffect>();
    effect->MakeEffects();

    if (!SoundFX::Instance()) {
        auto* sounds = engine::GameObject::Create("SoundFX")->AddComponent<SoundFX>();
        sounds->LoadClips();
    }
    if (options.withScreen && !FindRaceScreen()) {
        BuildRaceScreen();
    } else if (!BC_MobileButton::Instance()) {
        engine::GameObject::Create("Controls")->AddComponent<BC_MobileButton>();
    }

    engine::GameObject* race = engine::GameObject::Create("Race");
    auto* controller = race->AddComponent<LevelController>();
    controller->cameraman = follow;
    controller->levelEffect = effect;
    controller->levelOverride = options.levelOverride;
    if (options.keepBests) race->AddComponent<BestRunKeeper>();
    if (options.ghost || options.keepBests) {
        auto* ghost = engine::GameObject::Create("Ghost")->AddComponent<RaceGhost>();
        ghost->race = controller;
        ghost->track = options.ghost;
        ghost->ofBest = !options.ghost;
        ghost->followsSetting = !options.ghost;
    }
    return controller;
}

void RegisterRaceScenes() {
    engine::SceneManager::RegisterScene(kDemoScene, [](engine::Scene) {
        RaceSceneOptions o;
        o.levelOverride = kDemoLevel;
        BuildRaceScene(o);
    });
    engine::SceneManager::RegisterScene(kHazardsScene, [](engine::Scene) {
        RaceSceneOptions o;
        o.levelOverride = kHazardsLevel;
        BuildRaceScene(o);
    });
    int count = 20;
    try {
        count = static_cast<int>(ShippedCatalogues().levels.listLevel.size());
    } catch (const std::exception&) {
        // The content check at start-up reports broken catalogues; keep the usual count.
    }
    // The game's levels keep the player's best runs and ride them as ghosts.
    for (int i = 1; i <= count; ++i)
        engine::SceneManager::RegisterScene("Level" + std::to_string(i), [](engine::Scene) {
            RaceSceneOptions o;
            o.keepBests = true;
            BuildRaceScene(o);
        });
}

}  // namespace flipline
