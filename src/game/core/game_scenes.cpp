/*
 * Checks the game's content, settles the language, registers the scenes by name and opens the
 * first one. StartGame drives it all: a content problem ends the run before any scene is
 * registered. The run's setup is kept in a runtime service, because the main scene's builder runs
 * only later and reads the remote config and ad network paths from there.
 */
#include "game/core/game_scenes.h"

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "game/core/main_scene.h"
#include "game/data/catalogue_files.h"
#include "game/garage/garage_scene.h"
#include "game/race/race_scene.h"
#include "game/showcase/showcase_scene.h"
#include "services/localization.h"

namespace flipline {

namespace {

// Finds the data folder through one file known to be in it: the file name and the slash before it
// are cut from the end of the path found, so a hit at "res/data/" plus the name gives "res/data".
// When the probe finds nothing, the fixed relative path is used.
std::string DataFolder() {
    auto probe = engine::Resources::FindFile(std::string("data/") + catalogue_file::kBikes);
    if (!probe) return "assets/data";
    return probe->substr(0, probe->size() - std::string(catalogue_file::kBikes).size() - 1);
}

// How this run was started, for the scene builders.
struct SetupOfRun {
    GameSetup setup;
};

// The language kept from the last run, else the user's, else English; `asked` (an option)
// replaces it and is kept.
void ChooseLanguage(const std::string& asked) {
    services::Localization& strings = services::Localization::Get();
    strings.ChooseStartLanguage(engine::SystemInfo::preferredLanguages());
    if (!asked.empty() && !strings.SetCurrentLanguage(asked))
        engine::Debug::LogError("[Flipline] no language '" + asked + "'; speaking " +
                                strings.CurrentLanguage());
}

}  // namespace

void RegisterGameScenes() {
    engine::SceneManager::RegisterScene(kSplashScene, BuildSplashScene);
    engine::SceneManager::RegisterScene(kMainScene, [](engine::Scene scene) {
        const GameSetup& run = engine::Runtime::Current().Service<SetupOfRun>().setup;
        BuildMainScene(scene, {DataFolder(), run.remoteConfigPath, run.adNetworkPath});
    });
    engine::SceneManager::RegisterScene(kGarageScene, BuildGarageScene);
    engine::SceneManager::RegisterScene(kShowcaseScene, BuildShowcaseScene);
    RegisterRaceScenes();
}

bool StartGame(const GameSetup& setup) {
    std::vector<ContentProblem> problems;
    try {
        // ReadCatalogues may throw a ContentError; its single problem then joins the same list, so
        // both kinds of failure are logged and refused alike below.
        problems = CheckContent(ReadCatalogues(DataFolder()), DataFolder());
    } catch (const ContentError& e) {
        problems.push_back(e.problem);
    }
    for (const ContentProblem& p : problems)
        engine::Debug::LogError("[Flipline] the game's content is broken: " + p.Text());
    if (!problems.empty()) return false;
    ChooseLanguage(setup.language);
    // Must be stored before a scene is loaded, since the main scene's builder reads it from this
    // service.
    engine::Runtime::Current().Service<SetupOfRun>().setup = setup;
    RegisterGameScenes();
    std::string first = setup.firstScene;
    // Index 0 is the first scene registered, the splash, so moving that registration changes the
    // normal start.
    if (first.empty()) return engine::SceneManager::LoadSceneAsync(0) != nullptr;
    if (!engine::SceneManager::HasScene(first)) {
        engine::Debug::LogError("[Flipline] unknown scene '" + first + "'");
        return false;
    }
    return engine::SceneManager::LoadSceneAsync(first) != nullptr;
}

}  // namespace flipline
