#pragma once
// The local consent service that comes with the ad network: whether the player's consent is
// needed where they are, what they chose, and the forms that ask them. It behaves like the real
// SDK: updates and forms answer later, from the service's worker thread; updates fail offline or
// when the settings inject an error; the stored consent survives restarts (ads/consent.json in
// the data folder). The game draws the forms through a ConsentFormSurface.
//
//   auto& consent = services::ConsentService::Get();           // main thread
//   consent.RequestConsentInfoUpdate({}, [](std::optional<services::FormError> e) { ... });
//   if (consent.consentStatus() == services::ConsentStatus::Required)
//       consent.LoadAndShowConsentFormIfRequired([](std::optional<services::FormError>) {...});
//   bool ads = consent.CanRequestAds();
//
// Declining personalised advertisements still settles consent: advertisements may then be
// requested, and the ad network's log marks them non-personalised.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/ad_network_settings.h"

namespace services {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
// "Unknown", "NotRequired", "Required", "Obtained".
const char* ConsentStatusName(ConsentStatus status);

enum class PrivacyOptionsRequirement { Unknown, NotRequired, Required };

// Pretends the device is in (or out of) a region that requires consent.
enum class DebugGeography { Disabled, Eea, NotEea };

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct FormError {
    int code = 0;
    std::string message;
};

enum class ConsentFormKind { Consent, PrivacyOptions };
enum class ConsentChoice { Personalized, NonPersonalized };
// "personalized", "non_personalized".
const char* ConsentChoiceName(ConsentChoice choice);

// Where the game draws the consent forms (main thread).
class ConsentFormSurface {
  public:
    virtual ~ConsentFormSurface() = default;
    // Ask the player; call `answered` once, on the main thread. `current` is the stored choice.
    virtual void PresentConsentForm(ConsentFormKind kind, std::optional<ConsentChoice> current,
                                    std::function<void(ConsentChoice)> answered) = 0;
};

class ConsentService {
  public:
    using Answer = std::function<void(std::optional<FormError>)>;

    // This run's service; call on the main thread.
    static ConsentService& Get();

    ConsentService();
    ~ConsentService();
    ConsentService(const ConsentService&) = delete;
    ConsentService& operator=(const ConsentService&) = delete;

    void Configure(ConsentSettings settings);
    ConsentSettings settings() const;

    // Main thread. `done` runs on the worker thread, with the error if the update failed.
    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Answer done);
    // Any thread.
    ConsentStatus consentStatus() const;
    // Consent obtained, or not required.
    bool CanRequestAds() const;
    PrivacyOptionsRequirement privacyOptionsRequirementStatus() const;
    std::optional<ConsentChoice> choice() const;

    // Main thread. Shows the consent form when consent is required; `dismissed` runs on the
    // worker thread once the player answered (or at once, when no form was needed).
    void LoadAndShowConsentFormIfRequired(Answer dismissed);
    // Main thread. The form to change the choice later; fails when privacy options are not
    // required where the player is.
    void ShowPrivacyOptionsForm(Answer dismissed);
    // Forgets the stored consent (main thread).
    void Reset();

    void SetFormSurface(ConsentFormSurface* surface);
    // A form is on screen, waiting for the player.
    bool formShowing() const;
    const std::string& storagePath() const;

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace services
