/*
 * Builds the rating prompt, answers its buttons and runs the review as a coroutine. RATE starts
 * RequestReview, reports the press to the DataManager, hides the prompt and lets the GameManager
 * go on; LATER and the close button only do the last two. The coroutine makes two requests in turn
 * and waits for each answer in a shared struct, which the service's callbacks fill through the
 * main dispatcher. If either step fails, the callback from OnClickRate opens the store page.
 */
#include "game/ui/rate_prompt.h"

#include <memory>
#include <optional>

#include "engine/application.h"
#include "engine/dispatcher.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/ui/ui.h"
#include "game/core/game_manager.h"
#include "game/data/data_manager.h"
#include "game/ui/localized_text.h"
#include "game/ui/pad_buttons.h"
#include "game/ui/ui_kit.h"
#include "services/review_service.h"

namespace flipline {

using namespace ui_kit;

// The button references must be set before this runs, since a null one is skipped and stays
// without its listener. The body text is left empty for OnEnable to write.
void UIPopupRate::Awake() {
    MessagePopup::Awake();
    SetTexts("ENJOYING FLIPLINE?", "", "RATE", "LATER");
    if (engine::Button* b = rateBtn.get()) b->onClick.SetListener([this] { OnClickRate(); });
    if (engine::Button* b = ignoreBtn.get()) b->onClick.SetListener([this] { OnClickIgnore(); });
    if (engine::Button* b = closeBtn.get()) b->onClick.SetListener([this] { OnClickIgnore(); });
}

void UIPopupRate::OnEnable() {
    // What RATE gives, when the game gives something for it.
    DataManager* dm = DataManager::Instance();
    // Read on each enable, so the text follows the current config: 500 gives "get 500 gold!",
    // while 0 or no DataManager gives the plain line.
    int bonus = dm ? int(dm->gameConfig().BonusRate) : 0;
    if (bonus > 0)
        Localize(body, "Rate the game and get {0} gold!", {std::to_string(bonus)});
    else
        Localize(body, "Your rating helps other riders find the game.");
}

std::string UIPopupRate::StorePage(const std::string& bundle) {
    return "https://play.google.com/store/apps/details?id=" + bundle;
}

void UIPopupRate::OnClickRate() {
    // Copied so that onDone touches no member of the popup when the answer comes later.
    std::string bundle = bundle_android;
    auto onDone = [bundle](bool success) {
        if (!success) engine::Application::OpenURL(StorePage(bundle));
    };
    // The prompt hides at once; the review goes on without it.
    GameManager* gm = GameManager::Instance();
    // Hide ends by deactivating this popup, so it hosts the coroutine only when there is no active
    // GameManager.
    engine::Behaviour* host = gm && gm->isActiveAndEnabled()
                                  ? static_cast<engine::Behaviour*>(gm)
                                  : static_cast<engine::Behaviour*>(this);
    host->StartCoroutine(RequestReview(onDone));
    // Called on the press itself, whatever the review comes to.
    if (DataManager* dm = DataManager::Instance()) dm->OnRateApp();
    Hide();
    if (gm) gm->AfterRate();
}

void UIPopupRate::OnClickIgnore() {
    Hide();
    if (GameManager* gm = GameManager::Instance()) gm->AfterRate();
}

namespace {

// What the review service answered, handed to the main thread.
struct ReviewAnswers {
    // Empty until the answer arrives, so has_value() doubles as the signal the coroutine waits
    // for.
    std::optional<services::ReviewRequest> request;
    std::optional<services::ReviewLaunch> launch;
};

}  // namespace

// onDone is taken by value because a coroutine keeps its own copy of such a parameter across
// suspensions; a reference could dangle.
engine::Routine UIPopupRate::RequestReview(std::function<void(bool)> onDone) {
    services::ReviewService& review = services::ReviewService::Get();
    // Shared by the coroutine, the callbacks and the queued tasks, so a late answer still has a
    // place to land if the coroutine is gone.
    auto answers = std::make_shared<ReviewAnswers>();
    engine::DispatchQueue* main = &engine::Runtime::Current().dispatcher();
    review.RequestReviewFlow([main, answers](const services::ReviewRequest& r) {
        // The answer is copied into the task, as the reference need not outlive the callback.
        // Writing it from the queue keeps the struct on one thread.
        main->Push([answers, r] { answers->request = r; });
    });
    auto requested = [answers] { return answers->request.has_value(); };
    co_await engine::WaitUntil(requested);
    const services::ReviewRequest request = *answers->request;
    // The info is dereferenced for the launch below, so an answer without it counts as a failure
    // even when no error is set.
    if (request.error != services::ReviewErrorCode::NoError || !request.info) {
        engine::Debug::LogError("Handle error when loading review prompt");
        if (onDone) onDone(false);
        co_return;
    }
    review.LaunchReviewFlow(*request.info, [main, answers](const services::ReviewLaunch& l) {
        main->Push([answers, l] { answers->launch = l; });
    });
    auto launched = [answers] { return answers->launch.has_value(); };
    co_await engine::WaitUntil(launched);
    const services::ReviewLaunch launch = *answers->launch;
    engine::Debug::Log(std::string("LaunchReviewFlow: ") + (launch.success ? "True" : "False") +
                       ", done: " + (launch.isDone ? "True" : "False") +
                       ", error: " + services::ReviewErrorName(request.error));
    // A failed launch reports false just as a failed request does, so it leads to the store page
    // too.
    if (onDone) onDone(launch.success);
}

UIPopupRate* MakeRatePrompt(engine::Transform* canvasRoot) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Rate", canvasRoot);
    go->SetActive(false);
    auto* rate = go->AddComponent<UIPopupRate>();
    BuildMessagePopup(canvasRoot, "Rate", rate);
    rate->rateBtn = rate->primary;
    rate->ignoreBtn = rate->secondary;
    // Parent of the stars and the close button. The stars' x offsets are -184, -92, 0, 92 and 184,
    // which centres the row and leaves 16 units between stars 76 wide.
    auto* card = static_cast<engine::RectTransform*>(go->transform()->Find("Card"));
    // Five gold stars over the question.
    for (int i = 0; i < 5; ++i)
        AddImage(Box("Star" + std::to_string(i + 1), card, {float(i - 2) * 92.0f, 96}, {76, 76}),
                 "icon_star", palette::kGold)
            ->setRaycastTarget(false);
    if (auto* bodyRt = static_cast<engine::RectTransform*>(rate->body->transform()))
        bodyRt->setAnchoredPosition({0, -40});
    engine::Button* close = AddButton(card, "Close", "", "button_red", {0, 0}, {96, 96});
    auto* closeRt = static_cast<engine::RectTransform*>(close->transform());
    // With anchors and pivot all at the top right, the offset of -14 puts the button's corner 14
    // units inside the card's corner on both axes.
    closeRt->SetAnchors({1, 1}, {1, 1});
    closeRt->setAnchoredPosition({-14, -14});
    closeRt->setPivot({1, 1});
    AddImage(Box("Icon", closeRt, {0, 0}, {52, 52}), "icon_close")->setRaycastTarget(false);
    rate->closeBtn = close;
    PadButtons::On(*go).secondary = {rate->secondary, close};
    // Wakes the popup only now that the three button references are in place for Awake.
    go->SetActive(true);
    go->SetActive(false);
    return rate;
}

}  // namespace flipline
