/*
 * Asks the player about personalised ads on one card and returns the choice through a callback.
 * The component registers itself as the consent service's form surface; PresentConsentForm stores
 * the callback and opens a page, ShowPage rewrites the same texts for each page, and the two
 * buttons act according to the page showing. Answer closes the card and calls back.
 * MakeConsentForms builds the card and fills in the references the methods use.
 */
#include "game/ads/consent_forms.h"

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/audio/sound_fx.h"
#include "game/ui/localized_text.h"
#include "game/ui/pad_buttons.h"
#include "game/ui/ui_kit.h"

namespace flipline {

using namespace ui_kit;
using engine::RectTransform;
using engine::TextAnchor;
using services::ConsentChoice;

namespace {

constexpr const char* kConsentBody =
    "Flipline and its advertising partners would like to use data from your device, such as "
    "its advertising ID, to choose the ads you see and to measure how they do. Ads keep the "
    "game free.";
constexpr const char* kManageBody =
    "Personalised ads use your device's data to pick ads that suit you. If you decline, you "
    "still see ads, but they are chosen without your data.";
constexpr const char* kNote = "You can change your choice at any time in OPTIONS > PRIVACY.";

void Set(const engine::Ref<engine::Text>& t, const std::string& text) {
    Localize(t.get(), text);
}

}  // namespace

void ConsentForms::Awake() {
    services::ConsentService::Get().SetFormSurface(this);
    if (engine::Button* b = primary.get()) b->onClick.SetListener([this] { OnPrimary(); });
    if (engine::Button* b = secondary.get()) b->onClick.SetListener([this] { OnSecondary(); });
}

void ConsentForms::OnDestroy() {
    // Takes the raw pointer back from the service, which would otherwise be left pointing at a
    // destroyed component.
    services::ConsentService::Get().SetFormSurface(nullptr);
}

void ConsentForms::PresentConsentForm(services::ConsentFormKind kind,
                                      std::optional<ConsentChoice> current,
                                      std::function<void(ConsentChoice)> answered) {
    // Both members are stored before the page opens, because the privacy options page reads
    // current_. A second call before an answer replaces the first callback without calling it.
    current_ = current;
    answered_ = std::move(answered);
    ShowPage(kind == services::ConsentFormKind::PrivacyOptions ? Page::PrivacyOptions
                                                               : Page::Consent);
}

void ConsentForms::ShowPage(Page page) {
    page_ = page;
    if (engine::GameObject* p = panel.get()) p->SetActive(page != Page::Hidden);
    switch (page) {
        case Page::Hidden:
            // The old texts stay on the hidden card; the other pages each set the subtitle, body,
            // both labels and the note, so none of them show through later.
            return;
        case Page::Consent:
            Set(subtitle, "Can we use your data for ads?");
            Set(body, kConsentBody);
            Set(primaryLabel, "CONSENT");
            Set(secondaryLabel, "MANAGE OPTIONS");
            break;
        case Page::Manage:
            Set(subtitle, "Personalised ads");
            Set(body, kManageBody);
            Set(primaryLabel, "ACCEPT");
            Set(secondaryLabel, "DECLINE");
            break;
        case Page::PrivacyOptions:
            // An empty current_ compares unequal to any choice, so with no earlier answer the
            // second wording is shown.
            Set(subtitle, current_ == ConsentChoice::NonPersonalized
                              ? "You do not allow personalised ads"
                              : "You allow personalised ads");
            Set(body, kManageBody);
            Set(primaryLabel, "ACCEPT");
            Set(secondaryLabel, "DECLINE");
            break;
    }
    Set(note, kNote);
}

// CONSENT and ACCEPT mean the same answer, so the visible pages need no telling apart. The Hidden
// test drops a press that arrives once the form has been answered.
void ConsentForms::OnPrimary() {
    if (SoundFX* fx = SoundFX::Instance()) fx->ClickSnd();
    if (page_ != Page::Hidden) Answer(ConsentChoice::Personalized);
}

void ConsentForms::OnSecondary() {
    if (SoundFX* fx = SoundFX::Instance()) fx->ClickSnd();
    // MANAGE OPTIONS only turns the page and leaves the callback waiting; on the other two visible
    // pages this button is DECLINE and gives the answer.
    if (page_ == Page::Consent)
        ShowPage(Page::Manage);
    else if (page_ != Page::Hidden)
        Answer(ConsentChoice::NonPersonalized);
}

// Hides the page and empties answered_ before calling back, so the callback may present another
// form at once without its page being closed or its callback wiped. It also means one request is
// answered at most once. The explicit null is needed because a moved-from std::function is not
// guaranteed to be empty.
void ConsentForms::Answer(ConsentChoice choice) {
    ShowPage(Page::Hidden);
    auto answered = std::move(answered_);
    answered_ = nullptr;
    if (answered) answered(choice);
}

ConsentForms* MakeConsentForms(engine::Transform* canvasRoot) {
    RectTransform* panel = Fill("Consent", canvasRoot);
    // Only the panel is switched off; the component goes on the canvas root and so stays active
    // while no form is showing.
    panel->gameObject()->SetActive(false);
    auto* forms = canvasRoot->gameObject()->AddComponent<ConsentForms>();
    TitledCard titled = AddDimmedCard(panel, {0, -30}, {1280, 800}, 620, "PRIVACY");
    RectTransform* card = titled.card;
    forms->subtitle =
        AddText(Node("Subtitle", card, {0, 1}, {1, 1}, {0, -130}, {-120, 80}, {0.5f, 1}), "",
                kHeadingSize, TextAnchor::MiddleCenter, true, palette::kGold);
    forms->body = AddText(Node("Body", card, {0, 0.5f}, {1, 0.5f}, {0, 50}, {-160, 280}), "",
                          kBodySize, TextAnchor::MiddleCenter);
    forms->note = AddText(Node("Note", card, {0, 0}, {1, 0}, {0, 236}, {-160, 60}, {0.5f, 0}), "",
                          kCaptionSize, TextAnchor::MiddleCenter, false, palette::kMuted);
    // The buttons are made without text and given their own Label children below, so that ShowPage
    // can reach the words through primaryLabel and secondaryLabel.
    forms->secondary = AddButton(card, "Secondary", "", "button_grey", {-280, -290}, {500, 140});
    forms->primary = AddButton(card, "Primary", "", "button_green", {280, -290}, {500, 140});
    forms->secondaryLabel =
        AddText(Fill("Label", static_cast<RectTransform*>(forms->secondary->transform()), {12, 8}),
                "", kBodySize, TextAnchor::MiddleCenter, true);
    forms->primaryLabel =
        AddText(Fill("Label", static_cast<RectTransform*>(forms->primary->transform()), {12, 8}),
                "", kBodySize, TextAnchor::MiddleCenter, true);
    forms->panel = panel->gameObject();
    PadButtons& pad = PadButtons::On(*panel->gameObject());
    pad.primary = {forms->primary};
    pad.secondary = {forms->secondary};
    return forms;
}

}  // namespace flipline
