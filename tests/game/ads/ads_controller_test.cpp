// The ad controller in the running game against the local ad network: the start-up milestones
// and the loading screen, the unit-list fallback, the full-screen formats with their pause and
// payouts, banners, app-open advertisements, and the faults it must not have.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/audio/audio_listener.h"
#include "engine/wall_time.h"
#include "game/ads/banner_layer.h"
#include "services/social_service.h"

using namespace ads_test;
using services::AdFormat;

namespace {

TEST_F(AdsGameTest, TheLoadingScreenEndsOnceTheMilestonesAreMetAndTheSplashShows) {
    Start();
    ASSERT_TRUE(RunUntil([] { return flipline::GameManager::Instance()->completeInit; }));
    // Unscaled time is used because the game's time scale drops to zero under a full-screen
    // advertisement, which would stop scaled time.
    const double shown = engine::Time::unscaledTimeAsDouble();
    ASSERT_TRUE(StartedUp());
    const double lasted = engine::Time::unscaledTimeAsDouble() - shown;
    EXPECT_LT(lasted, 1.5) << "the splash and the prompts' advertisement were in long before 3 s";
    EXPECT_GE(ads().adCount, 2);
    Frames(2);
    EXPECT_EQ(Showing(), AdFormat::Interstitial) << "the splash interstitial follows";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "the game waits under it";
    CloseWhenAllowed();
    // Closing has to give the time scale back; a flow that missed this would leave the game frozen
    // with nothing on screen.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Showing(), std::nullopt);
}

TEST_F(AdsGameTest, WithNothingToLoadTheLoadingScreenStillEnds) {
    // The settings are changed before Start. Once the network is running, a change has to be
    // handed over with Configure, as the failed-show test does.
    for (auto& [format, f] : settings.formats)
        f.fill = 0;
    Start();
    ASSERT_TRUE(StartedUp());
    // Each failed splash load is a milestone: both units failed.
    EXPECT_GE(ads().adCount, 2);
    EXPECT_EQ(Showing(), std::nullopt);
    EXPECT_EQ(Requested(AdFormat::Interstitial).front(), "flipline/inter_splash/high");
}

TEST_F(AdsGameTest, ASplashWhoseFirstUnitFailsTriesTheNextAndCountsBoth) {
    // Only the first splash unit fails, so the walk stops at the second. Both native units fail,
    // so that walk runs to its end.
    settings.units["flipline/inter_splash/high"].fill = 0.0;
    settings.units["flipline/native_open/high"].fill = 0.0;
    settings.units["flipline/native_open/all"].fill = 0.0;
    Start();
    ASSERT_TRUE(StartedUp());
    Frames(30);
    std::vector<std::string> splash;
    for (const std::string& unit : Requested(AdFormat::Interstitial))
        if (unit.find("inter_splash") != std::string::npos) splash.push_back(unit);
    EXPECT_EQ(splash, (std::vector<std::string>{"flipline/inter_splash/high",
                                                "flipline/inter_splash/all"}));
    EXPECT_EQ(Requested(AdFormat::Native),
              (std::vector<std::string>{"flipline/native_open/high", "flipline/native_open/all"}));
    // Splash: a failure and a load; the prompts' native advertisement: its last failure.
    EXPECT_EQ(ads().adCount, 3);
    // The splash may already have been put on screen by now, and either state shows that the
    // second unit loaded.
    EXPECT_TRUE(ads().IsInterSplashReady() || Showing() == AdFormat::Interstitial);
}

TEST_F(AdsGameTest, RewardedPaysOnceItsCountdownHasRunAndOnlyForTheTypeAsked) {
    Start();
    ASSERT_TRUE(StartedUp());
    Frames(2);
    CloseWhenAllowed();  // the splash
    // The splash has to be closed before this; it would otherwise still be the advertisement on
    // screen when the rewarded one is asked for.
    ASSERT_TRUE(RunUntil([this] { return ads().IsRewardReady(); }));
    std::vector<flipline::RewardType> paid;
    ads().OnRewardComplete.Add([&](bool accepted, flipline::RewardType t) {
        EXPECT_TRUE(accepted);
        paid.push_back(t);
    });
    ads().ShowReward("Lose", flipline::RewardType::ReviveCrash);
    Frames(2);
    ASSERT_EQ(Showing(), AdFormat::Rewarded);
    EXPECT_TRUE(ads().isShowingAds);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // The volume is read some frames after the show, and later 1.2 s after the close, so a gradual
    // change in either direction has time to finish.
    Frames(30);
    EXPECT_NEAR(engine::AudioListener::volume(), 0.0f, 0.01f) << "muted while it shows";
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(overlay()->closable() == false);
    CloseWhenAllowed();
    // One entry of the type given to ShowReward: a double payout or a payout of another type would
    // both fail here.
    EXPECT_EQ(paid, (std::vector<flipline::RewardType>{flipline::RewardType::ReviveCrash}));
    EXPECT_FALSE(ads().isShowingAds);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    Seconds(1.2);
    EXPECT_NEAR(engine::AudioListener::volume(), 1.0f, 0.01f);
    EXPECT_TRUE(RunUntil([this] { return ads().IsRewardReady(); })) << "the next one loads";
    EXPECT_EQ(Count("reward"), 1);
}

TEST_F(AdsGameTest, ARewardedAdvertisementClosedEarlyPaysNothing) {
    Start();
    ASSERT_TRUE(StartedUp());
    Frames(2);
    CloseWhenAllowed();
    ASSERT_TRUE(RunUntil([this] { return ads().IsRewardReady(); }));
    int paid = 0;
    // Calls are counted whatever their accepted flag says, so the test demands that listeners hear
    // nothing at all, not merely a refusal.
    ads().OnRewardComplete.Add([&](bool, flipline::RewardType) { ++paid; });
    ads().ShowReward("Complete", flipline::RewardType::X3Gold);
    Frames(2);
    ASSERT_EQ(Showing(), AdFormat::Rewarded);
    Seconds(2.0);
    // Pressing close before the countdown has run only opens the question; the advertisement goes
    // away when confirmClose is pressed.
    overlay()->closeBtn->Press();
    Frames(1);
    ASSERT_TRUE(overlay()->confirm->activeSelf()) << "asked first";
    Seconds(10.0);
    EXPECT_EQ(paid, 0) << "the video stands still while the question is up";
    overlay()->confirmClose->Press();
    Frames(3);
    EXPECT_EQ(Showing(), std::nullopt);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(ads().isShowingAds);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Count("reward"), 0);
}

