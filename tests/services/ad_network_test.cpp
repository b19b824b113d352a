// The local ad network: loads that answer late from another thread, fills and errors as the
// settings say, shows through the game's surface, banners and natives, and the request log.
#include "services/ad_network.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/application.h"
#include "file_helpers.h"
#include "services/consent_service.h"
#include "support/runtime_fixture.h"

using namespace services;

namespace {

// What reached the listeners, with the thread each came on.
struct Heard {
    std::mutex mutex;
    std::vector<std::string> events;
    // Starts true and drops to false for good at the first event on the main thread. It also stays
    // true when nothing was heard, so check the events as well.
    bool offMainThread = true;
    // Taken when the object is built, so a Heard must be created on the test's own thread.
    std::thread::id main = std::this_thread::get_id();

    void Add(const std::string& e) {
        std::lock_guard lock(mutex);
        events.push_back(e);
        if (std::this_thread::get_id() == main) offMainThread = false;
    }
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex);
        // Returns a copy and leaves the list as it is, so a later call still includes the earlier
        // events.
        return events;
    }
};

// Accepts each advertisement and keeps it without drawing or reporting anything. The tests then
// play the viewer by calling the Report methods on the advertisement.
class FakeSurface : public AdSurface {
  public:
    bool PresentFullScreen(std::shared_ptr<FullScreenAd> ad) override {
        shown.push_back(ad);
        return true;
    }
    std::vector<std::shared_ptr<FullScreenAd>> shown;
};

class AdNetworkTest : public testing_support::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // A height of 720 makes one pixel equal one dp, which keeps the banner numbers simple.
        engine::Screen::SetSize(1280, 720);
        settings.initLatency = 0.1;
        // One known latency for the formats, so that tests can count frames: 0.5 s is 30 frames at
        // 60 a second.
        for (auto& [format, f] : settings.formats)
            f.latency = 0.5;
        net().Configure(settings);
    }
    // Fetched on each call, so no reference is held across a Restart.
    AdNetwork& net() { return AdNetwork::Get(); }

    FullScreenLoad Load(AdFormat format, const std::string& unit) {
        // The callback shares ownership of the slot, so an answer that comes after the wait has
        // given up still has somewhere to go.
        auto result = std::make_shared<std::optional<FullScreenLoad>>();
        net().LoadFullScreen(format, unit, [result](const FullScreenLoad& r) { *result = r; });
        // Waits at most 240 frames, 4 s of run time, and stops as soon as the answer is in.
        for (int i = 0; i < 240 && !result->has_value(); ++i)
            Frames(1);
        EXPECT_TRUE(result->has_value()) << "the load never answered";
        // On a timeout an empty result is returned, so the caller can go on without reading an
        // empty optional.
        return result->value_or(FullScreenLoad{});
    }

    std::vector<nlohmann::json> Log() {
        // The log holds one JSON object per line. A malformed line makes parse throw, which fails
        // the test.
        std::vector<nlohmann::json> lines;
        for (const std::string& l : services_test::ReadLines(net().requestLogPath()))
            lines.push_back(nlohmann::json::parse(l));
        return lines;
    }
    std::vector<std::string> LogEvents() {
        std::vector<std::string> events;
        for (const auto& l : Log())
            events.push_back(l["event"]);
        return events;
    }

    // The test's own copy: edits have no effect on the network until Configure is called with it.
    AdNetworkSettings settings;
};

TEST_F(AdNetworkTest, ALoadAnswersFromAnotherThreadAfterItsLatencyOnTheRunClock) {
    // Atomic because the callback writes them on the worker while the test reads them.
    std::atomic<bool> answered{false};
    std::atomic<bool> onMain{false};
    const auto main = std::this_thread::get_id();
    net().LoadFullScreen(AdFormat::Interstitial, "unit/a", [&](const FullScreenLoad& r) {
        EXPECT_TRUE(r.ad);
        onMain = std::this_thread::get_id() == main;
        // Set last, so that once answered is seen, onMain already has its value.
        answered = true;
    });
    Frames(29);  // 0.48 s of run time
    EXPECT_FALSE(answered);
    // 31 frames are about 0.517 s, just past the latency, where 29 were about 0.483 s.
    Frames(2);
    EXPECT_TRUE(answered) << "0.5 s of run time have passed";
    EXPECT_FALSE(onMain) << "answers come from the network's worker, as a real SDK's do";
}

