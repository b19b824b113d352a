#pragma once
// The hub of the game's flow: the start-up sequence, the garage and race loads through the
// loading screen, the outcome of a race, the level rewards, the daily and suggestion checks,
// the free revives and the single-action gate.
#include <string>

#include "engine/object.h"
#include "engine/routine.h"
#include "game/core/game_flow_gate.h"
#include "game/core/singleton.h"

namespace flipline {

class AdNativePanel;
struct BikeData;
struct CharacterData;
class DataManager;
class TutorialHome;
class UIGarage;
class UILoading;
class UIManager;

class GameManager : public PersistentSingleton<GameManager> {
  public:
    // Scene data.
    std::string garaScene = "Garage";
    UILoading* loadingUI = nullptr;
    UIManager* uiManager = nullptr;
    DataManager* dataManager = nullptr;
    UIGarage* garaManager = nullptr;
    engine::Ref<TutorialHome> tutorialHome;
    // The game screens' native banner, refreshed by ShowNativeDefault.
    engine::Ref<AdNativePanel> bannerAd;
    float timeLoading = 3.0f;
    static constexpr float adsOpenWaitTime = 4.0f;

    // The gate against a second race or garage load: 1 open, 0 a load is running.
    static int& _singleAction() { return FlowGate::singleAction; }
    // Free revives left in the current race.
    static inline thread_local int _reviveFreeCount = 1;
    // The first garage check has run (read by advertising).
    static inline thread_local bool gameLoaded = false;

    bool _isOnRace = false;
    bool isAcceptUMP = false;
    bool completeInit = false;
    bool useSuggestion = true;
    float _startTime = 0.0f;
    int _level = 0, _star = 0, _flip = 0;

    // The scene of the current level ("LevelDemo" when it has none).
    std::string raceScene() const;

    void OnRace();
    void OnNext();
    void OnX3Reward(int soft);
    void ShowGarage();
    void ShowGarageUIPause();
    void OnCompleteLevel(int star, int flip);
    void OnLose(bool useAds, int failLocation, const std::string& objName);
    void AfterRate();
    void CollectRewardLevel(int soft, int hard);
    void LogRevive();
    void LogReviveFree();
    void LogHomeInRace();
    void LogNextInRace();
    void ShowSelectLevel();
    void OnBikeSelected(const BikeData& item);
    void OnCharacterSelected(const CharacterData& item);
    void OnLevelSelected(int index);
    void OnBuyBkeSuccess(const BikeData* item);
    void OnBuyCharacterSuccess(const CharacterData* item);
    void ShowNativeDefault();
    void WaitAdsOpen();
    void ShowAdsOpenDone();
    void TutorialFunc();

    // Level rewards on a return to the garage: at most one bike or rider given.
    void CheckReward(int level);
    void CheckDailyLogin();
    engine::Routine CheckToShowTutorial(float timeDelayCall);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::Routine DOInitSDK();
    engine::Routine DoLoadRaceScene();
    engine::Routine DoLoadGarage();
    void StartUIStup();
    void InitSocial();
    void ShowGarageScreen();
    bool ShowSuggestion(int draw);
    void GiveBike(BikeData& bike);
    void GiveCharacter(CharacterData& rider);
    void FindMissing();
};

}  // namespace flipline
