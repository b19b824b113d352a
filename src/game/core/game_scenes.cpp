#include "game/core/game_scenes.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "game/analytics/firebase_manager.h"
#include "game/data/catalogue_files.h"
#include "game/data/data_manager.h"
#include "game/showcase/showcase_scene.h"

namespace flipline {

namespace {

std::string DataFolder() {
    auto probe = engine::Resources::FindFile(std::string("data/") + catalogue_file::kBikes);
    if (!probe) return "assets/data";
    return probe->substr(0, probe->size() - std::string(catalogue_file::kBikes).size() - 1);
}

// How this run was started, for the scene builders.
struct SetupOfRun {
    GameSetup setup;
};

// Starts the services and loads the player's data for the whole run.
class DataBoot : public engine::Behaviour {
  protected:
    void Start() override {
        if (auto* firebase = FirebaseManager::Instance()) firebase->InitFirebase();
        if (auto* dm = DataManager::Instance()) dm->StartCoroutine(dm->DoLoad());
    }
};

void BuildMainScene(engine::Scene) {
    auto* managers = engine::GameObject::Create("Managers");
    engine::Object::DontDestroyOnLoad(managers);
    auto* dm = engine::GameObject::Create("DataManager", managers->transform())
                   ->AddComponent<DataManager>();
    dm->LoadDefinitions(DataFolder());
    auto* firebase = engine::GameObject::Create("FirebaseManager", managers->transform())
                         ->AddComponent<FirebaseManager>();
    firebase->remoteConfigPath =
        engine::Runtime::Current().Service<SetupOfRun>().setup.remoteConfigPath;
    managers->AddComponent<DataBoot>();
}

}  // namespace

void RegisterGameScenes() {
    engine::SceneManager::RegisterScene("Main", BuildMainScene);
    engine::SceneManager::RegisterScene(kShowcaseScene, BuildShowcaseScene);
}

bool StartGame(const GameSetup& setup) {
    std::vector<ContentProblem> problems;
    try {
        problems = CheckCatalogues(ReadCatalogues(DataFolder()));
    } catch (const ContentError& e) {
        problems.push_back(e.problem);
    }
    for (const ContentProblem& p : problems)
        engine::Debug::LogError("[Flipline] the game's content is broken: " + p.Text());
    if (!problems.empty()) return false;
    engine::Runtime::Current().Service<SetupOfRun>().setup = setup;
    RegisterGameScenes();
    std::string first = setup.firstScene;
    if (first.empty()) return engine::SceneManager::LoadSceneAsync(0) != nullptr;
    if (!engine::SceneManager::HasScene(first)) {
        engine::Debug::LogError("[Flipline] unknown scene '" + first + "'");
        return false;
    }
    return engine::SceneManager::LoadSceneAsync(first) != nullptr;
}

}  // namespace flipline