TEST_F(AdNetworkTest, LoadsFailAsTheSettingsAndTheDeviceSay) {
    // A fill of 0 makes each rewarded load fail, unless the unit has a fill of its own.
    settings.formats[AdFormat::Rewarded].fill = 0.0;
    settings.formats[AdFormat::Rewarded].loadError = AdLoadError::NetworkError;
    settings.units["unit/empty"].fill = 0.0;  // no load_error of its own: the format's
    settings.units["unit/broken"].loadError = AdLoadError::InvalidRequest;
    settings.units["unit/broken"].fill = 0.0;
    // The unit's fill wins over the format's 0, so a rewarded load of this unit succeeds.
    settings.units["unit/good"].fill = 1.0;
    net().Configure(settings);

    struct Case {
        AdFormat format;
        std::string unit;
        int code;  // -1: filled
    } cases[] = {
        {AdFormat::Interstitial, "unit/a", -1},
        {AdFormat::Rewarded, "unit/a", int(AdLoadError::NetworkError)},
        {AdFormat::Rewarded, "unit/good", -1},
        {AdFormat::Interstitial, "unit/empty", int(AdLoadError::NoFill)},
        {AdFormat::Interstitial, "unit/broken", int(AdLoadError::InvalidRequest)},
        {AdFormat::Interstitial, "", int(AdLoadError::InvalidRequest)},
        {AdFormat::AppOpen, " unit/a", int(AdLoadError::InvalidRequest)},
    };
    // The last two cases are refused for the unit name alone, one empty and one with a leading
    // space, although their formats would fill.
    for (const Case& c : cases) {
        FullScreenLoad r = Load(c.format, c.unit);
        if (c.code < 0) {
            EXPECT_TRUE(r.ad) << c.unit;
        } else {
            EXPECT_FALSE(r.ad) << c.unit;
            EXPECT_EQ(r.error.code, c.code) << c.unit;
            EXPECT_FALSE(r.error.message.empty());
        }
    }

    // This unit has a fill of 1, so only the lost connection can make the load fail.
    engine::Application::setInternetReachable(false);
    FullScreenLoad offline = Load(AdFormat::Interstitial, "unit/good");
    EXPECT_FALSE(offline.ad);
    EXPECT_EQ(offline.error.code, int(AdLoadError::NetworkError));
    auto log = Log();
    // Guards the index below: size() is unsigned, so size() - 2 would wrap round on a shorter log.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2]["event"], "request");
    EXPECT_EQ(log[log.size() - 2]["offline"], true) << "an offline request is marked as such";
    EXPECT_EQ(log.back()["event"], "load_failed");
    EXPECT_EQ(log.back()["error"]["code"], 2);
}

TEST_F(AdNetworkTest, HalfFillDrawsTheSameRequestsInEveryRunOfTheSameSeed) {
    settings.formats[AdFormat::Interstitial].fill = 0.5;
    // No latency, so that the sixteen loads of each run take few frames.
    settings.formats[AdFormat::Interstitial].latency = 0;
    net().Configure(settings);
    std::string first;
    for (int i = 0; i < 16; ++i)
        first += Load(AdFormat::Interstitial, "unit/a").ad ? '1' : '0';
    // Both outcomes must appear, or two runs that always filled, or never did, would pass as
    // equal.
    EXPECT_NE(first.find('1'), std::string::npos);
    EXPECT_NE(first.find('0'), std::string::npos);
    Restart();
    // The settings are applied again after the restart, so that both runs draw against the same
    // fill of 0.5.
    AdNetwork::Get().Configure(settings);
    std::string second;
    for (int i = 0; i < 16; ++i)
        second += Load(AdFormat::Interstitial, "unit/a").ad ? '1' : '0';
    EXPECT_EQ(first, second);
}

