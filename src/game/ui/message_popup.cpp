/*
 * Assembles a two-button card over a dimmed screen and lets its owner fill in the texts and
 * handlers. BuildMessagePopup creates the parts and stores them in the popup's fields, which
 * SetTexts, OnPrimary and OnSecondary then use, so it has to run before them.
 */
#include "game/ui/message_popup.h"
#include "game/ui/pad_buttons.h"

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_kit.h"

namespace flipline {

using namespace ui_kit;

void MessagePopup::SetTexts(const std::string& titleText, const std::string& bodyText,
                            const std::string& primaryText, const std::string& secondaryText) {
    Localize(title, titleText);
    Localize(body, bodyText);
    Localize(primaryLabel, primaryText);
    Localize(secondaryLabel, secondaryText);
    // Hiding the button also keeps the pad's B off it, since ReachableButton passes over inactive
    // buttons. The primary one keeps its place at the right.
    if (secondary) secondary->gameObject()->SetActive(!secondaryText.empty());
}

void MessagePopup::OnPrimary(std::function<void()> fn) {
    if (primary) primary->onClick.SetListener(std::move(fn));
}

void MessagePopup::OnSecondary(std::function<void()> fn) {
    if (secondary) secondary->onClick.SetListener(std::move(fn));
}

MessagePopup* BuildMessagePopup(engine::Transform* canvasRoot, const std::string& name,
                                MessagePopup* popup) {
    // The popup's object must have been created with a RectTransform, as MakeMessagePopup does;
    // the cast is not checked.
    engine::RectTransform* card = static_cast<engine::RectTransform*>(popup->transform());
    card->SetParent(canvasRoot, false);
    card->StretchToParent();
    popup->gameObject()->setName(name);
    popup->animationIn = PopupAnim::FadeIn;
    popup->animationOut = PopupAnim::FadeOut;
    popup->positionStart = popup->positionOut = MoveDirection::ParentPosition;
    popup->timeAnimationIn = 0.25f;
    popup->timeAnimationOut = 0.2f;
    // The dimmed screen catches every touch behind the card.
    Fill("Dim", card)
        ->gameObject()
        ->AddComponent<engine::Image>()
        ->setColor(engine::Color(0, 0, 0, 0.6f));
    engine::RectTransform* panel = Box("Card", card, {0, 0}, {1000, 620});
    AddImage(panel, "panel_dark");
    popup->title =
        AddText(Node("Title", panel, {0, 1}, {1, 1}, {0, -40}, {-80, 110}, {0.5f, 1}), "",
                kHeadingSize, engine::TextAnchor::MiddleCenter, true, palette::kGold);
    popup->body = AddText(Node("Body", panel, {0, 0}, {1, 1}, {0, 40}, {-120, -300}), "", kBodySize,
                          engine::TextAnchor::MiddleCenter);
    // Centres at 200 and -200 with a width of 360 give spans of 20 to 380 and -380 to -20, a gap
    // of 40.
    popup->primary = AddButton(panel, "Primary", "OK", "button_green", {200, -215}, {360, 130});
    popup->secondary =
        AddButton(panel, "Secondary", "LATER", "button_grey", {-200, -215}, {360, 130});
    PadButtons& pad = PadButtons::On(*popup->gameObject());
    pad.primary = {popup->primary};
    pad.secondary = {popup->secondary};
    // The popup is still inactive when MakeMessagePopup builds it, so the search has to include
    // inactive objects.
    popup->primaryLabel = popup->primary->GetComponentInChildren<engine::Text>(true);
    popup->secondaryLabel = popup->secondary->GetComponentInChildren<engine::Text>(true);
    return popup;
}

}  // namespace flipline
