// Consent gathering (UMP) against the local consent service: the events of each consent state,
// the follow-up run once, and the failures that must end the wait instead of hanging or
// throwing.
#include "game/ads/ump.h"

#include <gtest/gtest.h>

#include "../analytics/analytics_test_support.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "services/consent_service.h"

using namespace analytics_test;
using services::ConsentRegion;
using services::ConsentStatus;
using Tavel::UMP;

namespace {

// Answers every form with the choice it was told, on the next frame, like a player would.
class AnsweringForm : public services::ConsentFormSurface {
  public:
    // Only keeps the callback. The form counts as up until a test calls Answer(), which lets a
    // test decide how long the player takes.
    void PresentConsentForm(services::ConsentFormKind, std::optional<services::ConsentChoice>,
                            std::function<void(services::ConsentChoice)> answered) override {
        ++shown;
        pending = std::move(answered);
    }
    void Answer(services::ConsentChoice c) {
        // The callback is taken out and the member cleared before the call, so a form presented
        // from within the callback keeps its own entry. With nothing pending, the call does
        // nothing.
        auto a = std::move(pending);
        pending = nullptr;
        if (a) a(c);
    }
    int shown = 0;
    std::function<void(services::ConsentChoice)> pending;
};

class UmpTest : public AnalyticsRun {
  protected:
    void SetUp() override {
        AnalyticsRun::SetUp();
        // Analytics must be ready before any gathering, since the tests read the events it writes.
        // The form is attached before the UMP object exists, and the last step drops the start-up
        // events so that each test sees only its own.
        StartAnalytics(MakeManager());
        Region(ConsentRegion::Required);
        services::ConsentService::Get().SetFormSurface(&form);
        ump = engine::GameObject::Create("UMP")->AddComponent<UMP>();
        NewEvents();  // the analytics start-up's own
    }
    void TearDown() override {
        // The service outlives the test while the form is a member of this fixture, so the pointer
        // has to be withdrawn before the form is gone.
        services::ConsentService::Get().SetFormSurface(nullptr);
        AnalyticsRun::TearDown();
    }
    void Region(ConsentRegion r, std::optional<std::string> updateError = {}) {
        // Builds fresh settings each time, so a second call replaces the first entirely: without
        // an error argument, an earlier error is gone.
        services::ConsentSettings s;
        s.region = r;
        s.latency = 0.1;
        s.updateError = std::move(updateError);
        services::ConsentService::Get().Configure(s);
    }
    // Starts a gathering; true once it has ended (within `frames`).
    engine::Coroutine Gather(UMP::FollowUp followUp = {}) {
        return engine::StartGlobalRoutine(ump->DOGatherConsent(std::move(followUp)));
    }
    // The default of 120 frames is two seconds of game time, ample for the latency of 0.1 s.
    bool Ended(const engine::Coroutine& c, int frames = 120) {
        for (int i = 0; i < frames && !c.done(); ++i)
            Frames(1);
        return c.done();
    }
    // Cuts each text at its bracket, leaving the name without parameters. It also uses the events
    // up: the next call returns only later ones.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const std::string& e : NewEvents())
            names.push_back(e.substr(0, e.find('(')));
        return names;
    }

    AnsweringForm form;
    UMP* ump = nullptr;
};

TEST_F(UmpTest, ConsentRequiredAndAcceptedSettlesItWithTheFormsEvents) {
    engine::Coroutine c = Gather();
    for (int i = 0; i < 60 && !form.pending; ++i)
        Frames(1);
    ASSERT_TRUE(form.pending) << "the consent form is up";
    EXPECT_FALSE(c.done()) << "start-up waits for the player";
    // Twenty seconds of game time without an answer.
    Frames(60 * 20);
    EXPECT_FALSE(c.done()) << "the time on the form is the player's, with no limit";
    form.Answer(services::ConsentChoice::Personalized);
    ASSERT_TRUE(Ended(c));
    EXPECT_TRUE(ump->CanRequestAds());
    EXPECT_FALSE(ump->HasUnknownError());
    EXPECT_EQ(Names(), (std::vector<std::string>{"ump_check", "ump_loadshow",
                                                 "ump_loadshow_success", "ump_status_Obtained"}));
}

