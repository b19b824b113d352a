// The local consent service: the region decides whether consent is needed, the player answers a
// form drawn by the game, the answer survives a restart, and failures come back as errors.
#include "services/consent_service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "engine/application.h"
#include "engine/files.h"
#include "file_helpers.h"
#include "support/runtime_fixture.h"

using namespace services;

namespace {

// Records what it was asked to present and gives no answer itself. The form stays open until the
// test calls the stored answer callback, and shown tells whether the service asked for a form at
// all.
class FakeForm : public ConsentFormSurface {
  public:
    void PresentConsentForm(ConsentFormKind k, std::optional<ConsentChoice> c,
                            std::function<void(ConsentChoice)> a) override {
        kind = k;
        current = c;
        answer = std::move(a);
        ++shown;
    }
    int shown = 0;
    ConsentFormKind kind = ConsentFormKind::Consent;
    std::optional<ConsentChoice> current;
    std::function<void(ConsentChoice)> answer;
};

class ConsentServiceTest : public testing_support::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Starting from Required means that each test needs an answer before advertisements are
        // allowed, unless it changes the region.
        Region(ConsentRegion::Required);
    }
    ConsentService& consent() { return ConsentService::Get(); }
    void Region(ConsentRegion region) {
        // Works on a copy of the current settings, so the other fields, such as an injected error,
        // stay in force.
        ConsentSettings s = consent().settings();
        s.region = region;
        s.latency = 0.1;
        consent().Configure(s);
    }

    // Runs frames until the answer is in; the error it brought, if any.
    std::optional<FormError> Await(std::function<void(ConsentService::Answer)> ask) {
        // Shared with the callback, so an answer that arrives after the wait has ended doesn't
        // write to dead locals. The error is stored before the flag, so a set flag means the error
        // is complete.
        auto done = std::make_shared<std::atomic<bool>>(false);
        auto error = std::make_shared<std::optional<FormError>>();
        ask([done, error](std::optional<FormError> e) {
            *error = e;
            *done = true;
        });
        // At most 120 frames, 2 s of run time, against a configured latency of 0.1 s or about 6
        // frames.
        for (int i = 0; i < 120 && !*done; ++i)
            Frames(1);
        EXPECT_TRUE(*done) << "no answer";
        return *error;
    }
    // An empty result means success, so EXPECT_FALSE(Update()) checks that the update worked.
    std::optional<FormError> Update(ConsentRequestParameters p = {}) {
        return Await([&](ConsentService::Answer a) { consent().RequestConsentInfoUpdate(p, a); });
    }
    // Shows the form, waits for it to be up and answers with `choice`.
    std::optional<FormError> AnswerForm(FakeForm& form, ConsentChoice choice) {
        auto done = std::make_shared<std::atomic<bool>>(false);
        auto error = std::make_shared<std::optional<FormError>>();
        consent().LoadAndShowConsentFormIfRequired([done, error](std::optional<FormError> e) {
            *error = e;
            *done = true;
        });
        // Ends in one of two ways: the form is up and waiting, or the service finished without
        // showing one because consent stands or the form failed.
        for (int i = 0; i < 60 && !form.answer && !*done; ++i)
            Frames(1);
        if (form.answer) {
            EXPECT_TRUE(consent().formShowing());
            // Taken out and cleared before it is called, so that a later wait on this form doesn't
            // mistake the old callback for a new one. A moved-from std::function isn't guaranteed
            // to be empty, hence the explicit nullptr.
            auto answer = std::move(form.answer);
            form.answer = nullptr;
            answer(choice);
        }
        for (int i = 0; i < 10 && !*done; ++i)
            Frames(1);
        EXPECT_TRUE(*done);
        return *error;
    }
};

