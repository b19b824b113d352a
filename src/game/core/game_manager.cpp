/*
 * Directs the game from start-up to the garage, into a race and back, and records what the player
 * wins or unlocks on the way. Start runs one long coroutine that loads the data, the interface,
 * the garage scene and the advertising consent in turn. After that, OnRace and ShowGarageUIPause
 * start the two scene loads, guarded by _isOnRace and the single-action gate. Progress lives in
 * the data manager; this class changes it and decides when to save. Update retries the consent and
 * refreshes the native advertisement.
 */
#include "game/core/game_manager.h"

#include <vector>

#include "engine/application.h"
#include "engine/dispatcher.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "engine/tween/tween.h"
#include "engine/wall_time.h"
#include "game/ads/ad_native_panel.h"
#include "game/ads/ads_controller.h"
#include "game/ads/ump.h"
#include "game/analytics/firebase_logger.h"
#include "game/analytics/firebase_manager.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_fx.h"
#include "game/core/helpers.h"
#include "game/core/scene_helper.h"
#include "game/core/splash_loading.h"
#include "game/core/ui_loading.h"
#include "game/data/daily_rules.h"
#include "game/data/data_manager.h"
#include "game/garage/gara_controller.h"
#include "game/garage/tutorial_home.h"
#include "game/garage/ui_garage.h"
#include "game/settings/debug_manager.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_popup_reward.h"
#include "services/social_service.h"

