// Advertising events: every load, show and failure of every format. They write no debug lines;
// the ad controller has its own.
#include "game/ads/ads_controller.h"
#include "game/analytics/detail/logger_support.h"
#include "game/analytics/firebase_logger.h"

namespace flipline {

namespace {

using namespace logger_detail;
namespace p = logger_detail::param;

// With no controller alive these defaults are sent: level 0, which CurrentLevel() also gives when
// there is no current level, and mode 1, the value CurrentMode() returns.
struct AdPlace {
    int32_t level = 0;
    int32_t mode = 1;
};

// Where the player is, as the ad controller sees it.
AdPlace ControllerPlace() {
    AdPlace place;
    if (AdsController* ads = AdsController::Instance()) {
        place.level = ads->CurrentLevel();
        place.mode = ads->CurrentMode();
    }
    return place;
}

// Shared by the load events of banners, interstitials and rewarded ads, whose only parameter is
// the ad type. TextParam copies the view into a string of its own, so the caller's text need not
// outlive the call.
void AdTypeEvent(const char* event, std::string_view typeAds) {
    FirebaseLogger::SendLog(event, {TextParam(p::kAdType, typeAds)});
}

// The failure form of AdTypeEvent: the ad type comes first, then the error as the text that
// LogText holds.
void AdTypeErrorEvent(const char* event, std::string_view typeAds, const LogText& errorCode) {
    FirebaseLogger::SendLog(
        event, {TextParam(p::kAdType, typeAds), TextParam(p::kError, errorCode.str())});
}

// For the failures that name no ad type: those of the open ads and of Init_irons.
void ErrorEvent(const char* event, const LogText& errorCode) {
    FirebaseLogger::SendLog(event, {TextParam(p::kError, errorCode.str())});
}

// Native ads are told apart by their ad id instead of an ad type. Their failure event goes through
// here too, so it carries no error.
void AdIdEvent(const char* event, const LogText& adId) {
    FirebaseLogger::SendLog(event, {TextParam(p::kAdId, adId.str())});
}

// The order is fixed: ad type, placement, level, mode. Level and mode are sent as text, so level 5
// goes out as "5" and not as the number 5.
std::vector<Param> ShowParams(std::string_view typeAds, std::string_view place, int32_t level,
                              int32_t mode) {
    return {TextParam(p::kAdType, typeAds), TextParam(p::kPlacement, place),
            TextParam(p::kLevel, level), TextParam(p::kMode, mode)};
}

// Builds on ShowParams, so a failed show starts with the same four parameters as a successful one
// and only adds the error at the end. A change to ShowParams therefore reaches both.
std::vector<Param> ShowFailParams(std::string_view typeAds, std::string_view place, int32_t level,
                                  int32_t mode, const LogText& errorCode) {
    std::vector<Param> params = ShowParams(typeAds, place, level, mode);
    params.push_back(TextParam(p::kError, errorCode.str()));
    return params;
}

// Shared by the four Ad_ingame events. The level always comes from the caller, as these have no
// overload that asks the controller, and no mode is sent.
void IngameEvent(const char* event, const LogText& adId, std::string_view adName, int32_t level) {
    FirebaseLogger::SendLog(
        event, {TextParam(p::kIngameAdId, adId.str()), TextParam(p::kIngameAdName, adName),
                TextParam(p::kLevel, level)});
}

}  // namespace

// Banner events cover loading only: a call, then ready or failed. Unlike the interstitial and
// rewarded events, there are none for showing.
void FirebaseLogger::BannerCall(std::string_view typeAds) {
    AdTypeEvent("Banner_call", typeAds);
}
void FirebaseLogger::BannerReady(std::string_view typeAds) {
    AdTypeEvent("Banner_ready", typeAds);
}
void FirebaseLogger::BannerCallFail(std::string_view typeAds, const LogText& errorCode) {
    AdTypeErrorEvent("Banner_call_fail", typeAds, errorCode);
}

// Open-ad events carry no parameters, except for the two failures, which add the error. Level,
// mode and placement are not recorded for this format.
void FirebaseLogger::OpenadsCall() {
    SendLog("Openad_call");
}
void FirebaseLogger::OpenadsReady() {
    SendLog("Openad_ready");
}
void FirebaseLogger::OpenadsFail(const LogText& errorCode) {
    ErrorEvent("Openad_call_fail", errorCode);
}
void FirebaseLogger::OpenadsShow() {
    SendLog("Openad_show");
}
void FirebaseLogger::OpenadsShowFail(const LogText& errorCode) {
    ErrorEvent("Openad_show_fail", errorCode);
}
void FirebaseLogger::OpenadsShowSuccess() {
    SendLog("Openad_show_success");
}
void FirebaseLogger::OpenadsNotReady() {
    SendLog("Openad_not_ready");
}

void FirebaseLogger::NativeCall(const LogText& adId) {
    AdIdEvent("Native_call", adId);
}
void FirebaseLogger::NativeReady(const LogText& adId) {
    AdIdEvent("Native_ready", adId);
}
void FirebaseLogger::NativeImpression(const LogText& adId) {
    AdIdEvent("Native_impression", adId);
}
void FirebaseLogger::NativeCallFail(const LogText& adId) {
    AdIdEvent("Native_call_fail", adId);
}

void FirebaseLogger::InterCall(std::string_view typeAds) {
    AdTypeEvent("Ad_inters_call", typeAds);
}
// The method says ready, but the event name ends in "_call_available", as it does for rewarded
// ads; banners, open ads and native ads use "_ready".
void FirebaseLogger::InterReady(std::string_view typeAds) {
    AdTypeEvent("Ad_inters_call_available", typeAds);
}
void FirebaseLogger::InterCallFail(std::string_view typeAds, const LogText& errorCode) {
    AdTypeErrorEvent("Ad_inters_call_failed", typeAds, errorCode);
}
// The full form, for callers that know the level and mode. The short overload ends up here as
// well, so the event name and parameter list are written in one place; the other interstitial and
// rewarded show events are paired the same way.
void FirebaseLogger::InterShow(std::string_view typeAds, std::string_view place, int32_t level_id,
                               int32_t mode_id) {
    SendLog("Ad_inters_show_Active", ShowParams(typeAds, place, level_id, mode_id));
}
void FirebaseLogger::InterShow(std::string_view typeAds, std::string_view place) {
    // The place is read when the event is sent, so it is the level current at that moment, which
    // need not be the one in which the ad was loaded.
    AdPlace at = ControllerPlace();
    InterShow(typeAds, place, at.level, at.mode);
}
void FirebaseLogger::InterShowSuccess(std::string_view typeAds, std::string_view place,
                                      int32_t level_id, int32_t mode_id) {
    SendLog("Ad_inters_show_Success", ShowParams(typeAds, place, level_id, mode_id));
}
void FirebaseLogger::InterShowSuccess(std::string_view typeAds, std::string_view place) {
    AdPlace at = ControllerPlace();
    // Four arguments select the full overload; with two this method would call itself.
    InterShowSuccess(typeAds, place, at.level, at.mode);
}
// The error is the last argument and also the last parameter sent, after the four that each
// interstitial show event has.
void FirebaseLogger::InterShowFail(std::string_view typeAds, std::string_view place,
                                   int32_t level_id, int32_t mode_id, const LogText& errorCode) {
    SendLog("Ad_inters_show_Failed", ShowFailParams(typeAds, place, level_id, mode_id, errorCode));
}
void FirebaseLogger::InterShowFail(std::string_view typeAds, std::string_view place,
                                   const LogText& errorCode) {
    // The short form leaves out only level and mode; the error code is still the caller's and is
    // passed on as it came.
    AdPlace at = ControllerPlace();
    InterShowFail(typeAds, place, at.level, at.mode, errorCode);
}
// Unlike InterShowFail this takes no error code: the event name alone says that no ad was
// available.
void FirebaseLogger::InterShowNotReady(std::string_view typeAds, std::string_view place,
                                       int32_t level_id, int32_t mode_id) {
    SendLog("Ad_inters_show_unavailable", ShowParams(typeAds, place, level_id, mode_id));
}
void FirebaseLogger::InterShowNotReady(std::string_view typeAds, std::string_view place) {
    AdPlace at = ControllerPlace();
    InterShowNotReady(typeAds, place, at.level, at.mode);
}

void FirebaseLogger::RewardCall(std::string_view typeAds) {
    AdTypeEvent("Ad_reward_call", typeAds);
}
void FirebaseLogger::RewardReady(std::string_view typeAds) {
    AdTypeEvent("Ad_reward_call_available", typeAds);
}
void FirebaseLogger::RewardCallFail(std::string_view typeAds, const LogText& errorCode) {
    AdTypeErrorEvent("Ad_reward_call_failed", typeAds, errorCode);
}
// Rewarded shows mirror the interstitial ones, with the same parameters under "Ad_reward_" names.
// Only the not-ready event orders its parameters differently.
void FirebaseLogger::RewardShow(std::string_view typeAds, std::string_view place, int32_t level_id,
                                int32_t mode_id) {
    SendLog("Ad_reward_show_Active", ShowParams(typeAds, place, level_id, mode_id));
}
void FirebaseLogger::RewardShow(std::string_view typeAds, std::string_view place) {
    AdPlace at = ControllerPlace();
    RewardShow(typeAds, place, at.level, at.mode);
}
void FirebaseLogger::RewardShowSuccess(std::string_view typeAds, std::string_view place,
                                       int32_t level_id, int32_t mode_id) {
    SendLog("Ad_reward_show_Success", ShowParams(typeAds, place, level_id, mode_id));
}
void FirebaseLogger::RewardShowSuccess(std::string_view typeAds, std::string_view place) {
    AdPlace at = ControllerPlace();
    RewardShowSuccess(typeAds, place, at.level, at.mode);
}
// Goes through ShowFailParams, so level comes before mode here, even though the rewarded not-ready
// event has them the other way round.
void FirebaseLogger::RewardShowFail(std::string_view typeAds, std::string_view place,
                                    int32_t level_id, int32_t mode_id, const LogText& errorCode) {
    SendLog("Ad_reward_show_Failed", ShowFailParams(typeAds, place, level_id, mode_id, errorCode));
}
void FirebaseLogger::RewardShowFail(std::string_view typeAds, std::string_view place,
                                    const LogText& errorCode) {
    AdPlace at = ControllerPlace();
    RewardShowFail(typeAds, place, at.level, at.mode, errorCode);
}
void FirebaseLogger::RewardShowNotReady(std::string_view typeAds, std::string_view place,
                                        int32_t level_id, int32_t mode_id) {
    // Mode before level here, unlike the other show events; reports rely on the order.
    SendLog("Ad_reward_show_unavailable",
            {TextParam(p::kAdType, typeAds), TextParam(p::kPlacement, place),
             TextParam(p::kMode, mode_id), TextParam(p::kLevel, level_id)});
}
void FirebaseLogger::RewardShowNotReady(std::string_view typeAds, std::string_view place) {
    AdPlace at = ControllerPlace();
    // Level comes before mode in the call, as the signature asks; the swap happens only in the
    // parameter list that the full overload builds. Both are int32_t, so the compiler would not
    // notice them exchanged.
    RewardShowNotReady(typeAds, place, at.level, at.mode);
}

// The in-game ad events differ only in their names. Each sends the ad's id, its name and the
// level, all as text.
void FirebaseLogger::AdIngameActive(const LogText& adId, std::string_view adName,
                                    int32_t level_id) {
    IngameEvent("Ad_ingame_active", adId, adName, level_id);
}
void FirebaseLogger::AdIngameActiveFail(const LogText& adId, std::string_view adName,
                                        int32_t level_id) {
    IngameEvent("Ad_ingame_active_fail", adId, adName, level_id);
}
void FirebaseLogger::AdIngameDeactive(const LogText& adId, std::string_view adName,
                                      int32_t level_id) {
    IngameEvent("Ad_ingame_deactive", adId, adName, level_id);
}
void FirebaseLogger::AdIngameViewed(const LogText& adId, std::string_view adName,
                                    int32_t level_id) {
    IngameEvent("Ad_ingame_viewed", adId, adName, level_id);
}

void FirebaseLogger::TroasRevenue(double revenue) {
    // The bare kCurrency is the currency sent, while standard::kCurrency is only the parameter's
    // name. The revenue is passed as a double, not as text like the other parameters here.
    SendLog("Daily_Ads_Revenue",
            {TextParam(standard::kCurrency, kCurrency), Param(standard::kValue, revenue)});
}

void FirebaseLogger::InitIrsSuccess() {
    SendLog("Init_irons_success");
}
// Success is sent without parameters, so only this event of the pair carries any detail.
void FirebaseLogger::InitIrsFail(const LogText& errorCode) {
    ErrorEvent("Init_irons_failed", errorCode);
}

}  // namespace flipline
