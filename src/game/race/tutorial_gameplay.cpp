/*
 * Teaches the riding controls during a race, one overlay step at a time. Entering a zone whose
 * step is not yet done raises a dim layer with a text, a lifeless copy of the real button and a
 * hand on top. A tap on the hand, or a fresh press of the matching key or pad control, records the
 * step, shows the real button and closes the overlay. Each frame also checks for a new race, which
 * hides buttons not learnt yet, and for the race's end, which puts an open step away unrecorded.
 */
#include "game/race/tutorial_gameplay.h"

#include <vector>

#include "engine/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "game/data/data_manager.h"
#include "game/race/level_controller.h"
#include "game/race/tutorial_trigger.h"
#include "game/race/ui_control.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_kit.h"

namespace flipline {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;

namespace {

void SetShown(const engine::Ref<RectTransform>& rt, bool shown) {
    if (RectTransform* r = rt.get()) r->gameObject()->SetActive(shown);
}

void SetAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    Color c = image->color();
    c.a = alpha;
    image->setColor(c);
}

// The look of one UI element (its rectangle, picture, text and button), made under `parent`.
// Behaviours are left behind: the copy only shows the element.
GameObject* CopyLook(const RectTransform& source, engine::Transform* parent) {
    GameObject* copy = GameObject::CreateWith<RectTransform>(source.gameObject()->name(), parent);
    // Hidden parts of the source stay hidden in the copy; SpawnFakeObject switches on the topmost
    // one alone.
    copy->SetActive(source.gameObject()->activeSelf());
    auto* rt = static_cast<RectTransform*>(copy->transform());
    rt->SetAnchors(source.anchorMin(), source.anchorMax());
    rt->setPivot(source.pivot());
    rt->setSizeDelta(source.sizeDelta());
    rt->setAnchoredPosition(source.anchoredPosition());
    rt->setLocalRotation(source.localRotation());
    rt->setLocalScale(source.localScale());
    if (auto* image = source.GetComponent<engine::Image>()) {
        auto* to = copy->AddComponent<engine::Image>();
        to->setSprite(image->sprite());
        to->setType(image->type());
        to->setPreserveAspect(image->preserveAspect());
        to->setColor(image->color());
        // The copy must not catch a tap meant for the hand.
        to->setRaycastTarget(false);
    }
    if (auto* text = source.GetComponent<engine::Text>()) {
        auto* to = copy->AddComponent<engine::Text>();
        to->setFont(text->font());
        to->setFontSize(text->fontSize());
        to->setFontStyle(text->fontStyle());
        to->setAlignment(text->alignment());
        to->setColor(text->color());
        // A text that LocalizedText is in charge of is copied by key and arguments, any other by
        // its present words.
        if (auto* words = source.GetComponent<LocalizedText>(); words && words->InCharge())
            Localize(to, words->key(), words->args());
        else
            to->setText(text->text());
        to->setRaycastTarget(false);
    }
    if (source.GetComponent<engine::Button>()) copy->AddComponent<engine::Button>();
    for (engine::Transform* child : source.children())
        if (auto* c = dynamic_cast<RectTransform*>(child)) CopyLook(*c, rt);
    return copy;
}

}  // namespace

// ---- life cycle ----------------------------------------------------------------------------

void TutorialGameplay::Start() {
    // Only the hand's own handler ends a step.
    if (engine::Button* hand = handFocus.get())
        hand->onClick.SetListener([this] { OnHandClick(); });
}

// The listener is added with this object as its owner, which is how OnDisable finds it again. A
// race already running is prepared here, without waiting for the first Update.
void TutorialGameplay::OnEnable() {
    TutorialZoneEntered().Add([this](TutorialID id) { OnZoneEntered(id); }, this);
    CheckNewRace();
}

void TutorialGameplay::OnDisable() {
    TutorialZoneEntered().RemoveOwner(this);
}

void TutorialGameplay::Update() {
    CheckNewRace();
    // The result or lose screen comes over a finished race: a step still up is put away, not
    // done, so it comes again in a later race.
    if (isShowing() && RaceOver()) HideContent();
    // Keys and the pad: pressing the step's control (after the step came up) is the tap.
    std::optional<RaceControl> control = ControlFor(currentTut);
    bool held = control && (KeysHold(*control) || PadHolds(*control));
    // Only the change from released to held counts: held over three frames as false, true, true
    // gives a press in the second frame alone.
    bool pressed = held && !stepControlHeld_;
    stepControlHeld_ = held;
    if (pressed && isShowing() && handFocus && handFocus->gameObject()->activeSelf()) OnHandClick();
}

