#pragma once
// The privacy consent that must come before any advertisement is requested, through the
// consent service of the ad network (services/consent_service.h). DOGatherConsent brings the
// consent up to date, puts the consent form up where it is required and waits; the flow
// manager then asks CanRequestAds before it starts advertising. With a follow-up, the stored
// consent is reset first and the follow-up runs once advertisements may be requested.
//
// Every step is logged ("UMP " ...) and sent as an analytics event ("ump_..."). Nothing here
// throws: a failure is logged, sets HasUnknownError and ends the wait. The wait for the consent
// service's answer has a time limit; the time the player spends on a form does not count.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "game/core/singleton.h"
#include "services/consent_service.h"

namespace engine {
class Button;
}

namespace Tavel {

class UMP : public flipline::Singleton<UMP> {
  public:
    using FollowUp = std::function<engine::Routine()>;

    static constexpr std::string_view logPrefix = "UMP ";
    // Scene data.
    services::DebugGeography debugGeography = services::DebugGeography::Disabled;
    std::vector<std::string> testDeviceIds;
    engine::Ref<engine::Button> buttonReset;
    // Unscaled seconds to wait for the consent service.
    float answerTimeLimit = 10.0f;

    engine::Routine DOGatherConsent(FollowUp onCanRequestAd = {});
    bool CanRequestAds() const;
    bool HasUnknownError() const;
    bool isChecking() const;
    // The privacy options form (the options screen's privacy button). `privacyButton`, when
    // given, is left enabled exactly when privacy options are required; `onComplete` gets the
    // error's message, or an empty text.
    void ShowPrivacyOptionsForm(engine::Button* privacyButton,
                                std::function<void(const std::string&)> onComplete);
    void ResetConsentInformation();

  protected:
    void Awake() override;

  private:
    // What the consent service's answers may touch from its thread.
    struct Shared {
        std::atomic<bool> isChecking{false};
        std::atomic<bool> hasUnknownError{false};
        // Answers of an abandoned gathering are ignored.
        std::atomic<int> gathering{0};
    };
    struct FollowUpOnce;
    static engine::Routine RunOnce(std::shared_ptr<FollowUpOnce> followUp);
    void OnUpdateAnswered(const std::optional<services::FormError>& error, int gathering,
                          std::shared_ptr<FollowUpOnce> followUp);
    void OnFormDismissed(const std::optional<services::FormError>& error, int gathering);

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

// The tracking-permission component: it asks nothing; at creation it only waits for the end of
// the frame when told to.
class ATTHelper : public engine::Behaviour {
  public:
    bool checkAtAwake = false;

  protected:
    void Awake() override;

  private:
    engine::Routine WaitForFrameEnd();
};

}  // namespace Tavel
