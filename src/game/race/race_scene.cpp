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
#include "game/race/race_screen_builder.h"
#include "game/race/race_selection.h"

namespace flipline {

namespace {

// The race camera frames the rider from the side, a little ahead of the bike, and pulls back
// with speed.
void SetUpCamera(BC_Camera& cam) {
    cam.Offset() = {3.4f, 1.1f, -13.5f};
    cam.SpeedZoomOffset() = {-0.4f, 5.5f};
    cam.SpeedZoomMinMaxVelocity() = {4.0f, 18.0f};
}

}  // namespace

LevelController* BuildRaceScene(const RaceSceneOptions& options) {
    engine::GameObject* eye = engine::GameObject::Create("Race Camera");
    eye->setTag("MainCamera");
    eye->transform()->setPosition({0.0f, 3.0f, -14.0f});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = 50.0f;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 600.0f;
    auto* follow = eye->AddComponent<BC_Camera>();
    SetUpCamera(*follow);

    engine::GameObject* fx = engine::GameObject::Create("LevelEffect");
    auto* effect = fx->AddComponent<LevelEffect>();
    engine::GameObject* burst = engine::GameObject::Create("DeadParticle", fx->transform());
    effect->deadParticle = LevelEffect::MakeCrashParticles(*burst);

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
    // The game's levels keep the player's best runs.
    for (int i = 1; i <= count; ++i)
        engine::SceneManager::RegisterScene("Level" + std::to_string(i), [](engine::Scene) {
            BuildRaceScene({})->gameObject()->AddComponent<BestRunKeeper>();
        });
}

}  // namespace flipline
