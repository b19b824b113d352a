/*
 * Runs the age prompt and builds its object tree. OnEnable starts a fresh countdown, Update
 * advances it and hides the prompt when it runs out, and the arrows feed SetAge, which reveals
 * DONE and stops or restarts the clock. Two flags steer this: isSelected says an age was touched,
 * and closing_ that the fade-out has begun. MakeAgePrompt wires the widgets while the panel is
 * inactive, so the component wakes with its references filled.
 */
#include "game/ui/age_prompt.h"

#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/ui.h"
#include "game/ads/ad_native_panel.h"
#include "game/ads/ads_controller.h"
#include "game/data/data_manager.h"
#include "game/ui/localized_text.h"
#include "game/ui/pad_buttons.h"
#include "game/ui/ui_kit.h"

namespace flipline {

using namespace ui_kit;
using engine::RectTransform;
using engine::TextAnchor;

void PupAge::Awake() {
    PopupBase::Awake();
    // Taken over here and not in OnEnable, which resets the clock and the choice but leaves the
    // age as it was.
    currentAge = defaultAge;
    ShowAge();
}

void PupAge::OnEnable() {
    currentTime = 0.0f;
    isSelected = false;
    closing_ = false;
    if (btnDone) btnDone->SetActive(false);
    ShowCountdown(true);
    if (AdsController* ads = AdsController::Instance()) ads->SetNativeOpen(nativeAds.get());
}

void PupAge::Update() {
    if (currentTime > TimeAutoClose) {
        // Once: the prompt fades out over several frames.
        if (!closing_) {
            closing_ = true;
            Hide();
        }
        return;
    }
    // Whole seconds, rounded down: 3.2 s into a 15 s countdown shows 11, and the last second shows
    // 0. The max keeps the figure from going below zero.
    int left = int(std::floor(std::max(0.0f, TimeAutoClose - currentTime)));
    Localize(txtAutoClose.get(), "Auto close and show later in {0}s", {std::to_string(left)});
    // The first change of age freezes the clock, unless ForceAutoClose keeps it running.
    if (!isSelected || ForceAutoClose) currentTime += engine::Time::deltaTime();
}

void PupAge::ShowCountdown(bool shown) {
    engine::Text* t = txtAutoClose.get();
    if (!t) return;
    // The line's parent holds it and its clock.
    engine::Transform* holder = t->transform()->parent();
    (holder ? holder->gameObject() : t->gameObject())->SetActive(shown);
}

void PupAge::SetAge(int offset) {
    if (!isSelected && btnDone) btnDone->SetActive(true);
    isSelected = true;
    // A forced countdown starts over with each press, so the prompt closes only after a full
    // TimeAutoClose without one. Otherwise the clock stands still from now on and its line goes
    // away.
    if (ForceAutoClose)
        currentTime = 0.0f;
    else
        ShowCountdown(false);
    currentAge += offset;
    // The age may go one step past either limit: at 12 the text is "<13" and the down arrow is
    // off, at 36 it is ">35" and the up arrow is off. The arrows hold this range; the sum above is
    // not clamped.
    if (engine::Button* b = btnPre.get()) b->setInteractable(currentAge >= minAge);
    if (engine::Button* b = btnNext.get()) b->setInteractable(currentAge <= maxAge);
    ShowAge();
}

void PupAge::ShowAge() {
    engine::Text* t = txtAge.get();
    if (!t) return;
    if (currentAge < minAge)
        Localize(t, "<{0}", {std::to_string(minAge)});
    else if (currentAge > maxAge)
        Localize(t, ">{0}", {std::to_string(maxAge)});
    else
        ShowVerbatim(t, std::to_string(currentAge));
}

void PupAge::OnChooseAge() {
    // Kept at once: a kill after the answer must not bring the prompt back.
    if (DataManager* dm = DataManager::Instance()) {
        dm->gameData().chooseAge = true;
        dm->Save();
    }
    // Keeps Update from calling Hide a second time if a forced countdown runs out during the fade.
    closing_ = true;
    Hide();
}

// ---- the prompt ----------------------------------------------------------------------------

namespace {

constexpr float kCardWidth = 1000, kCardHeight = 760;
constexpr float kSlotWidth = 620;

engine::Button* Arrow(RectTransform* parent, const char* name, const char* icon, float x) {
    RectTransform* rt = Box(name, parent, {x, 0}, {150, 150});
    AddImage(rt, "button_round", engine::Color::white(), false);  // a round face, drawn whole
    auto* b = rt->gameObject()->AddComponent<engine::Button>();
    // The glyph lies over the round face; without its own raycast it leaves the tap to the button
    // below.
    AddImage(Box("Icon", rt, {0, 0}, {84, 84}), icon)->setRaycastTarget(false);
    return b;
}

}  // namespace

PupAge* MakeAgePrompt(engine::Transform* canvasRoot) {
    RectTransform* panel = Fill("Age", canvasRoot);
    // Inactive before the component is added, so that Awake and OnEnable wait for the fields set
    // below.
    panel->gameObject()->SetActive(false);
    auto* prompt = panel->gameObject()->AddComponent<PupAge>();
    FadeInPlace(*prompt);
    AddImage(Fill("Dim", panel), "", engine::Color(0, 0, 0, 0.6f));  // catches taps behind

    // Centres card and advertisement as a pair: the card's middle is at -330 and it spans -830 to
    // 170; the slot's middle is at 520 and it spans 210 to 830, which leaves a gap of 40.
    const float cardX = -(kSlotWidth + 40) / 2;
    RectTransform* card = Box("Card", panel, {cardX, 0}, {kCardWidth, kCardHeight});
    AddImage(card, "panel_dark");
    AddText(Node("Title", card, {0, 1}, {1, 1}, {0, -40}, {-80, 110}, {0.5f, 1}),
            "HOW OLD ARE YOU?", kHeadingSize, TextAnchor::MiddleCenter, true, palette::kGold);

    RectTransform* picker = Box("Picker", card, {0, 60}, {760, 220});
    RectTransform* shown = Box("Value", picker, {0, 0}, {330, 200});
    AddImage(shown, "chip_dark");
    prompt->txtAge =
        AddText(Fill("Number", shown, {10, 10}), "", 120, TextAnchor::MiddleCenter, true);
    prompt->btnPre = Arrow(picker, "Down", "icon_back", -290);
    prompt->btnNext = Arrow(picker, "Up", "icon_next", 290);
    // The raw pointer is good for as long as the arrows are, since they sit under the prompt's own
    // panel.
    prompt->btnPre->onClick.AddListener([prompt] { prompt->SetAge(-1); });
    prompt->btnNext->onClick.AddListener([prompt] { prompt->SetAge(1); });

    RectTransform* countdown =
        Node("AutoClose", card, {0, 0}, {1, 0}, {0, 190}, {-80, 48}, {0.5f, 0});
    prompt->txtAutoClose = AddText(Fill("Text", countdown), "", kCaptionSize,
                                   TextAnchor::MiddleCenter, false, palette::kMuted);
    engine::Button* done =
        AddButton(card, "Primary", "DONE", "button_green", {0, -kCardHeight / 2 + 100}, {420, 130});
    done->onClick.AddListener([prompt] { prompt->OnChooseAge(); });
    prompt->btnDone = done->gameObject();

    prompt->nativeAds = MakeNativePromptSlot(
        panel, "NativeAd", cardX + (kCardWidth + kSlotWidth) / 2 + 40, 0, kSlotWidth, kCardHeight);
    // A on a pad confirms, or first raises the age; B leaves it alone.
    PadButtons::On(*panel->gameObject()).primary = {done, prompt->btnNext};
    // Switching on and off once runs Awake with the widgets in place and leaves the prompt hidden.
    panel->gameObject()->SetActive(true);
    panel->gameObject()->SetActive(false);
    return prompt;
}

}  // namespace flipline