TEST_F(ConsentServiceTest, TheRegionDecidesWhetherConsentIsNeeded) {
    // Nothing is known until the first update answers, and advertisements are held back until
    // then.
    EXPECT_EQ(consent().consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(consent().CanRequestAds());
    EXPECT_EQ(consent().privacyOptionsRequirementStatus(), PrivacyOptionsRequirement::Unknown);
    EXPECT_FALSE(Update());
    EXPECT_EQ(consent().consentStatus(), ConsentStatus::Required);
    EXPECT_FALSE(consent().CanRequestAds());
    EXPECT_EQ(consent().privacyOptionsRequirementStatus(), PrivacyOptionsRequirement::Required);

    ConsentRequestParameters outside;
    // The geography in the request overrides the configured region, which is still Required here.
    outside.debugGeography = DebugGeography::NotEea;
    EXPECT_FALSE(Update(outside));
    EXPECT_EQ(consent().consentStatus(), ConsentStatus::NotRequired);
    EXPECT_TRUE(consent().CanRequestAds());
    EXPECT_EQ(consent().privacyOptionsRequirementStatus(), PrivacyOptionsRequirement::NotRequired);
}

TEST_F(ConsentServiceTest, AnAnsweredFormSettlesConsentForLaterRuns) {
    FakeForm form;
    consent().SetFormSurface(&form);
    ASSERT_FALSE(Update());
    EXPECT_FALSE(AnswerForm(form, ConsentChoice::NonPersonalized));
    EXPECT_EQ(form.shown, 1);
    EXPECT_EQ(consent().consentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(consent().CanRequestAds()) << "declining personalisation still settles consent";
    consent().SetFormSurface(nullptr);

    Restart();
    // The restart is followed by the same Required region, so a status of Obtained can only come
    // from the stored answer.
    Region(ConsentRegion::Required);
    EXPECT_EQ(consent().consentStatus(), ConsentStatus::Obtained) << "kept across runs";
    EXPECT_EQ(consent().choice(), ConsentChoice::NonPersonalized);
    EXPECT_FALSE(Update());
    EXPECT_EQ(consent().consentStatus(), ConsentStatus::Obtained) << "asked once, not every start";
    FakeForm again;
    consent().SetFormSurface(&again);
    // The choice passed here isn't delivered, because no form comes up. The stored choice is still
    // NonPersonalized when the privacy options open below.
    EXPECT_FALSE(AnswerForm(again, ConsentChoice::Personalized));
    EXPECT_EQ(again.shown, 0) << "no form while consent stands";

    // The privacy options show the stored choice and change it.
    auto done = std::make_shared<std::atomic<bool>>(false);
    // Unlike the consent form, this one opens although consent is already settled.
    consent().ShowPrivacyOptionsForm([done](std::optional<FormError> e) {
        EXPECT_FALSE(e);
        *done = true;
    });
    for (int i = 0; i < 30 && !again.answer; ++i)
        Frames(1);
    ASSERT_TRUE(again.answer);
    EXPECT_EQ(again.kind, ConsentFormKind::PrivacyOptions);
    EXPECT_EQ(again.current, ConsentChoice::NonPersonalized);
    again.answer(ConsentChoice::Personalized);
    Frames(2);
    EXPECT_TRUE(*done);
    EXPECT_EQ(consent().choice(), ConsentChoice::Personalized);

    // Reset forgets the answer in memory and removes the stored file, so a later run would start
    // from Unknown too.
    consent().Reset();
    EXPECT_EQ(consent().consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(engine::files::Exists(consent().storagePath()));
    consent().SetFormSurface(nullptr);
}

TEST_F(ConsentServiceTest, FailuresComeBackAsErrorsAndLeaveTheStatusAsItWas) {
    FakeForm form;
    consent().SetFormSurface(&form);

    engine::Application::setInternetReachable(false);
    std::optional<FormError> offline = Update();
    ASSERT_TRUE(offline);
    EXPECT_FALSE(offline->message.empty());
    EXPECT_EQ(consent().consentStatus(), ConsentStatus::Unknown);
    engine::Application::setInternetReachable(true);

    ConsentSettings s = consent().settings();
    // Makes the update fail with this text while the connection is up, which tells it apart from
    // the offline case.
    s.updateError = "Timed out";
    consent().Configure(s);
    std::optional<FormError> injected = Update();
    ASSERT_TRUE(injected);
    EXPECT_EQ(injected->message, "Timed out");
    EXPECT_EQ(consent().consentStatus(), ConsentStatus::Unknown);

    // The update error has to be cleared first, or the update would fail before the form was ever
    // reached.
    s.updateError.reset();
    s.formError = "Form unavailable";
    consent().Configure(s);
    ASSERT_FALSE(Update());
    std::optional<FormError> form_error = AnswerForm(form, ConsentChoice::Personalized);
    ASSERT_TRUE(form_error);
    EXPECT_EQ(form_error->message, "Form unavailable");
    // The injected error comes before the surface is used, so there was no form to answer and
    // consent is still owed.
    EXPECT_EQ(form.shown, 0);
    EXPECT_EQ(consent().consentStatus(), ConsentStatus::Required);
    EXPECT_FALSE(consent().CanRequestAds());

    Region(ConsentRegion::NotRequired);
    s = consent().settings();
    // Region kept the injected form error. Left in place, it could be the cause of the error
    // expected below, in place of the region.
    s.formError.reset();
    consent().Configure(s);
    ASSERT_FALSE(Update());
    std::optional<FormError> notNeeded =
        Await([&](ConsentService::Answer a) { consent().ShowPrivacyOptionsForm(a); });
    EXPECT_TRUE(notNeeded) << "no privacy options where consent is not required";
    consent().SetFormSurface(nullptr);
}

TEST_F(ConsentServiceTest, ADamagedStoreCountsAsNothingSettled) {
    // Overwrites the stored answer with text that can't be parsed. The restart then makes the
    // service start from that file, and it must fall back to Unknown without failing.
    services_test::WriteFile(consent().storagePath(), "{not json");
    Restart();
    EXPECT_EQ(ConsentService::Get().consentStatus(), ConsentStatus::Unknown);
}

}  // namespace
