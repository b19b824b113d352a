#pragma once
// Owns everything the player has: the player record, the tuning record, the working copies of
// the catalogues and the finished tutorials. Loads them once at start-up; saves on changes.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/core/enums.h"
#include "game/data/catalogue_files.h"
#include "game/data/data_manager_base.h"
#include "game/data/game_config.h"

namespace flipline {

class VersionInfo;

// amount + change, held at the limits of the record's 32-bit amounts instead of wrapping.
int32_t SaturatedSum(int32_t amount, int32_t change);

class DataManager : public DataManagerBase {
  public:
    // The first manager made; later ones leave it in place.
    static DataManager* Instance() { return instance_; }
    static int32_t BundleVersion();

    // Catalogue definitions, as authored. Set before the object wakes (from the asset files
    // by default: `LoadDefinitions`).
    Catalogues definitions;
    int32_t bundleVersion = 1;
    std::vector<engine::Ref<VersionInfo>> versions;

    // Working copies used by everyone else.
    LevelDatas levelDatas;
    CharacterDatas characterDatas;
    BikeDatas bikeDatas;
    DailyRewardDatabase dailyRewardData;
    ColorDatas colorList;
    WheelData wheelList;
    RimData rimList;

    bool isLoaded = false;
    std::vector<bool> tutorialSaveList;
    bool canClaimDailyReward = false;

    GameData& gameData() { return _gameData; }
    GameConfig& gameConfig() { return _gameConfig; }
    void setGameConfig(const GameConfig& c) { _gameConfig = c; }

    // Loads the catalogue definitions from a data folder; false (logged) on broken content.
    bool LoadDefinitions(const std::string& folder);

    engine::Routine DoLoad();

    LevelData* currentLevel();
    // The selected bike and rider. A selection that names no item (a damaged or foreign
    // record) is logged and moved to the first owned item before it is used.
    BikeData& currentBike();
    CharacterData& currentCharacter();
    bool freeSpin() const { return _gameData.freeSpin > 0; }

    void Save();
    void OnSoftCurrencyChanged(int32_t value);
    void OnHardCurrencyChanged(int32_t value, bool needSave);
    void OnRateApp();
    void OnLevelUp();
    bool GetTutorialStatus(TutorialID id) const;
    void SetTutorialDone(TutorialID id);
    void UnlockAll();
    void ResetData();
    void UpdateVersionInfo();
    std::string VersionText() const;
    void FakeLevel(int time);
    void GetTutorialSaveList();
    void SaveTutorialStatus();

    // Raised after a currency changed (value is the change).
    engine::Event<int32_t> softCurrencyChanged;
    engine::Event<int32_t> hardCurrencyChanged;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;

  private:
    engine::Routine Initialise();
    void MakeWorkingCopies();
    void ApplyNewPlayerDefaults();
    void MergeSave();
    void RepairSelections();

    static inline thread_local DataManager* instance_ = nullptr;
    GameData _gameData;
    GameConfig _gameConfig;
};

}  // namespace flipline