TEST_F(AdsGameTest, AFailedShowStillEndsTheFlowSoHomeGoesHomeAndAppOpenIsNotHeldBack) {
    Start();
    ASSERT_TRUE(StartedUp());
    Frames(2);
    CloseWhenAllowed();
    // Waiting until an interstitial can be shown makes sure that what fails below is the show and
    // not the load.
    ASSERT_TRUE(RunUntil([this] { return ads().inter && ads().inter->CanShow(); }));
    settings.formats[AdFormat::Interstitial].showFailure = true;
    // The network is already running, so the changed settings have to be passed to it again.
    services::AdNetwork::Get().Configure(settings);
    int home = 0;
    ads().ShowInter("Fail_Home", true, [&] { ++home; });
    // The flow counts as showing from the call itself; the failure arrives in a later frame and
    // must clear the flag again.
    EXPECT_TRUE(ads().isShowingAds);
    Frames(3);
    EXPECT_EQ(home, 1) << "the way home runs although nothing was shown";
    EXPECT_FALSE(ads().isShowingAds);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Count("show_failed"), 1);

    // Back from the background, an app-open advertisement may come again.
    flipline::GameManager::gameLoaded = true;
    engine::Application::SetPaused(true);
    Frames(2);
    // The advertisement is expected on the return, so the application has to be paused for a
    // moment first. If isShowingAds had stayed set after the failure, none would come and the wait
    // would run out.
    engine::Application::SetPaused(false);
    ASSERT_TRUE(RunUntil([this] { return Showing() == AdFormat::AppOpen; }, 600));
    CloseWhenAllowed();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AdsGameTest, AnEmptyUnitListIsNeverIndexedAndItsFormatNeverLoads) {
    Start();
    // The list is emptied after Start, when the controller exists, but before start-up has
    // finished, so no rewarded unit has been requested yet.
    ads().setup.units.reward.clear();
    ASSERT_TRUE(StartedUp());
    Frames(2);
    CloseWhenAllowed();
    Frames(60);
    int paid = 0;
    ads().OnRewardComplete.Add([&](bool, flipline::RewardType) { ++paid; });
    ads().ShowReward("Lose", flipline::RewardType::ReviveCrash);
    Frames(60);
    EXPECT_TRUE(Requested(AdFormat::Rewarded).empty());
    EXPECT_FALSE(ads().IsRewardReady());
    EXPECT_EQ(paid, 0);
    // Asking for a reward that cannot load must not leave the flow open, since that would look
    // like an advertisement still on screen.
    EXPECT_FALSE(ads().isShowingAds);
}