TEST_F(UmpTest, ConsentAlreadyObtainedIsReportedSoWithoutAForm) {
    engine::Coroutine first = Gather();
    for (int i = 0; i < 60 && !form.pending; ++i)
        Frames(1);
    form.Answer(services::ConsentChoice::NonPersonalized);
    ASSERT_TRUE(Ended(first));
    // Called only to discard the first gathering's events.
    Names();

    engine::Coroutine again = Gather();
    ASSERT_TRUE(Ended(again));
    Frames(20);
    auto names = Names();
    // The one form is the first gathering's; the second showed none.
    EXPECT_EQ(form.shown, 1);
    EXPECT_EQ(names.front(), "ump_check");
    EXPECT_NE(std::find(names.begin(), names.end(), "ump_update_success_Obtained"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "ump_status_Obtained"), names.end());
}

TEST_F(UmpTest, AnUpdateErrorEndsTheWaitWithTheErrorFlagAndNoAdvertising) {
    Region(ConsentRegion::Required, "Timed out");
    engine::LogCapture log;
    engine::Coroutine c = Gather();
    ASSERT_TRUE(Ended(c));
    EXPECT_TRUE(ump->HasUnknownError());
    EXPECT_FALSE(ump->CanRequestAds());
    // The whole list is compared, so the absence of "ump_loadshow" also shows that no form was
    // loaded after the error.
    EXPECT_EQ(Names(), (std::vector<std::string>{"ump_check", "ump_update_error_Unknown",
                                                 "ump_status_Unknown"}));
    EXPECT_EQ(log.Count("UMP UNKNOWN --> Timed out"), 1);
}

TEST_F(UmpTest, ASecondGatheringWhileTheFirstWaitsEndsAtOnce) {
    engine::Coroutine first = Gather();
    // Capturing starts after the first gathering was begun, so the single " CHECKING" line belongs
    // to the second.
    engine::LogCapture log;
    engine::Coroutine second = Gather();
    Frames(1);
    EXPECT_TRUE(second.done());
    EXPECT_EQ(log.Count(" CHECKING"), 1);
    EXPECT_FALSE(first.done());
}

TEST_F(UmpTest, TheFollowUpRunsOnceAfterAResetWhenAdvertisingIsAllowed) {
    Region(ConsentRegion::NotRequired);
    int ran = 0;
    // The co_return makes this a routine although it has nothing to wait for; the counter goes up
    // each time it is run.
    engine::Coroutine c = Gather([&ran]() -> engine::Routine {
        ++ran;
        co_return;
    });
    ASSERT_TRUE(Ended(c));
    // A few more frames, in which a second run would show.
    Frames(5);
    EXPECT_EQ(ran, 1) << "handed to the main thread and run by the routine, but once";
    auto names = Names();
    EXPECT_EQ(names.front(), "ump_reset");
    EXPECT_EQ(names[1], "ump_check_again");
}

TEST_F(UmpTest, AnAnswerThatNeverComesEndsTheWaitAtItsTimeLimit) {
    ump->answerTimeLimit = 2.0f;
    services::ConsentSettings slow;
    slow.region = ConsentRegion::Required;
    slow.latency = 60.0;  // longer than anyone waits
    services::ConsentService::Get().Configure(slow);
    engine::LogCapture log;
    engine::Coroutine c = Gather();
    // One second, half the limit. The 120 frames allowed next reach three seconds, past the limit
    // of two but far from the latency of 60.
    Frames(60);
    EXPECT_FALSE(c.done());
    ASSERT_TRUE(Ended(c, 120)) << "two seconds of waiting, not sixty";
    EXPECT_TRUE(ump->HasUnknownError());
    EXPECT_FALSE(ump->isChecking());
    EXPECT_EQ(log.Count("TIMEOUT"), 1);
    // Its answer, when it finally comes, belongs to no gathering: no form goes up.
    Frames(60 * 60);
    EXPECT_EQ(form.shown, 0);
}

TEST_F(UmpTest, WithoutAnInstanceGatheringIsLoggedNotThrown) {
    // Destroyed at once and not at the end of a frame, so that the instance is free before the
    // stray is made.
    engine::Object::DestroyImmediate(ump->gameObject());
    // One that never woke, so it never claimed the instance.
    auto* sleeping = engine::GameObject::Create("Stray");
    // Must come before the component is added: on an inactive object it does not wake, and so the
    // instance stays null.
    sleeping->SetActive(false);
    UMP* stray = sleeping->AddComponent<UMP>();
    ASSERT_EQ(UMP::Instance(), nullptr);
    engine::LogCapture log;
    engine::Coroutine c;
    EXPECT_NO_THROW(c = engine::StartGlobalRoutine(stray->DOGatherConsent()));
    Frames(2);
    EXPECT_TRUE(c.done());
    EXPECT_EQ(log.Count("AdmobConsentController NULL"), 1);
}

}  // namespace
