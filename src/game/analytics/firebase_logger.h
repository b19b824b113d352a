#pragma once
// Everything the game reports to analytics goes through one of these operations, so the event
// and parameter names live in one place. They are class-level: call them from anywhere, e.g.
// FirebaseLogger::LevelStart(1, level, bike).
//
// Events are sent only once FirebaseManager::AnalyticStatus() is Initialized; before that (and
// after a failed start) every operation still runs, debug line included, but sends nothing and
// keeps nothing for later. Every event also carries the device's "network" reachability. A
// failure of the analytics service is logged and never reaches the caller. Call on the main
// thread.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/analytics_event.h"

namespace flipline {

// A parameter value sent as text: words as they are, whole numbers in plain decimal digits.
class LogText {
  public:
    LogText(std::string_view text) : text_(text) {}
    LogText(const char* text) : text_(text) {}
    LogText(const std::string& text) : text_(text) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) LogText(I value) : text_(std::to_string(value)) {}

    const std::string& str() const { return text_; }

  private:
    std::string text_;
};

class FirebaseLogger {
  public:
    FirebaseLogger() = delete;

    static constexpr std::string_view kDebugPrefix = "===[Firebase Log] Send event: ";
    static constexpr std::string_view kCurrency = "USD";

    // The manager's logDebug switch (false without a manager).
    static bool LogDebug();
    // Levels up to this number also send their per-level events (10 without a DataManager).
    static int32_t LogLevelDetail();

    // Sends `logName` with the parameters and the network reachability appended.
    static void SendLog(std::string_view logName, std::vector<services::EventParameter> param = {});

    // Advertising. The short forms of the show events use the ad controller's current level
    // and mode.
    static void BannerCall(std::string_view typeAds);
    static void BannerReady(std::string_view typeAds);
    static void BannerCallFail(std::string_view typeAds, const LogText& errorCode);
    static void OpenadsCall();
    static void OpenadsReady();
    static void OpenadsFail(const LogText& errorCode);
    static void OpenadsShow();
    static void OpenadsShowFail(const LogText& errorCode);
    static void OpenadsShowSuccess();
    static void OpenadsNotReady();
    static void NativeCall(const LogText& adId);
    static void NativeReady(const LogText& adId);
    static void NativeImpression(const LogText& adId);
    static void NativeCallFail(const LogText& adId);
    static void InterCall(std::string_view typeAds);
    static void InterReady(std::string_view typeAds);
    static void InterCallFail(std::string_view typeAds, const LogText& errorCode);
    static void InterShow(std::string_view typeAds, std::string_view place, int32_t level_id,
                          int32_t mode_id);
    static void InterShow(std::string_view typeAds, std::string_view place);
    static void InterShowSuccess(std::string_view typeAds, std::string_view place, int32_t level_id,
                                 int32_t mode_id);
    static void InterShowSuccess(std::string_view typeAds, std::string_view place);
    static void InterShowFail(std::string_view typeAds, std::string_view place, int32_t level_id,
                              int32_t mode_id, const LogText& errorCode);
    static void InterShowFail(std::string_view typeAds, std::string_view place,
                              const LogText& errorCode);
    static void InterShowNotReady(std::string_view typeAds, std::string_view place,
                                  int32_t level_id, int32_t mode_id);
    static void InterShowNotReady(std::string_view typeAds, std::string_view place);
    static void RewardCall(std::string_view typeAds);
    static void RewardReady(std::string_view typeAds);
    static void RewardCallFail(std::string_view typeAds, const LogText& errorCode);
    static void RewardShow(std::string_view typeAds, std::string_view place, int32_t level_id,
                           int32_t mode_id);
    static void RewardShow(std::string_view typeAds, std::string_view place);
    static void RewardShowSuccess(std::string_view typeAds, std::string_view place,
                                  int32_t level_id, int32_t mode_id);
    static void RewardShowSuccess(std::string_view typeAds, std::string_view place);
    static void RewardShowFail(std::string_view typeAds, std::string_view place, int32_t level_id,
                               int32_t mode_id, const LogText& errorCode);
    static void RewardShowFail(std::string_view typeAds, std::string_view place,
                               const LogText& errorCode);
    static void RewardShowNotReady(std::string_view typeAds, std::string_view place,
                                   int32_t level_id, int32_t mode_id);
    static void RewardShowNotReady(std::string_view typeAds, std::string_view place);
    static void AdIngameActive(const LogText& adId, std::string_view adName, int32_t level_id);
    static void AdIngameActiveFail(const LogText& adId, std::string_view adName, int32_t level_id);
    static void AdIngameDeactive(const LogText& adId, std::string_view adName, int32_t level_id);
    static void AdIngameViewed(const LogText& adId, std::string_view adName, int32_t level_id);
    static void TroasRevenue(double revenue);
    static void InitIrsSuccess();
    static void InitIrsFail(const LogText& errorCode);

