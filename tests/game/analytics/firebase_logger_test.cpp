/*
 * Pins down what each logging call sends to analytics and what it writes to the debug log. A call
 * on FirebaseLogger passes through the analytics service into an events file, which the
 * AnalyticsRun fixture reads back as short texts for comparison. Events get through only after a
 * FirebaseManager has been started and its dependency check has succeeded, so the first fixture
 * does that in SetUp while the debug fixture leaves it to each test. NewEvents remembers how far
 * it has read, so the order and number of its calls decide which events a check sees.
 */
#include "game/analytics/firebase_logger.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analytics_test_support.h"
#include "engine/log.h"
#include "game/ads/ads_controller.h"

#ifndef FLIPLINE_ASSETS_DIR
// This fallback is a relative path, so it only works when the tests run from the directory that
// holds the assets folder.
#define FLIPLINE_ASSETS_DIR "assets"
#endif

using flipline::FirebaseLogger;
using Texts = std::vector<std::string>;

namespace {

// One row pairs a logging call with the full list of events it has to produce.
struct VocabularyCase {
    // Used only to label a failure, so it may carry extra words, as in "LevelFail at two digits".
    const char* operation;
    // Stored as a function so that the call happens when the test reaches the row, with analytics
    // already running, and not while the table is built.
    std::function<void()> call;
    // The whole list is compared in order, so a missing, extra or swapped event fails the row.
    Texts sent;
};

// Level 5, bike 2, mode 1 unless a row says otherwise; per-level events on (limit 10).
const std::vector<VocabularyCase>& Vocabulary() {
    using L = FirebaseLogger;
    // The names are matched letter by letter. Per-level names such as Level_05_start pad the level
    // to two digits while Level_5_failed does not; the row for level 10 shows that form with two
    // digits. Quotes matter too: ids are sent as text, whereas time_play and currency amounts are
    // whole numbers. Parameter order counts as well, for instance RewardShowNotReady sends mode_id
    // before level_id while the other reward rows send it after. LevelRevive puts "reward" in
    // front of the fail type, so level 3 with "reviveads" becomes Level_03_revive_rewardreviveads.
    static const std::vector<VocabularyCase> rows{
        // Advertising
        {"BannerCall",
         [] { L::BannerCall("small_banner"); },
         {R"(Banner_call(TypeAds="small_banner"))"}},
        {"BannerReady",
         [] { L::BannerReady("lang_banner"); },
         {R"(Banner_ready(TypeAds="lang_banner"))"}},
        {"BannerCallFail",
         [] { L::BannerCallFail("small_banner", 3); },
         {R"(Banner_call_fail(TypeAds="small_banner", Error="3"))"}},
        {"OpenadsCall", [] { L::OpenadsCall(); }, {"Openad_call()"}},
        {"OpenadsReady", [] { L::OpenadsReady(); }, {"Openad_ready()"}},
        {"OpenadsFail",
         [] { L::OpenadsFail("timeout"); },
         {R"(Openad_call_fail(Error="timeout"))"}},
        {"OpenadsShow", [] { L::OpenadsShow(); }, {"Openad_show()"}},
        {"OpenadsShowFail", [] { L::OpenadsShowFail(2); }, {R"(Openad_show_fail(Error="2"))"}},
        {"OpenadsShowSuccess", [] { L::OpenadsShowSuccess(); }, {"Openad_show_success()"}},
        {"OpenadsNotReady", [] { L::OpenadsNotReady(); }, {"Openad_not_ready()"}},
        {"NativeCall",
         [] { L::NativeCall("native_home"); },
         {R"(Native_call(ad_id="native_home"))"}},
        {"NativeReady",
         [] { L::NativeReady("native_home"); },
         {R"(Native_ready(ad_id="native_home"))"}},
        {"NativeImpression", [] { L::NativeImpression(17); }, {R"(Native_impression(ad_id="17"))"}},
        {"NativeCallFail",
         [] { L::NativeCallFail("native_home"); },
         {R"(Native_call_fail(ad_id="native_home"))"}},
        {"InterCall", [] { L::InterCall("admob"); }, {R"(Ad_inters_call(TypeAds="admob"))"}},
        {"InterReady",
         [] { L::InterReady("inter_splash"); },
         {R"(Ad_inters_call_available(TypeAds="inter_splash"))"}},
        {"InterCallFail",
         [] { L::InterCallFail("admob", "no fill"); },
         {R"(Ad_inters_call_failed(TypeAds="admob", Error="no fill"))"}},
        {"InterShow",
         [] { L::InterShow("admob", "Fail_Home", 4, 1); },
         {R"(Ad_inters_show_Active(TypeAds="admob", Placement="Fail_Home", level_id="4", mode_id="1"))"}},
        {"InterShowSuccess",
         [] { L::InterShowSuccess("inter_start", "Start_Level", 4, 1); },
         {R"(Ad_inters_show_Success(TypeAds="inter_start", Placement="Start_Level", level_id="4", mode_id="1"))"}},
        {"InterShowFail",
         [] { L::InterShowFail("admob", "Pause_Home", 4, 1, 7); },
         {R"(Ad_inters_show_Failed(TypeAds="admob", Placement="Pause_Home", level_id="4", mode_id="1", Error="7"))"}},
        {"InterShowNotReady",
         [] { L::InterShowNotReady("admob", "", 4, 1); },
         {R"(Ad_inters_show_unavailable(TypeAds="admob", Placement="", level_id="4", mode_id="1"))"}},
        {"RewardCall", [] { L::RewardCall("admob"); }, {R"(Ad_reward_call(TypeAds="admob"))"}},
        {"RewardReady",
         [] { L::RewardReady("admob"); },
         {R"(Ad_reward_call_available(TypeAds="admob"))"}},
        {"RewardCallFail",
         [] { L::RewardCallFail("admob", 3); },
         {R"(Ad_reward_call_failed(TypeAds="admob", Error="3"))"}},
        {"RewardShow",
         [] { L::RewardShow("admob", "X3Gold", 6, 1); },
         {R"(Ad_reward_show_Active(TypeAds="admob", Placement="X3Gold", level_id="6", mode_id="1"))"}},
        {"RewardShowSuccess",
         [] { L::RewardShowSuccess("admob", "Spin", 6, 1); },
         {R"(Ad_reward_show_Success(TypeAds="admob", Placement="Spin", level_id="6", mode_id="1"))"}},
        {"RewardShowFail",
         [] { L::RewardShowFail("admob", "Spin", 6, 1, "expired"); },
         {R"(Ad_reward_show_Failed(TypeAds="admob", Placement="Spin", level_id="6", mode_id="1", Error="expired"))"}},
        {"RewardShowNotReady",
         [] { L::RewardShowNotReady("admob", "ReviveCrash", 6, 1); },
         {R"(Ad_reward_show_unavailable(TypeAds="admob", Placement="ReviveCrash", mode_id="1", level_id="6"))"}},
        {"AdIngameActive",
         [] { L::AdIngameActive("b1", "billboard", 3); },
         {R"(Ad_ingame_active(ad_ingame_id="b1", ad_ingame_name="billboard", level_id="3"))"}},
        {"AdIngameActiveFail",
         [] { L::AdIngameActiveFail("b1", "billboard", 3); },
         {R"(Ad_ingame_active_fail(ad_ingame_id="b1", ad_ingame_name="billboard", level_id="3"))"}},
        {"AdIngameDeactive",
         [] { L::AdIngameDeactive(9, "tyre_wall", 3); },
         {R"(Ad_ingame_deactive(ad_ingame_id="9", ad_ingame_name="tyre_wall", level_id="3"))"}},
        {"AdIngameViewed",
         [] { L::AdIngameViewed("b1", "billboard", 3); },
         {R"(Ad_ingame_viewed(ad_ingame_id="b1", ad_ingame_name="billboard", level_id="3"))"}},
        {"TroasRevenue",
         [] { L::TroasRevenue(0.0125); },
         {R"(Daily_Ads_Revenue(currency="USD", value=0.0125r))"}},
        {"InitIrsSuccess", [] { L::InitIrsSuccess(); }, {"Init_irons_success()"}},
        {"InitIrsFail", [] { L::InitIrsFail(508); }, {R"(Init_irons_failed(Error="508"))"}},

        // Levels
        {"LevelStart",
         [] { L::LevelStart(1, 5, 2); },
         {R"(Level_all_start(mode_id="1", level_id="5", car_id="2"))", "Level_05_start()"}},
        {"LevelSuccess",
         [] { L::LevelSuccess(1, 5, 2, 3, 0); },
         {R"(Level_all_win(mode_id="1", level_id="5", car_id="2", star="3", time_play=0))",
          R"(level_up(level_name="5", character="2"))",
          R"(Level_05_win(car_id="2", time_play=0))"}},
        {"LevelUp", [] { L::LevelUp(5, 2); }, {R"(level_up(level_name="5", character="2"))"}},
        {"LevelFail",
         [] { L::LevelFail(1, 5, 2, "checkpoint_2", "Saw"); },
         {R"(Level_all_fail(mode_id="1", level_id="5", car_id="2", ground="Saw"))",
          R"(Level_5_failed(car_id="2", fail_location="checkpoint_2", ground="Saw"))"}},
        {"LevelFail at two digits",
         [] { L::LevelFail(1, 10, 2, "start", "Water"); },
         {R"(Level_all_fail(mode_id="1", level_id="10", car_id="2", ground="Water"))",
          R"(Level_10_failed(car_id="2", fail_location="start", ground="Water"))"}},
        {"LevelFailTimeup",
         [] { L::LevelFailTimeup(1, 5, 2); },
         {R"(Level_all_failed_timeup(mode_id="1", level_id="5", car_id="2"))",
          "Level_05_failed_timeup()"}},
        {"LevelFailCrashed",
         [] { L::LevelFailCrashed(1, 5, 2); },
         {R"(Level_all_failed_crashed(mode_id="1", level_id="5", car_id="2"))",
          "Level_05_failed_crashed()"}},
        {"LevelRestart",
         [] { L::LevelRestart(1, 5, 2); },
         {R"(Level_all_restart(mode_id="1", level_id="5", car_id="2"))", "Level_05_restart()"}},
        {"LevelRevive",
         [] { L::LevelRevive(1, 3, 2, "reviveads"); },
         {R"(Level_all_revive(mode_id="1", level_id="3", car_id="2", fail_type="reviveads"))",
          "Level_03_revive_rewardreviveads()"}},
        {"LevelFreeRevive",
         [] { L::LevelFreeRevive(1, 3, 2, "revivefree"); },
         {R"(Level_all_revive_free(mode_id="1", level_id="3", car_id="2", fail_type="revivefree"))",
          "Level_03_free_revive_revivefree()"}},
        {"UseBtnHomeInRace",
         [] { L::UseBtnHomeInRace(1, 5, 2, "usehome"); },
         {R"(Leve_all_complete(mode_id="1", level_id="5", car_id="2", fail_type="usehome"))",
          "Level_05_completed_homebtn_usehome()"}},
        {"UseBtnNextInRace",
         [] { L::UseBtnNextInRace(1, 5, 2, "usenext"); },
         {R"(Leve_all_complete(mode_id="1", level_id="5", car_id="2", fail_type="usenext"))",
          "Level_05_completed_nextbtn_usenext()"}},
        {"OnTriggerObj",
         [] { L::OnTriggerObj(1, 5, 2, "deadzone", "Water"); },
         {R"(Leve_all_die(mode_id="1", level_id="5", car_id="2", fail_type="deadzone", ground="Water"))",
          "Level_05_fail_deadzone()"}},

        // Result screens
        {"ScreenWinShow",
         [] { L::ScreenWinShow(1, 5, 2); },
         {R"(Screen_win_show(mode_id="1", level_id="5", car_id="2"))"}},
        {"ScreenWinX3",
         [] { L::ScreenWinX3(1, 5, 2); },
         {R"(Screen_win_x3(mode_id="1", level_id="5", car_id="2"))"}},
        {"ScreenWinNext",
         [] { L::ScreenWinNext(1, 5, 2); },
         {R"(Screen_win_next(mode_id="1", level_id="5", car_id="2"))"}},
        {"ScreenFail",
         [] { L::ScreenFail(1, 5, 2); },
         {R"(Screen_failed(mode_id="1", level_id="5", car_id="2"))"}},
        {"ScreenFailResumeAds",
         [] { L::ScreenFailResumeAds(1, 5, 2); },
         {R"(Screen_failed_resumeAds(mode_id="1", level_id="5", car_id="2"))"}},
        {"ScreenFailReplay",
         [] { L::ScreenFailReplay(1, 5, 2); },
         {R"(Screen_failed_replay(mode_id="1", level_id="5", car_id="2"))"}},
        {"ScreenFailHome",
         [] { L::ScreenFailHome(1, 5, 2); },
         {R"(Screen_failed_home(mode_id="1", level_id="5", car_id="2"))"}},
        {"ScreenTimeup",
         [] { L::ScreenTimeup(1, 5, 2); },
         {R"(Screen_timeup(mode_id="1", level_id="5", car_id="2"))"}},
        {"ScreenTimeupContinueAds",
         [] { L::ScreenTimeupContinueAds(1, 5, 2); },
         {R"(Screen_timeup_continueAds(mode_id="1", level_id="5", car_id="2"))"}},
        {"ScreenTimeupHome",
         [] { L::ScreenTimeupHome(1, 5, 2); },
         {R"(Screen_timeup_home(mode_id="1", level_id="5", car_id="2"))"}},
        {"ScreenTimeupReplay",
         [] { L::ScreenTimeupReplay(1, 5, 2); },
         {R"(Screen_timeup_replay(mode_id="1", level_id="5", car_id="2"))"}},

        // Garage, purchases, currencies, tutorials
        {"ScreenHomeClick",
         [] { L::ScreenHomeClick("btn_play"); },
         {R"(Screen_home_click(name="btn_play"))"}},
        {"ScreenGetCarAds",
         [] { L::ScreenGetCarAds("btn_ads", 1, 4); },
         {R"(Screen_GetCarAds(name="btn_ads", mode_id="1", level_id="4"))"}},
        {"BuyCar",
         [] { L::BuyCar(1, 4, 3, "SoftCurrency"); },
         {R"(Buy_Car_All(name_item=3, mode_id="1", type_buy="SoftCurrency", level_id="4"))"}},
        {"BuyCharacter",
         [] { L::BuyCharacter(4, 2, "GiftSuggest"); },
         {R"(Buy_Character_All(name_item=2, type_buy="GiftSuggest", level_id="4"))"}},
        {"UpgradeSuccess",
         [] { L::UpgradeSuccess(4, 3, "SoftCurrency", "max_speed"); },
         {R"(Upgrade_success(car_id="3", type_buy="SoftCurrency", level_id="4", Upgrade_Type="max_speed"))"}},
        {"DayRetention", [] { L::DayRetention(7, 3); }, {R"(D7Retention(level_id="3"))"}},
        {"InappPurchase",
         [] { L::InappPurchase("gems_small", "Gems"); },
         {R"(InappPurchase(sku="gems_small", name="Gems"))"}},
        {"ClickButton",
         [] { L::ClickButton("settings", 4); },
         {R"(ClickButton(name="settings", level_id="4"))"}},
        {"EarnVirtualCurrency",
         [] { L::EarnVirtualCurrency(250, "gold"); },
         {R"(earn_virtual_currency(value=250, virtual_currency_name="gold"))"}},
        {"SpendVirtualCurrency",
         [] { L::SpendVirtualCurrency(100, "diamond"); },
         {R"(spend_virtual_currency(value=100, virtual_currency_name="diamond"))"}},
        {"TutLevel0", [] { L::TutLevel0("claim"); }, {R"(Tut_level_0(name="claim"))"}},
        {"TutLevel1", [] { L::TutLevel1("X3"); }, {R"(Tut_level_1(name="X3"))"}},
        {"TutLevel2",
         [] { L::TutLevel2("select_level"); },
         {R"(Tut_level_2(name="select_level"))"}},
        {"RegularEvent", [] { L::RegularEvent("ump_form_shown"); }, {"ump_form_shown()"}},
    };
    // The table is built once, on the first call, and stays alive until the program ends, so
    // callers may keep the reference.
    return rows;
}

// Gives each test a manager with analytics already up and no unread events.
class FirebaseLoggerTest : public analytics_test::AnalyticsRun {
  protected:
    void SetUp() override {
        // The base class has to go first: it brings up the runtime and sets the services to answer
        // without delay, and both are needed before a manager is made.
        AnalyticsRun::SetUp();
        manager = MakeManager();
        StartAnalytics(manager);
        // Starting up sends one event of its own. Reading it here checks it and also moves the
        // read position past it, so the tests see only what they send themselves.
        ASSERT_EQ(NewEvents(), Texts{"Remote_fetch_success()"});
    }
    // Points to a component attached to a game object by MakeManager; the fixture uses it but does
    // not delete it.
    flipline::FirebaseManager* manager = nullptr;
};

TEST_F(FirebaseLoggerTest, EveryOperationSendsItsEventsWithTheirParametersInOrder) {
    // No DataManager exists in this test, so the per-level limit is the default 10. That admits
    // each level used in the table, including 10 itself.
    for (const VocabularyCase& row : Vocabulary()) {
        row.call();
        // NewEvents returns only what was written since the row before, so each row is judged
        // alone. A failed row does not end the loop, and one run lists each mismatch.
        EXPECT_EQ(NewEvents(), row.sent) << row.operation;
    }
}

TEST_F(FirebaseLoggerTest, EveryEventCarriesTheReachabilityOfTheMomentItIsSent) {
    // The switch is thrown before the calls, since the value is taken when an event is sent.
    engine::Application::setInternetReachable(false);
    FirebaseLogger::BannerCall("small_banner");
    FirebaseLogger::LevelStart(1, 5, 2);
    // NewEvents checks the network parameter against the reachability now: offline.
    EXPECT_EQ(NewEvents(), (Texts{R"(Banner_call(TypeAds="small_banner"))",
                                  R"(Level_all_start(mode_id="1", level_id="5", car_id="2"))",
                                  "Level_05_start()"}));
    // This must wait until the offline events have been read. NewEvents compares their network
    // value with the reachability at reading time, so switching back earlier would make them look
    // wrong.
    engine::Application::setInternetReachable(true);
    FirebaseLogger::OpenadsCall();
    EXPECT_EQ(NewEvents(), Texts{"Openad_call()"});
}

TEST_F(FirebaseLoggerTest, PerLevelEventsStopAboveTheConfiguredLevelLimit) {
    // With a DataManager present, the per-level limit comes from its game configuration instead of
    // the default.
    flipline::DataManager* data = MakeDataManager();
    struct Case {
        // Written to LogLevelDetail before the call.
        int32_t limit;
        int32_t level;
        Texts sent;
    };
    // The limit is inclusive: level 5 gets its own event at limit 5 but not at 4. A limit of 12
    // lets level 12 through, beyond the default of 10, and 0 silences per-level events from level
    // 1 on. The main event is sent in each case.
    const Case cases[] = {
        {10, 5, {R"(Level_all_start(mode_id="1", level_id="5", car_id="2"))", "Level_05_start()"}},
        {4, 5, {R"(Level_all_start(mode_id="1", level_id="5", car_id="2"))"}},
        {5, 5, {R"(Level_all_start(mode_id="1", level_id="5", car_id="2"))", "Level_05_start()"}},
        {12,
         12,
         {R"(Level_all_start(mode_id="1", level_id="12", car_id="2"))", "Level_12_start()"}},
        {0, 1, {R"(Level_all_start(mode_id="1", level_id="1", car_id="2"))"}},
    };
    for (const Case& c : cases) {
        // The limit changes between calls on the same manager, so the logger has to read it anew
        // for each event; a remembered value would fail from the second case on.
        data->gameConfig().LogLevelDetail = c.limit;
        FirebaseLogger::LevelStart(1, c.level, 2);
        EXPECT_EQ(NewEvents(), c.sent) << "limit " << c.limit << ", level " << c.level;
    }
}

TEST_F(FirebaseLoggerTest, AboveTheLimitEveryLevelOperationSendsOnlyItsMainEvents) {
    // Level 5 lies just one above this limit, so none of the calls below may send an event named
    // after the level.
    MakeDataManager()->gameConfig().LogLevelDetail = 4;
    // This call still yields two events, because level_up belongs to the main events and is not
    // subject to the limit.
    FirebaseLogger::LevelSuccess(1, 5, 2, 1, 0);
    FirebaseLogger::LevelFail(1, 5, 2, "start", "Saw");
    FirebaseLogger::LevelFailTimeup(1, 5, 2);
    FirebaseLogger::LevelFailCrashed(1, 5, 2);
    FirebaseLogger::LevelRestart(1, 5, 2);
    FirebaseLogger::LevelRevive(1, 5, 2, "reviveads");
    FirebaseLogger::LevelFreeRevive(1, 5, 2, "revivefree");
    FirebaseLogger::UseBtnHomeInRace(1, 5, 2, "usehome");
    FirebaseLogger::UseBtnNextInRace(1, 5, 2, "usenext");
    FirebaseLogger::OnTriggerObj(1, 5, 2, "deadzone", "Water");
    // The part shared by the main events; level_up is the exception, with its own parameter names.
    const std::string race = R"(mode_id="1", level_id="5", car_id="2")";
    // Ten calls give eleven events. They are read in one go, so the order across the calls is
    // checked as well.
    EXPECT_EQ(NewEvents(),
              (Texts{"Level_all_win(" + race + R"(, star="1", time_play=0))",
                     R"(level_up(level_name="5", character="2"))",
                     "Level_all_fail(" + race + R"(, ground="Saw"))",
                     "Level_all_failed_timeup(" + race + ")",
                     "Level_all_failed_crashed(" + race + ")", "Level_all_restart(" + race + ")",
                     "Level_all_revive(" + race + R"(, fail_type="reviveads"))",
                     "Level_all_revive_free(" + race + R"(, fail_type="revivefree"))",
                     "Leve_all_complete(" + race + R"(, fail_type="usehome"))",
                     "Leve_all_complete(" + race + R"(, fail_type="usenext"))",
                     "Leve_all_die(" + race + R"(, fail_type="deadzone", ground="Water"))"}));
}

TEST_F(FirebaseLoggerTest, ShortShowFormsTakeTheAdControllersLevelAndMode) {
    // This form leaves out level and mode, and the logger has to fill them in by itself.
    FirebaseLogger::InterShow("admob", "Pause_Home");
    EXPECT_EQ(
        NewEvents(),
        Texts{
            R"(Ad_inters_show_Active(TypeAds="admob", Placement="Pause_Home", level_id="0", mode_id="1"))"})
        << "without a controller: no level, mode 1";

    auto* dataObject = engine::GameObject::Create("DataManager");
    // The object stays inactive until its definitions are loaded, so the component does not become
    // active without them.
    dataObject->SetActive(false);
    auto* data = dataObject->AddComponent<flipline::DataManager>();
    // The rest of the test depends on this data, so a failed load ends it here instead of causing
    // misleading mismatches later.
    ASSERT_TRUE(data->LoadDefinitions(std::string(FLIPLINE_ASSETS_DIR) + "/data"));
    dataObject->SetActive(true);
    data->StartCoroutine(data->DoLoad());
    // Loading is a coroutine and only moves on while frames run. RunUntil steps them and gives up
    // after five seconds.
    ASSERT_TRUE(RunUntil([data] { return data->isLoaded; }));
    // Set after loading has finished, so that the load cannot replace it.
    data->gameData().currentLevelIndex = 7;
    // From here on an ads controller exists, and the short forms must report level 7 unchanged.
    engine::GameObject::Create("AdsController")->AddComponent<flipline::AdsController>();
    // The result is dropped on purpose: it moves the read position past whatever was sent during
    // loading, leaving only the three calls below for the check.
    NewEvents();

    FirebaseLogger::InterShowSuccess("admob", "Fail_Home");
    FirebaseLogger::InterShowFail("admob", "Fail_Home", 3);
    // In this event mode_id comes before level_id, the same order the long form uses.
    FirebaseLogger::RewardShowNotReady("admob", "Spin");
    EXPECT_EQ(
        NewEvents(),
        (Texts{
            R"(Ad_inters_show_Success(TypeAds="admob", Placement="Fail_Home", level_id="7", mode_id="1"))",
            R"(Ad_inters_show_Failed(TypeAds="admob", Placement="Fail_Home", level_id="7", mode_id="1", Error="3"))",
            R"(Ad_reward_show_unavailable(TypeAds="admob", Placement="Spin", mode_id="1", level_id="7"))"}));
}

// Debug lines: written before anything is sent, and whether or not analytics is up.
class FirebaseLoggerDebugTest : public analytics_test::AnalyticsRun {};

// Analytics is never started here, so the debug lines have to appear without anything being sent.
TEST_F(FirebaseLoggerDebugTest, DebugLinesFollowTheManagersSwitch) {
    using L = FirebaseLogger;
    struct Case {
        const char* operation;
        std::function<void()> call;
        // An empty list means that the call writes no debug line at all, as for BannerCall,
        // DayRetention and TutLevel0.
        Texts lines;  // after the prefix
    };
    // Debug texts are separate from the events and have their own wording. LevelFail logs
    // Level_05_failed but sends Level_5_failed, and LevelRevive logs the fail type without the
    // "reward" that its event name carries. Spaces and commas are compared exactly, including the
    // comma that opens the parameters of LevelUp.
    const Case cases[] = {
        {"LevelStart",
         [] { L::LevelStart(1, 5, 2); },
         {"LevelStart, Parameter (mode_id: 1, level_id: 5, car_id: 2)", "Level_05_start"}},
        {"LevelSuccess",
         [] { L::LevelSuccess(1, 5, 2, 3, 0); },
         {"LevelSuccess, Parameter (mode_id: 1, level_id: 5, car_id: 2)",
          "LevelUp, Parameter (, level_id: 5, car_id: 2)",
          "Level_05_win, Parameter (car_id: 2, time_play: 0)"}},
        {"LevelFail",
         [] { L::LevelFail(1, 5, 2, "start", "Saw"); },
         {"LevelFail, Parameter (mode_id: 1, level_id: 5, car_id: 2,fail_type: start,obj_name: "
          "Saw)",
          "Level_05_failed"}},
        {"LevelFailTimeup",
         [] { L::LevelFailTimeup(1, 5, 2); },
         {"LevelFailTimeup, Parameter (mode_id: 1, level_id: 5, car_id: 2)",
          "Level_05_failed_timeup"}},
        {"LevelRevive",
         [] { L::LevelRevive(1, 3, 2, "reviveads"); },
         {"LevelRevive, Parameter (mode_id: 1, level_id: 3, car_id: 2, failType: reviveads)",
          "Level_03_revive_reviveads"}},
        {"LevelFreeRevive",
         [] { L::LevelFreeRevive(1, 3, 2, "revivefree"); },
         {"LevelFreeRevive, Parameter (mode_id: 1, level_id: 3, car_id: 2, failType: revivefree)",
          "Level_03_free_revive_revivefree"}},
        {"UseBtnNextInRace",
         [] { L::UseBtnNextInRace(1, 5, 2, "usenext"); },
         {"UseBtnNextInRace, Parameter (mode_id: 1, level_id: 5, car_id: 2, failType: usenext)",
          "Level_05_completed_nextbtn_usenext"}},
        {"OnTriggerObj",
         [] { L::OnTriggerObj(1, 5, 2, "deadzone", "Water"); },
         {"die, Parameter (mode_id: 1, level_id: 5, car_id: 2, failType: deadzone, objName: "
          "Water)",
          "Level_05_fail_deadzone"}},
        {"ScreenWinX3",
         [] { L::ScreenWinX3(1, 5, 2); },
         {"ScreenWinX3, Parameter (mode_id: 1, level_id: 5, car_id: 2)"}},
        {"ScreenHomeClick",
         [] { L::ScreenHomeClick("btn_play"); },
         {"ScreenHomeClick, Parameter (button: btn_play)"}},
        {"ScreenGetCarAds",
         [] { L::ScreenGetCarAds("btn_ads", 1, 4); },
         {"ScreenGetCarAds, Parameter (button: btn_ads, mode_id: 1, level_id: 4)"}},
        {"BuyCar",
         [] { L::BuyCar(1, 4, 3, "Reward"); },
         {"BuyCar_3, Parameter (mode_id: 1, level_id: 4,type_buy: Reward)"}},
        {"BuyCharacter",
         [] { L::BuyCharacter(4, 2, "Level"); },
         {"BuyItem, Parameter (name: 2, type: Level, level_id: 4)"}},
        {"UpgradeSuccess",
         [] { L::UpgradeSuccess(4, 3, "SoftCurrency", "brake"); },
         {"UpgradeSuccess_3, Parameter (, level_id: 4,type: brake,type_buy: SoftCurrency)"}},
        {"InappPurchase",
         [] { L::InappPurchase("gems_small", "Gems"); },
         {"InappPurchase, Parameter (sku: gems_small,name: Gems)"}},
        {"ClickButton",
         [] { L::ClickButton("settings", 4); },
         {"ClickButton, Parameter (name: settings,level_id: 4)"}},
        {"EarnVirtualCurrency",
         [] { L::EarnVirtualCurrency(250, "gold"); },
         {"EarnVirtualCurrency, Parameter (name: gold, value: 250)"}},
        {"SpendVirtualCurrency",
         [] { L::SpendVirtualCurrency(100, "gold"); },
         {"SpendVirtualCurrency, Parameter (name: gold, value: 100)"}},
        {"RegularEvent",
         [] { L::RegularEvent("Remote_fetch_success"); },
         {"Remote_fetch_success, Parameter ()"}},
        {"BannerCall", [] { L::BannerCall("small_banner"); }, {}},
        {"DayRetention", [] { L::DayRetention(1, 2); }, {}},
        {"TutLevel0", [] { L::TutLevel0("claim"); }, {}},
    };
    const std::string prefix(FirebaseLogger::kDebugPrefix);
    // Compares the constant with its literal text. The other checks cut the prefix off using the
    // constant itself, so they would not notice if it changed.
    ASSERT_EQ(prefix, "===[Firebase Log] Send event: ");
    // Keeps only the lines that begin with the prefix and cuts it off, so other log output does
    // not disturb the comparison. A line ending in "Send event: Level_05_start" becomes
    // "Level_05_start".
    auto debugLines = [&prefix](const engine::LogCapture& log) {
        Texts lines;
        // Searching backwards from position 0 can only match at the very start, which makes the
        // call below a test for a leading prefix.
        for (const engine::LogLine& l : log.lines())
            if (l.text.rfind(prefix, 0) == 0) lines.push_back(l.text.substr(prefix.size()));
        return lines;
    };

    // Debug output is on, but InitFirebase is not called, so analytics stays down for the whole
    // test.
    flipline::FirebaseManager* m = MakeManager(true);
    for (const Case& c : cases) {
        // A new capture for each case keeps the lines of earlier calls out of the comparison.
        engine::LogCapture log;
        c.call();
        EXPECT_EQ(debugLines(log), c.lines) << c.operation;
    }
    // The same manager is switched over while it is live, so the logger must look at the flag on
    // each call and not only when the manager is created.
    m->logDebug = false;
    // Running the same cases again shows that not one of them writes a line past the switch.
    for (const Case& c : cases) {
        engine::LogCapture log;
        c.call();
        EXPECT_EQ(debugLines(log), Texts{}) << c.operation << " with the switch off";
    }
    // Covers both loops at once: whether or not lines were logged, no event may have reached the
    // file.
    EXPECT_EQ(NewEvents(), Texts{}) << "analytics never started";
}

TEST_F(FirebaseLoggerDebugTest, EventsBeforeTheServiceIsUpAreDroppedNotKept) {
    flipline::FirebaseManager* m = MakeManager();
    // Sent before the manager has even asked for the service, these two must be lost, not stored
    // for later.
    FirebaseLogger::LevelStart(1, 1, 1);
    FirebaseLogger::RegularEvent("too_early");
    m->InitFirebase();
    // Between the request and its answer analytics is still starting.
    FirebaseLogger::ScreenHomeClick("while_checking");
    // The answer comes from a worker thread, so frames have to run until the manager has picked it
    // up.
    ASSERT_TRUE(RunUntil([] {
        return flipline::FirebaseManager::AnalyticStatus() == flipline::FirebaseStatus::Initialized;
    }));
    FirebaseLogger::ScreenHomeClick("after");
    // Had the earlier events been queued, they would show up in this list. The first entry comes
    // from the startup itself and the second is the only call made after it.
    EXPECT_EQ(NewEvents(), (Texts{"Remote_fetch_success()", R"(Screen_home_click(name="after"))"}));
}

TEST_F(FirebaseLoggerDebugTest, AFailedStartKeepsAnalyticsSilentForTheRun) {
    // Replaces the successful outcome set in SetUp. It has to happen before InitFirebase, which
    // starts the check.
    ConfigureServices(services::DependencyStatus::UnavailableMissing);
    flipline::FirebaseManager* m = MakeManager(true);
    // Opened before the start so that the error message logged during the check is caught.
    engine::LogCapture log;
    m->InitFirebase();
    // The failed check ends in this status instead of Initialized, and waiting for it makes sure
    // the checks below run after the answer.
    ASSERT_TRUE(RunUntil([] {
        return flipline::FirebaseManager::AnalyticStatus() == flipline::FirebaseStatus::UnkownError;
    }));
    EXPECT_TRUE(
        log.Contains("[Firebase] Could not resolve all Firebase dependencies: UnavailableMissing"));
    FirebaseLogger::LevelStart(1, 2, 1);
    FirebaseLogger::TroasRevenue(0.5);
    // A few more frames give a late event or a remote fetch the chance to happen before the test
    // concludes that there was none.
    Frames(3);
    EXPECT_EQ(NewEvents(), Texts{});
    // The remote status keeps its starting value because the fetch only begins once the dependency
    // check has succeeded.
    EXPECT_EQ(flipline::FirebaseManager::RemoteStatus(), flipline::FirebaseStatus::Initialing)
        << "nothing is fetched after a failed check";
}

// A plain test without the fixture, so no runtime is created for it.
TEST(FirebaseLoggerWithoutEngine, AFailureWhileSendingIsLoggedAndNeverReachesTheCaller) {
    engine::LogCapture log;
    // No engine: reading the reachability throws inside the send.
    EXPECT_NO_THROW(FirebaseLogger::LevelStart(1, 5, 2));
    // Both names must appear, which shows that each send catches its own failure: the error in the
    // main event does not stop the per-level one from being tried.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "Level_all_start"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "Level_05_start"))
        << "without a DataManager the per-level limit is 10";
}

}  // namespace
