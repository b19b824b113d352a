// Screens, purchases, currencies, tutorials and plain named events.
#include "game/analytics/detail/logger_support.h"
#include "game/analytics/firebase_logger.h"

namespace flipline {

namespace {

using namespace logger_detail;
namespace p = logger_detail::param;

// Shared by the win, fail and time-up screens. The operation name appears only in the debug line,
// while event is the name that is sent. ScreenWinShow(1, 5, 2) logs "ScreenWinShow, Parameter
// (mode_id: 1, level_id: 5, car_id: 2)" and sends "Screen_win_show" with mode, level and car, to
// which SendLog adds the network.
void ScreenEvent(std::string_view operation, const char* event, int32_t mode, int32_t level,
                 int32_t car) {
    // RaceDebugHead leaves its parenthesis open, so it is closed here.
    DebugLine(RaceDebugHead(operation, mode, level, car) + ")");
    FirebaseLogger::SendLog(
        event, {TextParam(p::kMode, mode), TextParam(p::kLevel, level), TextParam(p::kCar, car)});
}

// Earning and spending differ only in the two names passed in. The amount goes through Param and
// the currency name through TextParam, both under the standard keys, not the game's own. The
// amount stays 64 bits wide all the way, so large balances are not cut.
void CurrencyEvent(std::string_view operation, const char* event, int64_t value,
                   std::string_view name) {
    DebugLine(std::string(operation) + ", Parameter (name: " + std::string(name) +
              ", value: " + std::to_string(value) + ")");
    FirebaseLogger::SendLog(
        event, {Param(standard::kValue, value), TextParam(standard::kVirtualCurrencyName, name)});
}

// Writes no debug line, so tutorial steps do not show up in the log even with logDebug on. The
// action is sent under the name key, and the level is told apart by the event name alone.
void TutorialEvent(const char* event, std::string_view action) {
    FirebaseLogger::SendLog(event, {TextParam(p::kName, action)});
}

}  // namespace

void FirebaseLogger::ScreenWinShow(int32_t mode_id, int32_t level_id, int32_t car_id) {
    ScreenEvent("ScreenWinShow", "Screen_win_show", mode_id, level_id, car_id);
}
void FirebaseLogger::ScreenWinX3(int32_t mode_id, int32_t level_id, int32_t car_id) {
    ScreenEvent("ScreenWinX3", "Screen_win_x3", mode_id, level_id, car_id);
}
void FirebaseLogger::ScreenWinNext(int32_t mode_id, int32_t level_id, int32_t car_id) {
    ScreenEvent("ScreenWinNext", "Screen_win_next", mode_id, level_id, car_id);
}
// The sent names of the fail screens say "failed" where the operations say "Fail", so a search for
// one spelling misses the other.
void FirebaseLogger::ScreenFail(int32_t mode_id, int32_t level_id, int32_t car_id) {
    ScreenEvent("ScreenFail", "Screen_failed", mode_id, level_id, car_id);
}
void FirebaseLogger::ScreenFailResumeAds(int32_t mode_id, int32_t level_id, int32_t car_id) {
    ScreenEvent("ScreenFailResumeAds", "Screen_failed_resumeAds", mode_id, level_id, car_id);
}
void FirebaseLogger::ScreenFailReplay(int32_t mode_id, int32_t level_id, int32_t car_id) {
    ScreenEvent("ScreenFailReplay", "Screen_failed_replay", mode_id, level_id, car_id);
}
void FirebaseLogger::ScreenFailHome(int32_t mode_id, int32_t level_id, int32_t car_id) {
    ScreenEvent("ScreenFailHome", "Screen_failed_home", mode_id, level_id, car_id);
}
void FirebaseLogger::ScreenTimeup(int32_t mode_id, int32_t level_id, int32_t car_id) {
    ScreenEvent("ScreenTimeup", "Screen_timeup", mode_id, level_id, car_id);
}
void FirebaseLogger::ScreenTimeupContinueAds(int32_t mode_id, int32_t level_id, int32_t car_id) {
    ScreenEvent("ScreenTimeupContinueAds", "Screen_timeup_continueAds", mode_id, level_id, car_id);
}
void FirebaseLogger::ScreenTimeupHome(int32_t mode_id, int32_t level_id, int32_t car_id) {
    ScreenEvent("ScreenTimeupHome", "Screen_timeup_home", mode_id, level_id, car_id);
}
void FirebaseLogger::ScreenTimeupReplay(int32_t mode_id, int32_t level_id, int32_t car_id) {
    ScreenEvent("ScreenTimeupReplay", "Screen_timeup_replay", mode_id, level_id, car_id);
}

// The button is labelled "button" in the debug line but sent under the name key.
void FirebaseLogger::ScreenHomeClick(std::string_view button) {
    DebugLine("ScreenHomeClick, Parameter (button: " + std::string(button) + ")");
    SendLog("Screen_home_click", {TextParam(p::kName, button)});
}

// Carries mode and level but no car, so it cannot use ScreenEvent and builds its own line and
// parameters.
void FirebaseLogger::ScreenGetCarAds(std::string_view button, int32_t mode_id, int32_t level_id) {
    DebugLine("ScreenGetCarAds, Parameter (button: " + std::string(button) + ", mode_id: " +
              std::to_string(mode_id) + ", level_id: " + std::to_string(level_id) + ")");
    SendLog("Screen_GetCarAds", {TextParam(p::kName, button), TextParam(p::kMode, mode_id),
                                 TextParam(p::kLevel, level_id)});
}

// The debug line puts the car id in the operation name, as in "BuyCar_3", but the event name is
// the same for all cars and the id travels as the item parameter. Reports can then count purchases
// together and still split them by car.
void FirebaseLogger::BuyCar(int32_t mode_id, int32_t level_id, int32_t car_id,
                            std::string_view type_buy) {
    DebugLine(
        "BuyCar_" + std::to_string(car_id) + ", Parameter (mode_id: " + std::to_string(mode_id) +
        ", level_id: " + std::to_string(level_id) + ",type_buy: " + std::string(type_buy) + ")");
    SendLog("Buy_Car_All", {Param(p::kItem, car_id), TextParam(p::kMode, mode_id),
                            TextParam(p::kBuyType, type_buy), TextParam(p::kLevel, level_id)});
}

// The debug line calls this "BuyItem" and shows the id as "name", so look for those words in the
// log. No mode is sent, unlike BuyCar.
void FirebaseLogger::BuyCharacter(int32_t level_id, int32_t _id, std::string_view type_buy) {
    DebugLine("BuyItem, Parameter (name: " + std::to_string(_id) +
              ", type: " + std::string(type_buy) + ", level_id: " + std::to_string(level_id) + ")");
    SendLog("Buy_Character_All", {Param(p::kItem, _id), TextParam(p::kBuyType, type_buy),
                                  TextParam(p::kLevel, level_id)});
}

// type_buy and type are both text and sit side by side, so swapping them compiles without
// complaint: the first is sent under the buy type key, the second under the upgrade type key. As
// in BuyCar, the id is part of the debug name only, and here it is sent as the car, not as an
// item.
void FirebaseLogger::UpgradeSuccess(int32_t level_id, int32_t car_id, std::string_view type_buy,
                                    std::string_view type) {
    DebugLine("UpgradeSuccess_" + std::to_string(car_id) +
              ", Parameter (, level_id: " + std::to_string(level_id) +
              ",type: " + std::string(type) + ",type_buy: " + std::string(type_buy) + ")");
    SendLog("Upgrade_success", {TextParam(p::kCar, car_id), TextParam(p::kBuyType, type_buy),
                                TextParam(p::kLevel, level_id), TextParam(p::kUpgradeType, type)});
}

// Puts the day into the event name, so each day is an event of its own: day 1 sends "D1Retention"
// and day 7 sends "D7Retention". Only the level goes along as a parameter, and no debug line is
// written.
void FirebaseLogger::DayRetention(int32_t day, int32_t level_id) {
    std::string event = "D";
    event += std::to_string(day);
    event += "Retention";
    // SendLog takes a view of the name, which is valid here because the local string outlives the
    // call.
    SendLog(event, {TextParam(p::kLevel, level_id)});
}

// Both arguments are text: the sku comes first and the name second, each under its own key. No
// level or mode is recorded with the purchase.
void FirebaseLogger::InappPurchase(std::string_view sku, std::string_view name) {
    DebugLine("InappPurchase, Parameter (sku: " + std::string(sku) + ",name: " + std::string(name) +
              ")");
    SendLog("InappPurchase", {TextParam(p::kSku, sku), TextParam(p::kName, name)});
}

// One event name serves all buttons, and the name parameter tells them apart: ClickButton("shop",
// 4) sends "ClickButton" with the name "shop" and the level 4.
void FirebaseLogger::ClickButton(std::string_view name, int32_t level_id) {
    DebugLine("ClickButton, Parameter (name: " + std::string(name) +
              ",level_id: " + std::to_string(level_id) + ")");
    SendLog("ClickButton", {TextParam(p::kName, name), TextParam(p::kLevel, level_id)});
}

void FirebaseLogger::EarnVirtualCurrency(int64_t value, std::string_view name) {
    CurrencyEvent("EarnVirtualCurrency", standard::kEarnVirtualCurrency, value, name);
}

void FirebaseLogger::SpendVirtualCurrency(int64_t value, std::string_view name) {
    CurrencyEvent("SpendVirtualCurrency", standard::kSpendVirtualCurrency, value, name);
}

void FirebaseLogger::TutLevel0(std::string_view _action) {
    TutorialEvent("Tut_level_0", _action);
}
void FirebaseLogger::TutLevel1(std::string_view _action) {
    TutorialEvent("Tut_level_1", _action);
}
void FirebaseLogger::TutLevel2(std::string_view _action) {
    TutorialEvent("Tut_level_2", _action);
}

// The name serves as both the debug label and the event name, exactly as given. The parameter list
// starts empty, so the event carries only the network value that SendLog appends. FirebaseManager
// uses this for "Remote_fetch_success".
void FirebaseLogger::RegularEvent(std::string_view name) {
    DebugLine(std::string(name) + ", Parameter ()");
    SendLog(name);
}

}  // namespace flipline