    // Levels: a main event, then, for levels up to LogLevelDetail(), a per-level one.
    static void LevelStart(int32_t mode_id, int32_t level_id, int32_t car_id);
    static void LevelSuccess(int32_t mode_id, int32_t level_id, int32_t car_id, int32_t star,
                             int32_t _time);
    static void LevelUp(int32_t level_id, int32_t car_id);
    static void LevelFail(int32_t mode_id, int32_t level_id, int32_t car_id,
                          std::string_view failLocation, std::string_view objName);
    static void LevelFailTimeup(int32_t mode_id, int32_t level_id, int32_t car_id);
    static void LevelFailCrashed(int32_t mode_id, int32_t level_id, int32_t car_id);
    static void LevelRestart(int32_t mode_id, int32_t level_id, int32_t car_id);
    static void LevelRevive(int32_t mode_id, int32_t level_id, int32_t car_id,
                            std::string_view failType);
    static void LevelFreeRevive(int32_t mode_id, int32_t level_id, int32_t car_id,
                                std::string_view failType);
    static void UseBtnHomeInRace(int32_t mode_id, int32_t level_id, int32_t car_id,
                                 std::string_view failType);
    static void UseBtnNextInRace(int32_t mode_id, int32_t level_id, int32_t car_id,
                                 std::string_view failType);
    static void OnTriggerObj(int32_t mode_id, int32_t level_id, int32_t car_id,
                             std::string_view failType, std::string_view objName);

    // Result screens: each sends mode, level and bike.
    static void ScreenWinShow(int32_t mode_id, int32_t level_id, int32_t car_id);
    static void ScreenWinX3(int32_t mode_id, int32_t level_id, int32_t car_id);
    static void ScreenWinNext(int32_t mode_id, int32_t level_id, int32_t car_id);
    static void ScreenFail(int32_t mode_id, int32_t level_id, int32_t car_id);
    static void ScreenFailResumeAds(int32_t mode_id, int32_t level_id, int32_t car_id);
    static void ScreenFailReplay(int32_t mode_id, int32_t level_id, int32_t car_id);
    static void ScreenFailHome(int32_t mode_id, int32_t level_id, int32_t car_id);
    static void ScreenTimeup(int32_t mode_id, int32_t level_id, int32_t car_id);
    static void ScreenTimeupContinueAds(int32_t mode_id, int32_t level_id, int32_t car_id);
    static void ScreenTimeupHome(int32_t mode_id, int32_t level_id, int32_t car_id);
    static void ScreenTimeupReplay(int32_t mode_id, int32_t level_id, int32_t car_id);

    // Garage, purchases, currencies, tutorials and plain named events.
    static void ScreenHomeClick(std::string_view button);
    static void ScreenGetCarAds(std::string_view button, int32_t mode_id, int32_t level_id);
    static void BuyCar(int32_t mode_id, int32_t level_id, int32_t car_id,
                       std::string_view type_buy);
    static void BuyCharacter(int32_t level_id, int32_t _id, std::string_view type_buy);
    static void UpgradeSuccess(int32_t level_id, int32_t car_id, std::string_view type_buy,
                               std::string_view type);
    static void DayRetention(int32_t day, int32_t level_id);
    static void InappPurchase(std::string_view sku, std::string_view name);
    static void ClickButton(std::string_view name, int32_t level_id);
    static void EarnVirtualCurrency(int64_t value, std::string_view name);
    static void SpendVirtualCurrency(int64_t value, std::string_view name);
    static void TutLevel0(std::string_view _action);
    static void TutLevel1(std::string_view _action);
    static void TutLevel2(std::string_view _action);
    static void RegularEvent(std::string_view name);
};

}  // namespace flipline