TEST_F(AdNetworkTest, AShownAdvertisementReportsWhatTheViewerDidAndPaysOnce) {
    FakeSurface surface;
    // The surface has to be set before Show, which fails without one.
    net().SetSurface(&surface);
    FullScreenLoad r = Load(AdFormat::Rewarded, "unit/r");
    ASSERT_TRUE(r.ad);
    auto heard = std::make_shared<Heard>();
    FullScreenAd::Listener l;
    l.opened = [heard] { heard->Add("opened"); };
    l.impression = [heard] { heard->Add("impression"); };
    l.clicked = [heard] { heard->Add("clicked"); };
    l.closed = [heard] { heard->Add("closed"); };
    l.failedToShow = [heard](const AdError&) { heard->Add("failed"); };
    l.paid = [heard](const AdValue& v) {
        // Micros are millionths of the currency unit, so 15000 is 0.015 USD.
        EXPECT_EQ(v.valueMicros, 15000);
        EXPECT_EQ(v.currencyCode, "USD");
        heard->Add("paid");
    };
    r.ad->SetListener(l);
    EXPECT_TRUE(r.ad->CanShow());
    // The reward has its own callback, passed to Show, and isn't part of the listener.
    r.ad->Show([heard](const AdReward& reward) { heard->Add("earned " + reward.type); });
    ASSERT_EQ(surface.shown.size(), 1u);
    EXPECT_FALSE(r.ad->CanShow());
    // Reported twice on purpose: the list below has one impression and one payment, so the repeat
    // is ignored.
    r.ad->ReportImpression();
    r.ad->ReportImpression();
    r.ad->ReportClick();
    // Events don't have to arrive inside the Report calls, so a frame is run before the list is
    // read.
    Frames(1);
    EXPECT_EQ(heard->Take(), (std::vector<std::string>{"opened", "impression", "paid", "clicked"}));
    r.ad->ReportRewardEarned();
    r.ad->ReportDismissed();
    r.ad->ReportRewardEarned();  // after the close: nothing
    Frames(1);
    auto events = heard->Take();
    // One reward was reported before the close and one after it. Only the first may reach the
    // game.
    EXPECT_EQ(std::count(events.begin(), events.end(), "earned coins"), 1);
    EXPECT_EQ(events.back(), "closed");
    EXPECT_TRUE(heard->offMainThread);

    // A second Show doesn't throw or pass silently: it comes back through failedToShow and is
    // logged as show_failed.
    r.ad->Show();
    Frames(1);
    EXPECT_EQ(heard->Take().back(), "failed") << "an advertisement is shown once";
    // The log must agree with the listeners: the repeated impression and the late reward leave no
    // lines.
    EXPECT_EQ(LogEvents(),
              (std::vector<std::string>{"request", "load", "show", "impression", "paid", "click",
                                        "reward", "dismiss", "show_failed"}));
    // The surface is a local, so the network must let go of it before it is destroyed.
    net().SetSurface(nullptr);
}

TEST_F(AdNetworkTest, ShowsFailWithoutASurfaceOrWhenTheSettingsSaySo) {
    FakeSurface surface;
    // Shows the advertisement and returns the error code heard within one frame, or -1 if no
    // failure was reported.
    auto failedWith = [&](std::shared_ptr<FullScreenAd> ad) {
        auto code = std::make_shared<std::atomic<int>>(-1);
        FullScreenAd::Listener l;
        l.failedToShow = [code](const AdError& e) { *code = e.code; };
        ad->SetListener(l);
        ad->Show();
        Frames(1);
        return code->load();
    };
    // No surface has been set yet, so there is nowhere to present the advertisement.
    EXPECT_EQ(failedWith(Load(AdFormat::Interstitial, "u").ad), int(AdShowError::InternalError));
    net().SetSurface(&surface);
    settings.formats[AdFormat::Interstitial].showFailure = true;
    net().Configure(settings);
    EXPECT_EQ(failedWith(Load(AdFormat::Interstitial, "u").ad), int(AdShowError::InternalError));
    // The configured failure comes before presentation, so the surface doesn't see the
    // advertisement at all.
    EXPECT_TRUE(surface.shown.empty());
    EXPECT_EQ(failedWith(Load(AdFormat::Rewarded, "u").ad), -1) << "only interstitials fail";
    engine::Application::SetPaused(true);
    // The load still answers while the application is paused. Only the show is refused.
    EXPECT_EQ(failedWith(Load(AdFormat::Rewarded, "u").ad), int(AdShowError::AppNotInForeground));
    engine::Application::SetPaused(false);
    net().SetSurface(nullptr);
}

TEST_F(AdNetworkTest, ABannerIsPlacedInPixelsAndCountsItsImpressionWhenFirstShownLoaded) {
    auto view = net().CreateBanner("unit/b", AdSize::MediumRectangle(), AdPosition::BottomLeft);
    auto impressions = std::make_shared<std::atomic<int>>(0);
    auto loaded = std::make_shared<std::atomic<int>>(0);
    BannerView::Listener l;
    l.loaded = [loaded] { ++*loaded; };
    l.impression = [impressions] { ++*impressions; };
    view->SetListener(l);
    view->Show();  // before it has loaded: nothing to count yet
    view->Load();
    // 40 frames are about 0.67 s, enough for the 0.5 s latency. The impression then counts without
    // another Show, as the view was already set to be visible.
    Frames(40);
    EXPECT_EQ(loaded->load(), 1);
    EXPECT_EQ(impressions->load(), 1);
    // Hiding and showing the same loaded advertisement must not count it again.
    view->Hide();
    view->Show();
    Frames(2);
    EXPECT_EQ(impressions->load(), 1) << "one impression per loaded advertisement";

    auto banners = net().Banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_FLOAT_EQ(banners[0].width, 300.0f) << "720 pixels of height are 720 dp";
    EXPECT_FLOAT_EQ(banners[0].height, 250.0f);
    EXPECT_FLOAT_EQ(banners[0].x, 0.0f);
    // Bottom left puts the top edge at 720 - 250 = 470, so y is measured downwards from the top of
    // the screen.
    EXPECT_FLOAT_EQ(banners[0].y, 470.0f);
    ASSERT_TRUE(banners[0].creative);
    EXPECT_FALSE(banners[0].creative->headline.empty());

    // 1080 pixels over 720 dp is a scale of 1.5. The width becomes 300 * 1.5 = 450, the position
    // (94, 20) becomes (141, 30), and the safe width is 1920 / 1.5 = 1280 dp.
    engine::Screen::SetSize(1920, 1080);
    view->SetPosition(94, 20);
    banners = net().Banners();
    EXPECT_FLOAT_EQ(banners[0].width, 450.0f);
    EXPECT_FLOAT_EQ(banners[0].x, 141.0f);
    EXPECT_FLOAT_EQ(banners[0].y, 30.0f);
    EXPECT_EQ(net().SafeWidthDp(), 1280);

    view->Destroy();
    // Destroy takes the banner off the list at once, even though the test still holds the view.
    EXPECT_TRUE(net().Banners().empty());
}