TEST_F(AdsGameTest, PacingFollowsTheRunClockWhateverTheDeviceClockDoes) {
    // Loads answer at once: waiting for a reload must not itself use up the gap being tested.
    for (auto& [format, f] : settings.formats)
        f.latency = 0;
    Start();
    ASSERT_TRUE(StartedUp());
    Frames(2);
    CloseWhenAllowed();
    config().DurationBetweenAds = 30.0f;
    ASSERT_TRUE(RunUntil([this] { return ads().inter && ads().inter->CanShow(); }));
    // The first request is held against a wait of 1 s since the start, not against the 30 s gap.
    Seconds(1.5);
    ads().ShowInter("", false, nullptr);  // the first request: more than 1 s after start
    Frames(2);
    ASSERT_EQ(Showing(), AdFormat::Interstitial);
    CloseWhenAllowed();
    // Another interstitial must be ready first; otherwise the refusal below could come from an
    // empty slot and prove nothing about the gap.
    ASSERT_TRUE(RunUntil([this] { return ads().inter && ads().inter->CanShow(); }));

    // The device clock jumps two hours ahead: still within the gap.
    engine::WallTime::SetUtcNow(engine::WallTime::UtcNow() + 2 * 3600 * engine::kTicksPerSecond);
    ads().ShowInter("", false, nullptr);
    Frames(2);
    EXPECT_EQ(Showing(), std::nullopt) << "a clock set forward lets no flood through";
    // And a day back: once the gap has run, the next one comes all the same.
    engine::WallTime::SetUtcNow(engine::WallTime::UtcNow() - 24 * 3600 * engine::kTicksPerSecond);
    // 31 s, because the gap must be exceeded and not just reached.
    Seconds(31.0);
    ads().ShowInter("", false, nullptr);
    Frames(2);
    EXPECT_EQ(Showing(), AdFormat::Interstitial) << "a clock set back blocks nothing";
    CloseWhenAllowed();
}