namespace flipline {

namespace {
// Stands in when there is no current level, when its scene name is empty, or when its scene fails
// to load.
constexpr const char* kDemoScene = "LevelDemo";
constexpr const char* kWinLevel2Next = "WinLevel2_Next";

// This and the next helper give 0 without a data manager, so the analytics calls can use them
// unchecked.
int CurrentLevelIndex(DataManager* dm) {
    return dm ? dm->gameData().currentLevelIndex : 0;
}
int CurrentBikeIndex(DataManager* dm) {
    return dm ? dm->gameData().currentBikeIndex : 0;
}
}  // namespace

// ---- creation and start-up -----------------------------------------------------------------

void GameManager::Awake() {
    engine::Application::setTargetFrameRate(60);
    engine::QualitySettings::setVSyncCount(0);
    PersistentSingleton<GameManager>::Awake();
    // An instance that did not become the registered one stops here, so it cannot reopen the gate
    // or reset the revive count of the live manager.
    if (!IsRegistered()) return;
    _singleAction() = 1;
    _reviveFreeCount = 1;
    gameLoaded = false;
}

void GameManager::Start() {
    StartCoroutine(DOInitSDK());
}

// Fills just the references that are still empty, so those set in the scene win.
void GameManager::FindMissing() {
    if (!loadingUI) loadingUI = UILoading::Instance();
    if (!uiManager) uiManager = UIManager::Instance();
    if (!dataManager) dataManager = DataManager::Instance();
    if (!garaManager) garaManager = engine::FindObjectOfType<UIGarage>(true);
}

engine::Routine GameManager::DOInitSDK() {
    FindMissing();
    UILoading::PreLoading();
    useSuggestion = true;
    if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->InitFirebase(nullptr);
    // The order matters: the interface is initialised from the data manager, so the load has to
    // finish first.
    if (dataManager) co_await dataManager->DoLoad();

    tutorialHome = engine::FindObjectOfType<TutorialHome>(true);
    if (TutorialHome* tutorial = tutorialHome.get()) tutorial->Hide();
    if (uiManager) co_await uiManager->InitGame(dataManager, this);

    if (DebugManager* debug = DebugManager::Instance()) debug->SetOn(false);
    co_await SceneHelper::DOLoadScene(garaScene, nullptr);

    MusicManager::ScaleVolume(1.0f, 1.5f);
    if (Tavel::UMP* ump = Tavel::UMP::Instance()) {
        // Consent comes before the first advertisement request. If requests are not allowed yet,
        // isAcceptUMP stays false and Update asks again once the device is online.
        co_await ump->DOGatherConsent();
        if (ump->CanRequestAds()) {
            isAcceptUMP = true;
            if (AdsController* ads = AdsController::Instance()) ads->InitSplashInter(nullptr);
        }
    }
    // The first screen opens from this callback, while the coroutine goes straight on to the lines
    // below.
    UILoading::ShowLoading([this] { StartUIStup(); }, timeLoading, true);
    InitSocial();
    services::AttributionService::Get().StartAdRevenueReporter();
    // Set last, so that Update cannot begin a second consent request while this coroutine is still
    // waiting for the first.
    completeInit = true;
}

void GameManager::InitSocial() {
    auto& social = services::SocialService::Get();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    social.Init([] { engine::Debug::Log("[Facebook] Init facebook Completed"); }, [](bool) {});
}

void GameManager::StartUIStup() {
    if (!dataManager || !uiManager) return;
    const GameData& g = dataManager->gameData();
    // At most one of the two popups opens per call, and language is asked before age. The language
    // branch goes to the garage without the daily check, so gameLoaded is not set on that path.
    if (!g.chooseLang) {
        uiManager->ShowLanguePopup([this] { ShowGarageScreen(); });
    } else if (!g.chooseAge) {
        uiManager->ShowChooseAgePopup([this] {
            ShowGarageScreen();
            CheckDailyLogin();
        });
    } else {
        ShowGarageScreen();
        CheckDailyLogin();
    }
}

void GameManager::ShowGarageScreen() {
    if (uiManager) uiManager->SetUIActive(UIGameState::Garage);
}

// ---- garage checks -------------------------------------------------------------------------

void GameManager::CheckDailyLogin() {
    // From here on Update may request the native advertisement at intervals.
    gameLoaded = true;
    ShowNativeDefault();
    if (!dataManager) return;
    if (DailyRules::RunDailyCheck(*dataManager, engine::WallTime::UtcNow())) {
        // The daily popup takes the place of the random offer: when it closes, the callback still
        // calls CheckToShowTutorial, which ends at its useSuggestion test unless the flag was set
        // again meanwhile.
        useSuggestion = false;
        if (uiManager)
            uiManager->ShowDailyLogin(dataManager, [this] {
                if (garaManager) garaManager->UpdateTopBarUI();
                StartCoroutine(CheckToShowTutorial(0.25f));
            });
        return;
    }
    StartCoroutine(CheckToShowTutorial(0.25f));
}

engine::Routine GameManager::CheckToShowTutorial(float timeDelayCall) {
    co_await Helpers::GetWait(timeDelayCall);
    // Tested after the wait, not before, so a gift or daily popup that cleared useSuggestion in
    // the meantime still cancels the offer. Players at level 1 get none.
    if (!useSuggestion || !dataManager || dataManager->gameData().playerLevel <= 1) co_return;
    // The home tutorial has the garage to itself: no offer or wheel over it.
    if (TutorialHome* tutorial = tutorialHome.get(); tutorial && tutorial->WantsTheGarage())
        co_return;
    // A draw of 2 tries a bike and 3 a rider. A draw of 1, a missing popup or nothing left to
    // offer gives false, and the wheel is shown instead.
    if (!ShowSuggestion(engine::Random::Range(1, 4)) && uiManager)
        uiManager->ShowSpin([this] {
            if (garaManager) garaManager->UpdateTopBarUI();
        });
}

// Returns true when an offer was opened. dataManager must not be null here; CheckToShowTutorial
// has checked it.
bool GameManager::ShowSuggestion(int draw) {
    UIPopupReward* popup = UIPopupReward::Instance();
    if (!popup || (draw != 2 && draw != 3)) return false;
    // Items earned by level or by daily login are left out, as are owned ones, so an offer does
    // not give away what those two paths hand out.
    auto offered = [](const ItemDataBase& item) {
        return !item.isOwner && item.unlockType != UnlockType::Level &&
               item.unlockType != UnlockType::DailyLogin;
    };
    if (draw == 2) {
        std::vector<BikeData*> bikes;
        for (BikeData& b : dataManager->bikeDatas.listBike)
            if (offered(b)) bikes.push_back(&b);
        if (bikes.empty()) return false;
        BikeData* pick = Helpers::PickRandom(bikes);
        // The callback keeps a pointer into listBike, so the list must not move or drop its
        // elements while the popup is open. The rider offer below depends on the same rule.
        popup->ShowBikeSuggest(
            *pick, [this, pick] { GiveBike(*pick); }, nullptr);
        return true;
    }
    std::vector<CharacterData*> riders;
    for (CharacterData& c : dataManager->characterDatas.listCharacter)
        if (offered(c)) riders.push_back(&c);
    if (riders.empty()) return false;
    CharacterData* pick = Helpers::PickRandom(riders);
    popup->ShowCharacterSuggest(
        *pick, [this, pick] { GiveCharacter(*pick); }, nullptr);
    return true;
}

void GameManager::GiveBike(BikeData& bike) {
    // Ownership and selection are saved before the sound, the analytics and the effects, so the
    // gift is already stored when the garage refreshes.
    bike.isOwner = true;
    dataManager->gameData().currentBikeIndex = bike.index;
    dataManager->Save();
    if (SoundFX* fx = SoundFX::Instance()) fx->UnlockSound();
    FirebaseLogger::BuyCar(1, dataManager->gameData().playerLevel, bike.index, "GiftSuggest");
    if (GaraController* gara = GaraController::Instance()) gara->UnLockBikeAndCharEffect(true);
    if (garaManager) garaManager->OnGetBikeGift();
}

void GameManager::GiveCharacter(CharacterData& rider) {
    rider.isOwner = true;
    dataManager->gameData().currentCharacterIndex = rider.index;
    dataManager->Save();
    if (SoundFX* fx = SoundFX::Instance()) fx->UnlockSound();
    FirebaseLogger::BuyCharacter(dataManager->gameData().playerLevel, rider.index, "GiftSuggest");
    if (GaraController* gara = GaraController::Instance()) gara->UnLockBikeAndCharEffect(false);
    if (garaManager) garaManager->OnGetCharacterGift();
}

// Hands out at most one level item per call, bikes before riders. The unlockPrice of such an item
// is the level that earns it. At level 5 an unowned bike priced 3 is given and selected silently,
// while one priced 5 also opens the gift popup. Anything else that is due waits for the next call.
void GameManager::CheckReward(int level) {
    if (!dataManager) return;
    auto due = [level](const ItemDataBase& item) {
        return !item.isOwner && item.unlockType == UnlockType::Level && item.unlockPrice <= level;
    };
    for (BikeData& bike : dataManager->bikeDatas.listBike) {
        if (!due(bike)) continue;
        bike.isOwner = true;
        dataManager->gameData().currentBikeIndex = bike.index;
        dataManager->Save();
        if (bike.unlockPrice == level) {
            // Keeps CheckToShowTutorial from opening an offer or the wheel over the gift popup.
            useSuggestion = false;
            if (GaraController* gara = GaraController::Instance())
                gara->UnLockBikeAndCharEffect(true);
            if (UIPopupReward* popup = UIPopupReward::Instance())
                popup->ShowBikeGift(
                    bike, [this] { OnRace(); }, nullptr);
        }
        // This return also skips the riders, so a rider due at the same level comes with a later
        // call.
        return;
    }
    for (CharacterData& rider : dataManager->characterDatas.listCharacter) {
        if (!due(rider)) continue;
        rider.isOwner = true;
        dataManager->gameData().currentCharacterIndex = rider.index;
        dataManager->Save();
        if (rider.unlockPrice == level) {
            useSuggestion = false;
            if (GaraController* gara = GaraController::Instance())
                gara->UnLockBikeAndCharEffect(false);
            // The default of -1 means the key has not been stored. The result is worked out once
            // and copied into both callbacks, so accepting and closing are logged under the same
            // condition even if the level changes while the popup is open.
            int stored = engine::PlayerPrefs::GetInt(kWinLevel2Next, -1);
            bool tutorialStep = dataManager->gameData().playerLevel == 3 && stored == -1;
            if (UIPopupReward* popup = UIPopupReward::Instance())
                popup->ShowCharacterGift(
                    rider,
                    [this, tutorialStep] {
                        if (tutorialStep) FirebaseLogger::TutLevel2("play_character");
                        OnRace();
                    },
                    [tutorialStep] {
                        if (tutorialStep) FirebaseLogger::TutLevel2("exit");
                    });
        }
        return;
    }
}

// ---- scene loads ---------------------------------------------------------------------------

std::string GameManager::raceScene() const {
    LevelData* level = dataManager ? dataManager->currentLevel() : nullptr;
    return level && !level->sceneName.empty() ? level->sceneName : kDemoScene;
}

void GameManager::OnRace() {
    // _isOnRace refuses a second race while one is active, and the gate refuses a start during
    // another load. Both are set before the coroutine begins, so a double tap starts one load.
    if (_isOnRace || _singleAction() != 1) return;
    _singleAction() = 0;
    _isOnRace = true;
    UILoading::ShowLoading(nullptr, 10.0f, false);
    StartCoroutine(DoLoadRaceScene());
}

engine::Routine GameManager::DoLoadRaceScene() {
    co_await Helpers::GetWait(0.25f);
    // Each race load gives back the one free revive.
    _reviveFreeCount = 1;
    if (uiManager) uiManager->SetUIActive(UIGameState::Ingame);
    FirebaseLogger::LevelStart(1, CurrentLevelIndex(dataManager), CurrentBikeIndex(dataManager));
    MusicManager::Play("audio/music_race", 1.0f, true);
    // A failed load falls back to the demo scene, so the player is not left without a race.
    co_await SceneHelper::DOLoadScene(raceScene(), [](bool ok) {
        if (!ok) SceneHelper::LoadScene(kDemoScene, nullptr);
    });
    // Ducks the music to a tenth for the race: a volume of 0.75 fades to 0.075 over 1.5 s.
    // DoLoadGarage brings the scale back to 1.
    MusicManager::ScaleVolume(0.1f, 1.5f);
    co_await Helpers::GetWait(0.5f);
    // Hiding the loading screen reopens the gate that OnRace closed; without it no later load
    // could start.
    UILoading::HideLoading(true);
    AdsController* ads = AdsController::Instance();
    if (dataManager && dataManager->gameData().interStartShow && ads)
        ads->ShowInter("", false, nullptr);
}

void GameManager::OnNext() {
    // OnRace refuses while this is true, so going from one race straight to the next has to clear
    // it first.
    _isOnRace = false;
    OnRace();
}

void GameManager::OnX3Reward(int soft) {
    _isOnRace = false;
    // The reward is added before the next race starts to load.
    if (dataManager) dataManager->OnSoftCurrencyChanged(soft);
    OnRace();
}

void GameManager::ShowGarage() {
    // The stricter way home: it also needs an open gate, whereas ShowGarageUIPause checks just
    // that a race is active.
    if (!_isOnRace || _singleAction() != 1) return;
    ShowGarageUIPause();
}

void GameManager::ShowGarageUIPause() {
    if (!_isOnRace) return;
    // The gate closes before _isOnRace is cleared, so OnRace stays blocked until the loading
    // screen hides.
    _singleAction() = 0;
    _isOnRace = false;
    UILoading::ShowLoading(nullptr, 2.0f, false);
    StartCoroutine(DoLoadGarage());
}

engine::Routine GameManager::DoLoadGarage() {
    // Has to come before CheckReward, which clears the flag again when it opens a gift popup.
    useSuggestion = true;
    MusicManager::Play("audio/music_garage", 1.0f, true);
    co_await SceneHelper::DOLoadScene(garaScene, nullptr);
    MusicManager::ScaleVolume(1.0f, 1.5f);
    // Level rewards are granted before the garage screen is shown, so the screen opens with the
    // new item owned and selected.
    CheckReward(CurrentLevelIndex(dataManager));
    ShowGarageScreen();
    UILoading::HideLoading(true);
    CheckDailyLogin();
    co_await CheckToShowTutorial(0.25f);
}

// ---- race outcome --------------------------------------------------------------------------

void GameManager::OnCompleteLevel(int star, int flip) {
    _star = star;
    _flip = flip;
    // Read before OnLevelUp runs at the end; the screens and analytics in between use the level
    // that was just won.
    int level = CurrentLevelIndex(dataManager);
    FirebaseLogger::LevelSuccess(1, level, CurrentBikeIndex(dataManager), star, 0);
    if (!dataManager) return;
    GameData& g = dataManager->gameData();
    if (g.playerLevel == 2 && level == 2)
        FirebaseLogger::TutLevel2("win");
    else if (g.playerLevel == 1)
        FirebaseLogger::TutLevel1("win");
    _level = level;
    // Keeps the best result: a stored 2 becomes 3 after a three-star run, and a stored 3 stays
    // after a one-star run.
    if (LevelData* l = dataManager->currentLevel(); l && l->star < star) l->star = star;
    // The rating prompt comes with a win of level 4 and once only, because the cleared flag goes
    // into the save below.
    if (level == 4 && g.canShowRate) {
        g.canShowRate = false;
        // The win is paid now, not when the prompt closes, so the save below holds the gold
        // with the level-up: a kill during the prompt loses neither.
        if (uiManager) {
            // Builds the complete screen without showing it; AfterRate shows it later.
            uiManager->PrepareComplete(_level, star, flip);
            uiManager->ShowRate(nullptr);
        }
        useSuggestion = false;
    } else if (uiManager) {
        uiManager->ShowComplete(_level, star, flip);
    }
    dataManager->OnLevelUp();
    // The level-up and the stars are progress too: a kill now must not give the win again.
    dataManager->Save();
}

void GameManager::OnLose(bool useAds, int failLocation, const std::string& objName) {
    FirebaseLogger::LevelFail(1, CurrentLevelIndex(dataManager), CurrentBikeIndex(dataManager),
                              std::to_string(failLocation), objName);
    if (uiManager) uiManager->ShowLose(useAds, CurrentLevelIndex(dataManager));
}

void GameManager::AfterRate() {
    if (uiManager) uiManager->ShowPreparedComplete();
}

// Soft currency goes through the data manager's change method, while hard currency is added here
// with SaturatedSum, which keeps a large total from wrapping around. Nothing is saved in this
// method.
void GameManager::CollectRewardLevel(int soft, int hard) {
    if (!dataManager) return;
    dataManager->OnSoftCurrencyChanged(soft);
    GameData& g = dataManager->gameData();
    if (hard != 0) g.hardCurrency = SaturatedSum(g.hardCurrency, hard);
}

void GameManager::LogRevive() {
    FirebaseLogger::LevelRevive(1, CurrentLevelIndex(dataManager), CurrentBikeIndex(dataManager),
                                "reviveads");
}
void GameManager::LogReviveFree() {
    FirebaseLogger::LevelFreeRevive(1, CurrentLevelIndex(dataManager),
                                    CurrentBikeIndex(dataManager), "revivefree");
}
void GameManager::LogHomeInRace() {
    FirebaseLogger::UseBtnHomeInRace(1, CurrentLevelIndex(dataManager),
                                     CurrentBikeIndex(dataManager), "usehome");
}
void GameManager::LogNextInRace() {
    FirebaseLogger::UseBtnNextInRace(1, CurrentLevelIndex(dataManager),
                                     CurrentBikeIndex(dataManager), "usenext");
}

// ---- selections ----------------------------------------------------------------------------

void GameManager::ShowSelectLevel() {
    if (uiManager) uiManager->SetUIActive(UIGameState::SelectLevel);
}

void GameManager::OnBikeSelected(const BikeData& item) {
    // Changes the selection in memory without saving; the rider and level selections below do the
    // same.
    if (dataManager) dataManager->gameData().currentBikeIndex = item.index;
}

void GameManager::OnCharacterSelected(const CharacterData& item) {
    if (dataManager) dataManager->gameData().currentCharacterIndex = item.index;
}

void GameManager::OnLevelSelected(int index) {
    if (dataManager) dataManager->gameData().currentLevelIndex = index;
}

// Selects the bought bike and logs how it was obtained. Ownership is not set here, so that is up
// to the caller.
void GameManager::OnBuyBkeSuccess(const BikeData* item) {
    if (!item || !dataManager) return;
    OnBikeSelected(*item);
    FirebaseLogger::BuyCar(1, dataManager->gameData().playerLevel, item->index,
                           EnumName(item->unlockType));
}

void GameManager::OnBuyCharacterSuccess(const CharacterData* item) {
    if (!item || !dataManager) return;
    OnCharacterSelected(*item);
    FirebaseLogger::BuyCharacter(dataManager->gameData().playerLevel, item->index,
                                 EnumName(item->unlockType));
}

// ---- advertising ---------------------------------------------------------------------------

void GameManager::ShowNativeDefault() {
    if (AdsController* ads = AdsController::Instance()) ads->RequestNativeDefault(bannerAd.get());
}

void GameManager::WaitAdsOpen() {
    // The loading screen is given two seconds more than the polling below: a wait time of 5 shows
    // it for up to 7.
    if (SplashLoading::instance())
        SplashLoading::ShowLoading("Loading... please wait!", adsOpenWaitTime + 2, true);
    auto* self = this;
    // The tween serves as a timer that checks for the advertisement at each step. If none is ready
    // within adsOpenWaitTime, the polling just ends.
    engine::DOVirtual::Float(0.0f, 1.0f, adsOpenWaitTime, [self](float) {
        AdsController* ads = AdsController::Instance();
        if (!ads || !ads->loadOpenAd || !ads->OpenAdsReady()) return;
        // Cleared before showing, so the remaining steps of the tween return early and the
        // advertisement opens once.
        ads->loadOpenAd = false;
        SplashLoading::HideLoading();
        // Freezes the game behind the advertisement; ShowAdsOpenDone has to be called afterwards
        // to set the scale back to 1.
        engine::Time::setTimeScale(0.0f);
        ads->ShowAdmobOpenAds();
        (void)self;
    }).SetUpdate(true);
}

void GameManager::ShowAdsOpenDone() {
    engine::Time::setTimeScale(1.0f);
}

void GameManager::TutorialFunc() {
    StartCoroutine(CheckToShowTutorial(0.25f));
}

void GameManager::Update() {
    bool online =
        engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
    if (completeInit && !isAcceptUMP && online) {
        // Set before the request is queued, otherwise the next frame would queue another. It marks
        // that consent was asked for, not that it was given.
        isAcceptUMP = true;
        if (Tavel::UMP* ump = Tavel::UMP::Instance())
            engine::MainThreadDispatcher::Enqueue(ump->DOGatherConsent([]() -> engine::Routine {
                // Runs as the continuation handed to the consent request.
                if (AdsController* ads = AdsController::Instance()) ads->InitGoogleAds();
                co_return;
            }));
    }
    if (online && gameLoaded && AdsController::Instance() && dataManager) {
        float now = engine::Time::time();
        // With TimeLoadNative at 30 and the last request at 100, the next one goes out at the
        // first frame from 130 on. The configuration is read each time, so a changed interval
        // takes effect without a restart.
        if (now - _startTime >= dataManager->gameConfig().TimeLoadNative) {
            _startTime = now;
            ShowNativeDefault();
        }
    }
}

}  // namespace flipline
