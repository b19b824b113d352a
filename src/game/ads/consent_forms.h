#pragma once
// The consent service's forms, drawn by the game (services::ConsentFormSurface): the consent
// form of a first start where consent is required (CONSENT, or MANAGE OPTIONS to accept or
// decline personalised advertisements) and the privacy options form reachable from the options
// screen. They sit over everything, the loading screen too, as the SDK's own forms do.
#include <functional>
#include <optional>

#include "engine/component.h"
#include "engine/object.h"
#include "services/consent_service.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace flipline {

class ConsentForms : public engine::Behaviour, public services::ConsentFormSurface {
  public:
    enum class Page { Hidden, Consent, Manage, PrivacyOptions };

    // Scene data.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> subtitle, body, note, primaryLabel, secondaryLabel;
    engine::Ref<engine::Button> primary, secondary;

    void PresentConsentForm(services::ConsentFormKind kind,
                            std::optional<services::ConsentChoice> current,
                            std::function<void(services::ConsentChoice)> answered) override;
    Page page() const { return page_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ShowPage(Page page);
    void Answer(services::ConsentChoice choice);
    void OnPrimary();
    void OnSecondary();

    Page page_ = Page::Hidden;
    std::optional<services::ConsentChoice> current_;
    std::function<void(services::ConsentChoice)> answered_;
};

// Builds the forms, hidden, under `canvasRoot` (a 1920 x 1080 reference canvas); the component
// sits on the canvas root so it is the consent service's surface from the start.
ConsentForms* MakeConsentForms(engine::Transform* canvasRoot);

}  // namespace flipline
