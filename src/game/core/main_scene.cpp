/*
 * Builds the main scene in two stages: first the managers, under one root that outlives scene
 * changes, then a canvas holding the screens, popups, loading screen and toast. The root stays
 * inactive while the managers are added and configured, and is switched on once they are all
 * there. The screens come after that, and AddScreens looks up the finished managers to hand them
 * the labels, buttons and switches they drive. The order in which screens are made is also their
 * stacking order, later ones lying on top.
 */
#include "game/core/main_scene.h"

#include "engine/audio/audio_clip.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object_template.h"
#include "game/ads/ad_native_panel.h"
#include "game/ads/ad_screens.h"
#include "game/ads/ads_controller.h"
#include "game/ads/ump.h"
#include "game/analytics/firebase_manager.h"
#include "game/audio/audio_listener_target.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_fx.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/core/scene_helper.h"
#include "game/core/startup_builders.h"
#include "game/data/data_manager.h"
#include "game/garage/gara_controller.h"
#include "game/garage/tutorial_home.h"
#include "game/garage/ui_gara_home.h"
#include "game/garage/ui_garage.h"
#include "game/race/race_screen_builder.h"
#include "game/race/ui_control.h"
#include "game/settings/debug_manager.h"
#include "game/settings/quality_manager.h"
#include "game/ui/age_prompt.h"
#include "game/ui/language_prompt.h"
#include "game/ui/message_popup.h"
#include "game/ui/panel_builders.h"
#include "game/ui/rate_prompt.h"
#include "game/ui/ui_complete.h"
#include "game/ui/ui_daily_reward_list_view.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_lose.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_pause.h"
#include "game/ui/ui_popup_reward.h"
#include "game/ui/ui_popup_spin.h"
#include "game/ui/ui_select_level.h"