TEST_F(AdsGameTest, TheMediumRectangleShownDuringItsLoadAppearsWhenItArrives) {
    Start();
    ASSERT_TRUE(StartedUp());
    Frames(2);
    CloseWhenAllowed();
    ASSERT_TRUE(ads().banner);
    flipline::GameManager::gameLoaded = false;
    // A request made before the game has loaded is dropped, not remembered, so it has to be made
    // again once the flag is set.
    ads().ShowMrecDefault(flipline::RectanglePosition::None);
    EXPECT_FALSE(ads().lastShowBanner) << "not before the game has loaded";
    flipline::GameManager::gameLoaded = true;
    // None asks for no move, so the rectangle appears where it already belongs, which the position
    // check below expects to be the bottom left.
    ads().ShowMrecDefault(flipline::RectanglePosition::None);
    Frames(2);
    auto* layer = engine::FindObjectOfType<flipline::BannerLayer>();
    ASSERT_TRUE(layer);
    engine::GameObject* drawn = layer->PlaceholderOf(ads().banner.get());
    ASSERT_TRUE(drawn);
    auto* rt = static_cast<engine::RectTransform*>(drawn->transform());
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 300.0f) << "300 x 250 dp at one pixel per dp";
    EXPECT_FLOAT_EQ(rt->sizeDelta().y, 250.0f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -470.0f) << "bottom-left";
    ads().HideMrecDefault();
    Frames(2);
    // Hiding takes the drawn placeholder away altogether, so the layer has nothing to return for
    // this banner.
    EXPECT_EQ(layer->PlaceholderOf(ads().banner.get()), nullptr);
    EXPECT_EQ(Count("impression") >= 1, true);
}

TEST_F(AdsGameTest, EveryPaidImpressionIsReportedToTheAttributionService) {
    Start();
    ASSERT_TRUE(StartedUp());
    Frames(2);
    CloseWhenAllowed();
    Frames(5);
    const services::AttributionService& attribution = services::AttributionService::Get();
    // The splash interstitial and the language prompt's native advertisement: each paid line
    // of the network's log is one report, in currency units.
    int paid = 0;
    double micros = 0;
    // The expected count and sum are taken from the network's own log rather than written here, so
    // the test holds whatever the advertisements are worth.
    for (const auto& line : Log())
        if (line["event"] == "paid") {
            ++paid;
            micros += line["value_micros"].get<double>();
        }
    // Without this guard a run with no paid lines would pass, as zero reports would equal zero.
    ASSERT_GE(paid, 2);
    EXPECT_EQ(attribution.reports(), paid);
    // The log holds millionths of a currency unit: 2,500,000 there is 2.5 in the reported total.
    EXPECT_NEAR(attribution.reportedTotal(), micros / 1e6, 1e-9);
    EXPECT_EQ(attribution.lastReport().network, "admob");
    EXPECT_EQ(attribution.lastReport().mediation, "none");
    EXPECT_EQ(attribution.lastReport().currency, "USD");
}

// Puts the player in a region where consent is required and makes the form fail, so consent cannot
// be given. The base set-up runs first and the changes follow it, still before Start.
class NoConsentTest : public AdsGameTest {
  protected:
    void SetUp() override {
        AdsGameTest::SetUp();
        settings.consent.region = services::ConsentRegion::Required;
        settings.consent.formError = "The form could not be loaded";
    }
};

TEST_F(NoConsentTest, NothingIsRequestedWhileConsentIsNotGiven) {
    Start();
    // Start-up has to finish without consent too; a player who cannot answer the form must still
    // reach the game.
    ASSERT_TRUE(StartedUp());
    EXPECT_FALSE(ads().sdkStarted());
    // Everything that could ask for an advertisement.
    flipline::GameManager::gameLoaded = true;
    ads().ShowInter("", true, nullptr);
    ads().ShowReward("Lose", flipline::RewardType::ReviveCrash);
    ads().LoadAdmobAds();
    ads().LoadMrecOpen(true);
    ads().LoadNativeFirstOpen(true);
    // Leaving and coming back is the trigger for app-open advertisements, so it is tried along
    // with the direct calls.
    engine::Application::SetPaused(true);
    Frames(2);
    engine::Application::SetPaused(false);
    // Gives a delayed or repeated request time to appear before the log is checked.
    Seconds(5.0);
    EXPECT_TRUE(Log().empty()) << "the ad network's own log saw no request";
    EXPECT_EQ(services::ConsentService::Get().consentStatus(), services::ConsentStatus::Required);
}

}  // namespace