// Steps without a control of their own give nullopt, and Update then sees no press for them.
std::optional<RaceControl> TutorialGameplay::ControlFor(TutorialID id) {
    switch (id) {
        case TutorialID::Gas:
            return RaceControl::Gas;
        case TutorialID::Brake:
            return RaceControl::Brake;
        case TutorialID::FlipLeft:
            return RaceControl::LeanBack;
        case TutorialID::FlipRight:
            return RaceControl::LeanForward;
        default:
            return std::nullopt;
    }
}

void TutorialGameplay::CheckNewRace() {
    LevelController* race = LevelController::Instance();
    if (race == preparedFor_.get()) return;
    // Remembered even when there is no race, so the next one counts as new.
    preparedFor_ = race;
    if (race) OnStartGame();
}

DataManager* TutorialGameplay::Data() {
    // Looked up again on each call for as long as no manager has been found.
    if (!dataManager) dataManager = DataManager::Instance();
    return dataManager;
}

bool TutorialGameplay::RaceOver() {
    LevelController* race = LevelController::Instance();
    return race && race->isEndGame;
}

void TutorialGameplay::OnZoneEntered(TutorialID id) {
    DataManager* dm = Data();
    // Without a player record there is nothing to keep a step in, so nothing is taught; nor
    // once the race is over.
    if (!dm || !LevelController::Instance() || RaceOver() || dm->GetTutorialStatus(id)) return;
    // Coming back into the zone of the step on show must not restart it; a different step takes
    // its place.
    if (isShowing() && currentTut == id) return;
    ShowTutorial(id);
}

// ---- steps ---------------------------------------------------------------------------------

void TutorialGameplay::OnStartGame() {
    DataManager* dm = Data();
    // Without a player record every button is there.
    bool learnt = !dm || dm->gameData().playerLevel > 1;
    // When dm is null, learnt is already true, so dm is not reached in these calls. At player
    // level 1 with only Brake done, the brake button shows and both lean buttons are hidden.
    SetShown(brakeBtn, learnt || dm->GetTutorialStatus(TutorialID::Brake));
    SetShown(leftBtn, learnt || dm->GetTutorialStatus(TutorialID::FlipLeft));
    SetShown(rightBtn, learnt || dm->GetTutorialStatus(TutorialID::FlipRight));
    HideContent();
}

const char* TutorialGameplay::InstructionFor(TutorialID id) {
    switch (id) {
        case TutorialID::Gas:
            return "Hold to Race";
        case TutorialID::Brake:
            return "Hold to Brake!";
        case TutorialID::FlipRight:
        case TutorialID::FlipLeft:
            return "Hold to Spin";
        default:
            return "";
    }
}

RectTransform* TutorialGameplay::ButtonFor(TutorialID id) const {
    switch (id) {
        case TutorialID::Gas:
            return gasBtn.get();
        case TutorialID::Brake:
            return brakeBtn.get();
        case TutorialID::FlipRight:
            return rightBtn.get();
        case TutorialID::FlipLeft:
            return leftBtn.get();
        default:
            return nullptr;
    }
}

void TutorialGameplay::ShowTutorial(TutorialID id) {
    canPressBtn = true;
    currentTut = id;
    // A control already held when the step comes up must be pressed again.
    std::optional<RaceControl> control = ControlFor(id);
    stepControlHeld_ = control && (KeysHold(*control) || PadHolds(*control));
    bool taught = *InstructionFor(id) != '\0';
    engine::Button* hand = handFocus.get();
    RectTransform* button = ButtonFor(id);
    // This step may replace one still on show, so the hand starts hidden and returns only if there
    // is a button to point at.
    if (hand) hand->gameObject()->SetActive(false);
    if (taught && hand && button) {
        engine::Transform* handRt = hand->transform();
        handRt->setPosition(button->position());
        SpawnFakeObject(button);
        hand->gameObject()->SetActive(true);
        // A gentle press in place, on unscaled time like the screens.
        engine::DOTween::Kill(handRt);
        // An earlier pulse may have been stopped halfway, so the scale goes back to 1 first. The
        // tween then swings between 1 and 0.86, 0.45 s each way, until it is killed.
        handRt->setLocalScale(engine::Vector3::one());
        engine::DOScale(handRt, 0.86f, 0.45f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine)
            .SetUpdate(true);
    }
    if (engine::Text* text = description.get()) {
        Localize(text, InstructionFor(id));
        text->gameObject()->SetActive(taught);
    }
    SetAlpha(backGround.get(), kDimAlpha);
    if (GameObject* overlay = content.get()) overlay->SetActive(true);
}

void TutorialGameplay::OnHandClick() {
    // The first tap clears the flag and ShowTutorial sets it again, so a double tap, or a tap and
    // a key press together, ends a step once.
    if (!canPressBtn) return;
    canPressBtn = false;
    OnClick();
}