namespace flipline {

namespace {

engine::GameObject* Manager(const char* name, engine::Transform* parent) {
    return engine::GameObject::Create(name, parent);
}

void AddAudio(engine::Transform* managers) {
    engine::GameObject* music = Manager("MusicManager", managers);
    // Switched off while the component is added, so that defaultClip is set before the object can
    // start running. Under BuildMainScene the parent is inactive too, so switching it back on
    // below takes effect only once the root is activated.
    music->SetActive(false);
    auto* m = music->AddComponent<MusicManager>();
    m->defaultClip = engine::AudioClip::Load("audio/music_garage");
    music->SetActive(true);

    engine::GameObject* sound = Manager("SoundManager", managers);
    sound->SetActive(false);
    auto* s = sound->AddComponent<SoundManager>();
    // The path and the load-at-start flag must both be in place before the object goes active, as
    // they steer what the manager loads when it starts.
    s->soundPath = "audio";
    s->loadAllSoundsAtStart = true;
    sound->SetActive(true);

    Manager("SoundFX", managers)->AddComponent<SoundFX>()->LoadClips("audio");
    // The one listener, made from the template a listener target also makes one from.
    AudioListenerTarget::RegisterTemplate();
    // The result of Find is used at once, so the template has to be registered first.
    engine::TemplateLibrary::Find(AudioListenerTarget::kTemplate)->Instantiate(managers);
}

// Wires the screens to the managers as it makes them. The lookups pass true to include inactive
// objects, and each is guarded, so a missing manager only leaves its controls unconnected. Moving
// a Make call changes what covers what.
void AddScreens(const MainSceneSetup&) {
    UICanvas ui = MakeUICanvas();
    UIGarage* garage = MakeGarageScreen(ui.root);
    ui.manager->gameUI.emplace_back(garage);
    ui.manager->gameUI.emplace_back(MakeSelectLevelScreen(ui.root));
    // The native banner of the garage's home screen, refreshed by the flow manager.
    if (auto* gm = engine::FindObjectOfType<GameManager>(true); gm && garage->homeUI)
        gm->bannerAd = MakeNativeBanner(garage->homeUI->transform());
    ui.manager->gameUI.emplace_back(MakeRaceScreen(ui.root));
    // Over the garage and the race, under the popups and the loading screen.
    ui.manager->gameUI.emplace_back(MakeCompleteScreen(ui.root));
    ui.manager->gameUI.emplace_back(MakeLoseScreen(ui.root));
    UIPause* pause = MakePauseScreen(ui.root);
    ui.manager->gameUI.emplace_back(pause);
    // The graphics quality lives for the whole run; its row is on the options screen.
    if (auto* quality = engine::FindObjectOfType<QualityManager>(true)) {
        // The label and both buttons belong to the pause screen, while the manager using them sits
        // under the lasting root, so the pause screen has to be made before this step.
        quality->status = pause->qualityLabel;
        quality->btnNext = pause->qualityNext;
        quality->btnPrev = pause->qualityPrev;
    }
    // The options' switches show and change the stored volumes.
    if (auto* music = engine::FindObjectOfType<MusicManager>(true))
        music->volumeControl = pause->musicControl.get();
    if (auto* sound = engine::FindObjectOfType<SoundManager>(true))
        sound->volumeControl = pause->soundControl.get();
    // Over the garage and the result screens, under every popup.
    MakeHomeTutorial(ui.root, garage);
    ui.manager->pupSelectLanguage = MakeLanguagePrompt(ui.root);
    ui.manager->pupSelectAge = MakeAgePrompt(ui.root);
    ui.manager->popupSpin = MakeSpinPopup(ui.root);
    auto* rate = MakeRatePrompt(ui.root);
    rate->bundle_android = "com.flipline.game";
    ui.manager->popupRate = rate;
    ui.manager->dailyRewardUI = MakeDailyLoginPopup(ui.root);
    // Over the calendar and the wheel: a bike claimed there is announced on top.
    ui.manager->popupReward = MakeRewardPopup(ui.root);
    // Made after the popups so that it covers them while a scene loads; the toast comes last and
    // so stays readable even over the loading screen.
    MakeLoadingScreen(ui.root);
    MakeToast(ui.root);
    if (DebugManager* debug = engine::FindObjectOfType<DebugManager>(true)) {
        debug->m_uiGarage = garage;
        MakeDebugPanel(debug);
    }
}

// The two settings reads fail separately: an error in the network's file is logged and the unit
// lists are still read, and the other way round. The controller and the consent helpers are
// created in either case, so later code can count on finding them.
void AddAdvertising(engine::Transform* managers, const MainSceneSetup& setup) {
    try {
        ConfigureAdNetwork(setup.adNetworkPath);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[AdNetwork] ") + e.what());
    }
    auto* ads = Manager("AdsController", managers)->AddComponent<AdsController>();
    std::string adsFile = engine::files::Join(setup.dataFolder, kAdsSetupFile);
    try {
        // The assignment happens only when the whole file was read; after an AdsSetupError the
        // controller keeps its default setup.
        ads->setup = ReadAdsSetup(adsFile);
    } catch (const AdsSetupError& e) {
        // Without its unit lists the controller loads nothing; the game plays on.
        engine::Debug::LogError(std::string("[AdsController] ") + e.what());
    }
    Manager("UMP", managers)->AddComponent<Tavel::UMP>();
    Manager("ATTHelper", managers)->AddComponent<Tavel::ATTHelper>();
    AdScreens screens = MakeAdScreens();
    // Set while the managers' root is still inactive, so the controller has its canvas and icon
    // before it starts.
    ads->MainCanvas = screens.canvas;
    ads->adIconSprite = ui_kit::Picture("icon_gift");
}

}  // namespace

void BuildMainScene(engine::Scene, const MainSceneSetup& setup) {
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    engine::Object::DontDestroyOnLoad(managers);
    engine::Transform* root = managers->transform();
    // Everything added below stays dormant until the root is switched on, so no manager starts
    // before its fields are set or before the managers it may look for exist. A new manager
    // belongs between this line and the activation.
    managers->SetActive(false);

    auto* dm = Manager("DataManager", root)->AddComponent<DataManager>();
    // Loads the definitions while the root is inactive, so they are there before any manager
    // starts. StartGame has already checked the content of the folder that DataFolder gives.
    dm->LoadDefinitions(setup.dataFolder);
    auto* firebase = Manager("FirebaseManager", root)->AddComponent<FirebaseManager>();
    firebase->remoteConfigPath = setup.remoteConfigPath;
    AddAdvertising(root, setup);
    Manager("DebugManager", root)->AddComponent<DebugManager>();
    Manager("QualityManager", root)->AddComponent<QualityManager>();
    Manager("SceneHelper", root)->AddComponent<SceneHelper>();
    AddAudio(root);
    auto* gm = Manager("GameManager", root)->AddComponent<GameManager>();
    gm->garaScene = "Garage";
    managers->SetActive(true);

    // Runs after the activation, so whatever the managers do while being switched on happens
    // without bannerAd, the volume controls or the quality row, which are filled in only here.
    AddScreens(setup);
}

void BuildSplashScene(engine::Scene) {
    // The splash is handed the main scene's name, the same constant RegisterGameScenes registers
    // that scene under.
    MakeSplashScene(kMainScene);
}

}  // namespace flipline