TEST_F(AdNetworkTest, ANativeAdvertisementBringsItsTextsAndPicturesAndRecordsOneImpression) {
    auto result = std::make_shared<std::optional<NativeLoad>>();
    net().LoadNative("unit/n", [result](const NativeLoad& r) { *result = r; });
    Frames(40);
    ASSERT_TRUE(result->has_value());
    std::shared_ptr<NativeAd> ad = (*result)->ad;
    ASSERT_TRUE(ad);
    EXPECT_FALSE(ad->headline().empty());
    EXPECT_FALSE(ad->body().empty());
    EXPECT_FALSE(ad->callToAction().empty());
    EXPECT_FALSE(ad->advertiser().empty());
    for (const AdPicture* p : {&ad->icon(), &ad->image(), &ad->adChoicesLogo()}) {
        ASSERT_FALSE(p->empty());
        // Four bytes a pixel, with no padding between rows.
        EXPECT_EQ(p->rgba.size(), size_t(p->width) * size_t(p->height) * 4);
    }
    // The icon is drawn, not blank: its middle is opaque and its corners are cut round.
    const AdPicture& icon = ad->icon();
    // The alpha of the pixel at (row, column) is at (row * width + column) * 4 + 3. In a 64 by 64
    // icon the middle would be (32 * 64 + 32) * 4 + 3 = 8323, and the first corner is simply index
    // 3.
    EXPECT_EQ(
        icon.rgba[(size_t(icon.height / 2) * size_t(icon.width) + size_t(icon.width / 2)) * 4 + 3],
        255);
    EXPECT_EQ(icon.rgba[3], 0);

    auto paid = std::make_shared<std::atomic<int>>(0);
    NativeAd::Listener l;
    l.paid = [paid](const AdValue&) { ++*paid; };
    ad->SetListener(l);
    ad->RecordImpression();
    // The repeat must add neither a second payment nor a second line to the log.
    ad->RecordImpression();
    ad->RecordClick();
    Frames(1);
    EXPECT_EQ(paid->load(), 1);
    EXPECT_EQ(LogEvents(),
              (std::vector<std::string>{"request", "load", "impression", "paid", "click"}));
}

TEST_F(AdNetworkTest, TheLogSaysHowConsentStoodForEachRequest) {
    Load(AdFormat::Interstitial, "u");
    auto first = Log().front();
    EXPECT_EQ(first["consent"], "none") << "nothing settled yet";
    EXPECT_EQ(first["format"], "interstitial");
    EXPECT_EQ(first["unit"], "u");
    // Both counters start from 1 in a new run.
    EXPECT_EQ(first["request"], 1);
    EXPECT_EQ(first["seq"], 1);
    ConsentService::Get().RequestConsentInfoUpdate({}, nullptr);
    Frames(30);
    Load(AdFormat::Interstitial, "u");
    // The first load wrote two lines, request and load, so index 2 is the second load's request.
    EXPECT_EQ(Log()[2]["consent"], "not_required");
}

TEST_F(AdNetworkTest, AnAdvertisementKeptAfterItsRunHasEndedDoesNothing) {
    // The shared pointer keeps the object alive after the network that made it is gone.
    std::shared_ptr<FullScreenAd> kept = Load(AdFormat::Interstitial, "u").ad;
    ASSERT_TRUE(kept);
    Restart();
    EXPECT_FALSE(kept->CanShow());
    // These calls must be harmless: the restart has already put the advertisement in the Destroyed
    // state, and neither call moves it out.
    kept->Show();
    kept->ReportDismissed();
    EXPECT_EQ(kept->state(), FullScreenAd::State::Destroyed);
}

}  // namespace