void TutorialGameplay::OnClick() {
    DataManager* dm = Data();
    if (engine::Button* hand = handFocus.get()) {
        // The pulse loops without end and would overwrite the scale set next, so it is killed
        // first.
        engine::DOTween::Kill(hand->transform());
        hand->transform()->setLocalScale(engine::Vector3::one());
        hand->gameObject()->SetActive(false);
    }
    if (engine::Text* text = description.get()) text->gameObject()->SetActive(false);
    // From here on OnZoneEntered passes over this step, and OnStartGame shows its button in later
    // races.
    if (dm) dm->SetTutorialDone(currentTut);
    // Gas needs no case, as OnStartGame does not hide its button.
    switch (currentTut) {
        case TutorialID::Brake:
            SetShown(brakeBtn, true);
            break;
        case TutorialID::FlipLeft:
            SetShown(leftBtn, true);
            break;
        case TutorialID::FlipRight:
            SetShown(rightBtn, true);
            break;
        default:
            break;
    }
    if (UIControl* screen = controlUI.get()) screen->OnTutorialDone(currentTut);
    HideContent();
}

// Records nothing itself, so it serves both to put a step away undone and to close one that
// OnClick has just saved.
void TutorialGameplay::HideContent() {
    ClearFakeObject();
    SetAlpha(backGround.get(), 0.0f);
    if (GameObject* overlay = content.get()) overlay->SetActive(false);
}

bool TutorialGameplay::isShowing() const {
    GameObject* overlay = content.get();
    return overlay && overlay->activeSelf();
}

void TutorialGameplay::SpawnFakeObject(RectTransform* original) {
    RectTransform* layer = fakeTransform.get();
    if (!original || !layer) return;
    GameObject* copy = CopyLook(*original, layer);
    // The anchored position copied by CopyLook is relative to another parent here, so the world
    // position is set to lay the copy exactly over the real button.
    copy->transform()->setPosition(original->position());
    fakeObject = copy;
    std::vector<engine::Button*> buttons = copy->GetComponentsInChildren<engine::Button>(true);
    for (engine::Button* b : buttons) {
        b->setInteractable(false);
        b->setEnabled(false);
    }
    // The real button may still be hidden, as the brake is before its step is done, and CopyLook
    // has carried that over; the copy has to show all the same.
    copy->SetActive(true);
}

void TutorialGameplay::ClearFakeObject() {
    GameObject* copy = fakeObject.get();
    // The loop below skips this copy, so it is not destroyed twice.
    if (copy) engine::Object::Destroy(copy);
    fakeObject.reset();
    // Copies of steps that were replaced before they ended are still here too.
    if (RectTransform* layer = fakeTransform.get())
        for (engine::Transform* child : layer->children())
            if (child->gameObject() != copy) engine::Object::Destroy(child->gameObject());
}

// ---- the overlay ---------------------------------------------------------------------------

TutorialGameplay* MakeTutorialGameplay(engine::Transform* racePanel, UIControl* screen,
                                       RectTransform* gas, RectTransform* brake,
                                       RectTransform* left, RectTransform* right) {
    using namespace ui_kit;
    RectTransform* holder = Fill("Tutorial", racePanel);
    // Kept inactive while the fields are filled in: OnEnable may prepare a race at once, and that
    // needs the buttons in place.
    holder->gameObject()->SetActive(false);
    auto* tutorial = holder->gameObject()->AddComponent<TutorialGameplay>();
    tutorial->controlUI = screen;
    tutorial->gasBtn = gas;
    tutorial->brakeBtn = brake;
    tutorial->leftBtn = left;
    tutorial->rightBtn = right;

    // The children are made from back to front: dim layer, button copy, text, then the hand, which
    // has to lie on top to take the tap.
    RectTransform* content = Fill("Content", holder);
    tutorial->content = content->gameObject();
    // The dim layer also keeps taps off the real buttons while a step is shown.
    tutorial->backGround = AddImage(Fill("Dim", content), "", Color(0.02f, 0.03f, 0.06f, 0.0f));
    tutorial->fakeTransform = Fill("Fake", content);

    engine::Text* line = AddText(Box("Description", content, {0, 150}, {1400, 130}), "", kTitleSize,
                                 engine::TextAnchor::MiddleCenter, true, palette::kGold);
    tutorial->description = line;

    // The fingertip is the hand's pivot, so placing the hand puts the tip on the button.
    RectTransform* hand =
        Node("Hand", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {176, 176}, {0.42f, 0.94f});
    AddImage(hand, "icon_hand");
    tutorial->handFocus = hand->gameObject()->AddComponent<engine::Button>();
    hand->gameObject()->SetActive(false);

    // Switched off before the holder comes on, so isShowing() is false until ShowTutorial raises
    // the first step.
    content->gameObject()->SetActive(false);
    holder->gameObject()->SetActive(true);
    return tutorial;
}

}  // namespace flipline
