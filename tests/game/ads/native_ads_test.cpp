// Native advertisements on the real game: drawn into the garage's banner, the first-start
// prompts and the native interstitial; the requests' unit lists, the revenue report, the
// banner's taps and the interstitial's countdown; and the rewarded buttons' attention loop.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/audio/audio_listener.h"
#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "engine/wall_time.h"
#include "game/ads/ad_native_panel.h"
#include "game/ads/ui_button_ads.h"
#include "game/data/file_data_helper.h"
#include "game/ui/age_prompt.h"
#include "game/ui/language_prompt.h"
#include "game/ui/ui_manager.h"
#include "services/social_service.h"

namespace {

using flipline::AdNativePanel;
using flipline::AdsController;
using services::AdFormat;

class NativeAdsTest : public ads_test::AdsGameTest {
  protected:
    // A returning player (prompts answered, today claimed) started up, in the garage, with the
    // start-up interstitial closed.
    void StartUp() {
        // The save has to be on disk before Start(), because the game is created there and takes
        // the player's state from it. With both prompts marked as answered and the last login set
        // to now, neither the prompts nor a daily claim stand in the way of the garage.
        flipline::GameData g;
        g.chooseLang = g.chooseAge = true;
        g.dayLogin = 1;
        g.lastLogin = engine::WallTime::UtcNow();
        flipline::FileDataHelper::Save(engine::Application::identifier(), g, nullptr);
        Start();
        ASSERT_TRUE(StartedUp());
        // An interstitial at start-up is possible but not required, so its absence fails nothing.
        // The limit of 60 frames is only a lower bound: RunUntil() also goes on until its five
        // wall seconds are over, which is what a start without an interstitial costs.
        if (RunUntil([&] { return Showing().has_value(); }, 60)) CloseWhenAllowed();
    }
    AdNativePanel* Banner() { return flipline::GameManager::Instance()->bannerAd.get(); }
    // Counts the requests of the whole run, those of start-up included, so tests note the number
    // first and compare the difference.
    int NativeRequests() { return int(Requested(AdFormat::Native).size()); }
    // Null while the popup does not exist or is of another type, so a test that begins at Start()
    // must check it before use.
    flipline::UILanguage* Language() {
        return dynamic_cast<flipline::UILanguage*>(
            flipline::UIManager::Instance()->pupSelectLanguage.get());
    }
    flipline::PupAge* Age() {
        return dynamic_cast<flipline::PupAge*>(flipline::UIManager::Instance()->pupSelectAge.get());
    }
};

TEST(NativeIcons, LargeOnesAreScaledToTheirMostAndSmallOnesKept) {
    struct Case {
        // An icon with a side over 140 is brought to a height of 140 and its width follows, with
        // the fraction dropped: 128x192 gives 128 * 140 / 192 = 93.3, so 93. The width alone is
        // enough to trigger it: 141x20 grows by 140 / 20 = 7 to 987x140, while 100x120 and 140x140
        // stay as they are.
        int w, h, shownW, shownH;
    } cases[] = {{300, 150, 280, 140}, {100, 120, 100, 120}, {256, 256, 140, 140},
                 {140, 140, 140, 140}, {128, 192, 93, 140},  {141, 20, 987, 140}};
    for (const Case& c : cases) {
        auto [w, h] = AdsController::ShownIconSize(c.w, c.h);
        EXPECT_EQ(w, c.shownW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.shownH) << c.w << "x" << c.h;
    }
    // The picture itself: its size, and a flat colour stays that colour.
    services::AdPicture p{300, 150, std::vector<uint8_t>(300 * 150 * 4, 0)};
    for (size_t i = 0; i < p.rgba.size(); i += 4)
        p.rgba[i] = 200, p.rgba[i + 1] = 100, p.rgba[i + 2] = 50, p.rgba[i + 3] = 255;
    services::AdPicture small = AdsController::Resize(p, 280, 140);
    ASSERT_EQ(small.width, 280);
    ASSERT_EQ(small.rgba.size(), size_t(280 * 140 * 4));
    // Four bytes make a pixel, so this is the red byte of pixel 1000, which lies at row 3, column
    // 160 of the 280 wide picture, well inside it. The next check reads the alpha of the same
    // pixel.
    EXPECT_EQ(small.rgba[4 * 1000], 200);
    EXPECT_EQ(small.rgba[4 * 1000 + 3], 255);
}

TEST_F(NativeAdsTest, TheGarageBannerIsDrawnWithEveryPartAndRecordsItsImpression) {
    StartUp();
    AdNativePanel* banner = Banner();
    ASSERT_NE(banner, nullptr);
    flipline::GameManager::Instance()->ShowNativeDefault();
    ASSERT_TRUE(RunUntil([&] { return banner->drawn() != nullptr; }));
    EXPECT_TRUE(banner->gameObject()->activeInHierarchy());
    // The expected texts come from the advertisement the panel says it drew, so the test holds
    // whichever one the network hands out.
    const auto& ad = *banner->drawn();
    EXPECT_EQ(banner->adHeadline->text(), ad.headline());
    EXPECT_EQ(banner->adCallToAction->text(), ad.callToAction());
    EXPECT_EQ(banner->adAdvertiser->text(), ad.advertiser());
    ASSERT_NE(banner->adIcon->sprite(), nullptr);
    // The sprite is measured against the same size rule that the NativeIcons test pins with fixed
    // numbers.
    auto [w, h] = AdsController::ShownIconSize(ad.icon().width, ad.icon().height);
    EXPECT_EQ(int(banner->adIcon->sprite()->rect.width), w);
    EXPECT_EQ(int(banner->adIcon->sprite()->rect.height), h);
    // The stars show a rating when there is one; a rating of 0 leaves them as they were.
    if (ad.starRating() > 0) {
        // The stars are a filled image over five points: a rating of 4.5 must fill 0.9 of it.
        EXPECT_NEAR(banner->adRating->fillAmount(), ad.starRating() / 5.0, 1e-6);
    }
    EXPECT_EQ(banner->adRating->transform()->parent()->gameObject()->activeSelf(),
              ad.starRating() > 0);
    ASSERT_TRUE(RunUntil([&] { return ad.impressionRecorded(); }));
    Frames(5);
    int impressions = 0;
    // Other native advertisements may have logged impressions too, so only lines with this one's
    // request number count. The comparisons bind tighter than the addition, and each matching line
    // adds one.
    for (const auto& line : Log())
        impressions += line["event"] == "impression" && line["format"] == "native" &&
                       line["request"] == ad.requestNumber();
    EXPECT_EQ(impressions, 1) << "once, however long it stays up";
}

TEST_F(NativeAdsTest, WithoutTheBannerSwitchNoNativeBannerIsAskedFor) {
    StartUp();
    // Switched off only after start-up, so that whatever start-up asked for is already part of the
    // count taken next.
    config().UseAdmobBanner = false;
    int before = NativeRequests();
    AdNativePanel* banner = Banner();
    // Put up by hand first; otherwise the check below could pass merely because the banner had
    // been hidden all along.
    banner->gameObject()->SetActive(true);
    flipline::GameManager::Instance()->ShowNativeDefault();
    // A second of frames gives a request that should not happen the time to appear in the log.
    Seconds(1.0);
    EXPECT_FALSE(banner->gameObject()->activeSelf());
    EXPECT_EQ(NativeRequests(), before);
}

TEST_F(NativeAdsTest, APromptThatOpensBeforeItsAdvertisementLoadedShowsNone) {
    // The first-start advertisement answers long after the prompt is up.
    settings.formats[AdFormat::Native].latency = 30.0;
    // Start() and not StartUp(): no save is written, so the language prompt of a first start
    // opens. The latency above must be set earlier still, since Start() is where the settings are
    // handed to the network.
    Start();
    ASSERT_TRUE(RunUntil([&] { return Language() && Language()->isShow(); }));
    AdNativePanel* slot = Language()->adNative.get();
    EXPECT_FALSE(slot->gameObject()->activeSelf());
    // 2400 frames are 40 s of game time, longer than the 30 s the answer takes. The wait proves
    // that the advertisement did arrive, without which the last check would show nothing.
    ASSERT_TRUE(RunUntil([&] { return ads().nativeAdOpen != nullptr; }, 60 * 40));
    Frames(5);
    EXPECT_FALSE(slot->gameObject()->activeSelf()) << "not drawn later";
}

TEST_F(NativeAdsTest, OneAdvertisementInTwoPanelsIsPaidForOnce) {
    StartUp();
    ads().LoadNativeFirstOpen(true);
    ASSERT_TRUE(RunUntil([&] { return ads().nativeAdOpen != nullptr; }));
    const auto& attribution = services::AttributionService::Get();
    // Start-up may already have reported revenue, so the count is taken as a base and only the
    // increase is judged.
    int reports = attribution.reports();
    // The first-start advertisement drawn into both prompts' panels, again and again ...
    for (AdNativePanel* slot :
         {Language()->adNative.get(), Age()->nativeAds.get(), Language()->adNative.get()})
        ads().SetNativeOpen(slot);
    // ... and both prompts put up, each drawing it once more.
    Language()->Show();
    Age()->Show();
    // The impression comes first and the extra second after it leaves room for a surplus report to
    // arrive and be counted.
    ASSERT_TRUE(RunUntil([&] { return ads().nativeAdOpen->impressionRecorded(); }));
    Seconds(1.0);
    EXPECT_EQ(attribution.reports(), reports + 1);
    // Three calls of SetNativeOpen() and two Show() calls draw the same object, yet it may carry
    // one paid handler only: each further handler would report the same revenue again.
    EXPECT_EQ(ads().nativeAdOpen->paidHandlers(), 1u);
}

TEST_F(NativeAdsTest, AnIdentifierWrittenWithSpacesIsStillItsUnit) {
    Start();
    ASSERT_TRUE(StartedUp());
    // Spaces in front and a space and a tab behind: both ends must be trimmed before the
    // identifier is used.
    ads().setup.units.native_age = {"  flipline/native_age/all \t"};
    // Emptied first, so that the wait below can only be ended by the advertisement that
    // LoadNativeAge() brings.
    ads().nativeAdOpen.reset();
    ads().LoadNativeAge(true);
    ASSERT_TRUE(RunUntil([&] { return ads().nativeAdOpen != nullptr; }));
    EXPECT_EQ(ads().nativeAdOpen->unitId(), "flipline/native_age/all");
    EXPECT_EQ(Requested(AdFormat::Native).back(), "flipline/native_age/all");
}

TEST_F(NativeAdsTest, AnEmptyUnitListAsksForNothing) {
    StartUp();
    int before = NativeRequests();
    int milestones = ads().adCount;
    // Two ways to an empty list: one passed directly, and one left empty in the configured units.
    // Neither may reach the network, and over both calls adCount rises by exactly one.
    ads().RequestNativeAd({}, Banner(), true);
    ads().setup.units.native_age.clear();
    ads().LoadNativeAge(true);
    Seconds(1.0);
    EXPECT_EQ(NativeRequests(), before);
    EXPECT_EQ(ads().adCount, milestones + 1) << "a milestone not waited for";
}

TEST_F(NativeAdsTest, TwoRequestsAtOnceEachWalkTheirOwnList) {
    // With a fill of 0 these units never deliver, so the first list must move on once and the
    // second twice before an advertisement comes. They are set before StartUp(), which passes the
    // settings on.
    settings.units["n/a1"].fill = 0.0;
    settings.units["n/b1"].fill = 0.0;
    settings.units["n/b2"].fill = 0.0;
    StartUp();
    // Lets requests still due from start-up reach the log before the count is taken, as that count
    // decides below which entries are cut off.
    Frames(30);
    int before = NativeRequests();
    AdNativePanel* first = flipline::MakeNativePromptSlot(flipline::UIManager::RootTransform(), "A",
                                                          -500, 0, 600, 700);
    AdNativePanel* second =
        flipline::MakeNativePromptSlot(flipline::UIManager::RootTransform(), "B", 500, 0, 600, 700);
    // The second request starts while the first is still unanswered. If both shared one position
    // in one list, units would be skipped or end up in the wrong panel.
    ads().RequestNativeAd({"n/a1", "n/a2"}, first, true);
    ads().RequestNativeAd({"n/b1", "n/b2", "n/b3"}, second, true);
    ASSERT_TRUE(RunUntil(
        [&] { return first->drawn() && first->drawn()->unitId() == "n/a2" && second->drawn(); }));
    std::vector<std::string> asked = Requested(AdFormat::Native);
    asked.erase(asked.begin(), asked.begin() + before);
    std::vector<std::string> a, b;
    // The third character of "n/a1" names the list. Everything that is not an 'a' goes to b, so a
    // stray request from elsewhere would also make the comparison fail. Splitting is needed
    // because the two walks may interleave in the log in any order.
    for (const std::string& u : asked)
        (u[2] == 'a' ? a : b).push_back(u);
    EXPECT_EQ(a, (std::vector<std::string>{"n/a1", "n/a2"}));
    EXPECT_EQ(b, (std::vector<std::string>{"n/b1", "n/b2", "n/b3"}));
    EXPECT_EQ(second->drawn()->unitId(), "n/b3");
}

TEST_F(NativeAdsTest, TheNativeInterstitialClosesOnlyAfterItsCountdownAndOnce) {
    StartUp();
    int successes = 0;
    AdNativePanel* panel = ads().LoadNativeInter([&] { ++successes; });
    ASSERT_NE(panel, nullptr);
    Frames(2);
    EXPECT_TRUE(panel->adLoading->gameObject()->activeSelf());
    EXPECT_EQ(panel->txtClose->text(), "5");
    // Pressed while counting: nothing.
    double waited = 0.0;
    // The times count from the start of the loop, and each round steps only the difference: 0.5,
    // then 2.5, then 2.8 s. Although the text begins at 5, the panel is still shut after 5.8 s.
    for (double t : {0.5, 3.0, 5.8}) {
        Seconds(t - waited);
        waited = t;
        // Called directly, past the button, so the handler itself has to refuse and not just the
        // disabled button.
        panel->OnNativeClose();
        EXPECT_FALSE(panel->btnClose->interactable()) << t;
        EXPECT_TRUE(panel->gameObject()->activeSelf()) << t;
    }
    ASSERT_TRUE(RunUntil([&] { return panel->closable(); }, 120));
    EXPECT_EQ(panel->txtClose->text(), "X");
    EXPECT_TRUE(panel->drawn() != nullptr);
    EXPECT_FALSE(panel->adLoading->gameObject()->activeSelf()) << "its advertisement came";
    EXPECT_LT(engine::AudioListener::volume(), 0.01f) << "muted while up";
    // The panel is destroyed by closing, and a raw pointer could not tell. The Ref turns false
    // once its object is gone, which the check below relies on.
    engine::Ref<AdNativePanel> ref(panel);
    ref->btnClose->Press();
    ref->OnNativeClose();  // a second press while it fades
    // Long enough for the fade to end, the callback to run and the sound to come back.
    Seconds(1.5);
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(ref) << "gone once closed";
    EXPECT_GT(engine::AudioListener::volume(), 0.99f);
}

TEST_F(NativeAdsTest, ANativeInterstitialWithoutItsAdvertisementStillClosesAfterTheCountdown) {
    // No native request is ever filled, so the panel has only its countdown to go by.
    settings.formats[AdFormat::Native].fill = 0.0;
    StartUp();
    int successes = 0;
    AdNativePanel* panel = ads().LoadNativeInter([&] { ++successes; });
    engine::Transform* spinner = panel->adLoading.get();
    // Read before any frame passes, to compare with the angle after two seconds.
    auto angle = spinner->localEulerAngles().z;
    Seconds(2.0);
    EXPECT_TRUE(spinner->gameObject()->activeSelf());
    EXPECT_NE(spinner->localEulerAngles().z, angle) << "still turning";
    ASSERT_TRUE(RunUntil([&] { return panel->closable(); }, 300));
    EXPECT_EQ(panel->drawn(), nullptr);
    panel->btnClose->Press();
    Seconds(1.0);
    // The callback runs although no advertisement was shown; whoever waits for it must not be left
    // hanging.
    EXPECT_EQ(successes, 1);
}

TEST_F(NativeAdsTest, TheFirstTapOnTheBannerHidesItsHintAndNarrowsItsTapArea) {
    StartUp();
    AdNativePanel* banner = Banner();  // asked for by the garage check at start-up
    ASSERT_TRUE(RunUntil([&] { return banner->drawn() != nullptr; }));
    Seconds(1.0);
    EXPECT_TRUE(banner->ButtonClick->activeSelf());
    float fullHeight = banner->headlineTapArea->rect().height;
    EXPECT_NEAR(fullHeight, std::min(ads().GetBannerSize(), banner->rectTransform()->rect().height),
                0.5f);
    EXPECT_LE(banner->headlineTapArea->worldRect().yMax(),
              banner->rectTransform()->worldRect().yMax() + 0.5f)
        << "never past the banner";
    int before = NativeRequests();
    // Kept to tell the advertisements apart: the tap has worked through once the banner has drawn
    // a different one.
    auto first = banner->drawn();
    banner->OnPartTapped();  // a tap on the banner's headline
    ASSERT_TRUE(RunUntil([&] { return banner->drawn() != first; }));
    Frames(2);
    EXPECT_TRUE(ads().firstClickNative);
    EXPECT_FALSE(banner->ButtonClick->activeSelf());
    EXPECT_EQ(NativeRequests(), before + 1) << "a tap asks for a new banner";
    EXPECT_EQ(Count("click"), 1);
    float narrowed = banner->headlineTapArea->rect().height;
    // The scale applies to the banner size before the limit of the banner's own height. The strict
    // comparison below therefore also needs the scaled size to lie under that height, or both
    // areas would be cut to the same value.
    EXPECT_NEAR(narrowed,
                std::min(ads().GetBannerSize() * ads().BannerSizeScale(),
                         banner->rectTransform()->rect().height),
                0.5f);
    EXPECT_LT(narrowed, fullHeight);
    // Later taps only ask again.
    auto second = banner->drawn();
    banner->OnPartTapped();
    ASSERT_TRUE(RunUntil([&] { return banner->drawn() != second; }));
    EXPECT_EQ(NativeRequests(), before + 2);
    EXPECT_FALSE(banner->ButtonClick->activeSelf());
}

TEST_F(NativeAdsTest, ARewardedButtonRocksOnlyOnceItHasBeenShownAgain) {
    StartUp();
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(
        "Offer", flipline::UIManager::RootTransform());
    auto* rocking = go->AddComponent<flipline::UIButtonAds>();
    auto maxTurn = [&](double seconds) {
        float most = 0.0f;
        for (int i = 0; i < int(seconds * 60); ++i) {
            Frames(1);
            float z = go->transform()->localEulerAngles().z;
            // Angles are read as 0 to 360, so a turn to the other side shows as a large number:
            // 350 means -10 and counts as 10.
            most = std::max(most, std::abs(z > 180 ? z - 360 : z));
        }
        return most;
    };
    // Twelve seconds are far more than the rest before rocking, so stillness here is not just a
    // delay.
    EXPECT_EQ(maxTurn(12.0), 0.0f) << "shown for the first time: still";
    // Hiding and showing again is what makes the next showing count as a repeated one.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(maxTurn(2.9), 0.0f) << "3 s of rest first";
    // Continues where the last measurement stopped, so it covers 2.9 s to 4.1 s after the showing.
    EXPECT_GT(maxTurn(1.2), 1.0f) << "then it rocks";
    float biggest = 1.0f;
    // Samples every frame for seven seconds and keeps the largest scale, since the pulse is brief
    // and its moment is not fixed here.
    for (int i = 0; i < 60 * 7; ++i) {
        Frames(1);
        biggest = std::max(biggest, go->transform()->localScale().x);
    }
    EXPECT_GT(biggest, 1.01f) << "and pulses";
    go->SetActive(false);
    EXPECT_FALSE(rocking->isActive);
}

}  // namespace
