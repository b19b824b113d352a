// The reward popup's object tree (MakeRewardPopup, declared in ui_popup_reward.h) on the
// 1920 x 1080 reference canvas: a card with the offer's title, the item on its lit stage with
// turning rays and a burst of sparkles, its name and message, and the two buttons.
#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/ads/rewarded_button.h"
#include "game/ui/pad_buttons.h"
#include "game/ui/ui_burst.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_popup_reward.h"

namespace flipline {

using namespace ui_kit;

UIPopupReward* MakeRewardPopup(engine::Transform* canvasRoot) {
    engine::RectTransform* panel = Fill("Reward", canvasRoot);
    engine::GameObject* go = panel->gameObject();
    go->SetActive(false);
    auto* popup = go->AddComponent<UIPopupReward>();
    popup->animationIn = PopupAnim::FadeIn;
    popup->animationOut = PopupAnim::FadeOut;
    popup->positionStart = popup->positionOut = MoveDirection::ParentPosition;
    popup->timeAnimationIn = 0.25f;
    popup->timeAnimationOut = 0.2f;
    // The dimmed screen catches every touch behind the card.
    AddImage(Fill("Dim", panel), "", engine::Color(0, 0, 0, 0.7f));

    engine::RectTransform* card = Box("Card", panel, {0, -30}, {1120, 940});
    AddImage(card, "panel_dark");
    popup->card = card;
    popup->cardHome = card->anchoredPosition();
    engine::RectTransform* header =
        Node("Header", card, {0.5f, 1}, {0.5f, 1}, {0, 50}, {640, 140}, {0.5f, 1});
    AddImage(header, "panel_header");
    popup->title = AddText(Fill("Title", header, {30, 10}), "", kTitleSize,
                           engine::TextAnchor::MiddleCenter, true, palette::kGold);

    // The stage: the item stands in a spotlight, rays turning behind it, clipped to the stage.
    engine::RectTransform* stage =
        Node("Stage", card, {0.5f, 1}, {0.5f, 1}, {0, -100}, {1000, 470}, {0.5f, 1});
    popup->bgImage = AddImage(stage, "reward_bg_bike", engine::Color::white(), false);
    popup->bgImage->setRaycastTarget(false);
    stage->gameObject()->AddComponent<engine::RectMask2D>();
    engine::RectTransform* rays = Box("Rays", stage, {0, 20}, {1000, 1000});
    AddImage(rays, "fx_rays", engine::Color(1, 1, 1, 0.28f), false)->setRaycastTarget(false);
    popup->rays = rays;
    engine::Image* thumb =
        AddImage(Box("Thumb", stage, {0, 10}, {660, 400}), "", engine::Color::white(), false);
    thumb->setPreserveAspect(true);
    thumb->setRaycastTarget(false);
    popup->iconThumb = thumb;
    popup->burst = MakeBurst(stage, "Burst", 12, 420, palette::kGold);

    popup->itemName = AddText(Node("Name", card, {0.5f, 1}, {0.5f, 1}, {0, -625}, {1000, 76}), "",
                              kHeadingSize, engine::TextAnchor::MiddleCenter, true, palette::kGold);
    popup->description =
        AddText(Node("Description", card, {0.5f, 1}, {0.5f, 1}, {0, -698}, {1000, 60}), "",
                kBodySize, engine::TextAnchor::MiddleCenter, false, palette::kText);

    engine::Button* ok = AddButton(card, "Primary", "", "button_green", {240, -375}, {440, 140});
    popup->okBtn = ok;
    popup->mainBtnText =
        AddText(Fill("Label", static_cast<engine::RectTransform*>(ok->transform()), {20, 10}), "",
                kHeadingSize, engine::TextAnchor::MiddleCenter, true);
    popup->okAd = ok->gameObject()->AddComponent<RewardedButton>();
    engine::RectTransform* video =
        Node("Video", static_cast<engine::RectTransform*>(ok->transform()), {1, 1}, {1, 1}, {-6, 6},
             {92, 92}, {0.5f, 0.5f});
    AddImage(video, "badge_circle")->setRaycastTarget(false);
    AddImage(Box("Icon", video, {}, {56, 56}), "icon_video")->setRaycastTarget(false);
    popup->adIcon = video->gameObject();

    engine::Button* cancel =
        AddButton(card, "Secondary", "", "button_grey", {-240, -375}, {400, 140});
    popup->cancelBtn = cancel;
    popup->cancelBtnText =
        AddText(Fill("Label", static_cast<engine::RectTransform*>(cancel->transform()), {20, 10}),
                "", kBodySize, engine::TextAnchor::MiddleCenter, true);

    PadButtons& pad = PadButtons::On(*go);
    pad.primary = {ok};
    pad.secondary = {cancel};
    // Woken now so the game can reach it; it stays hidden until the first offer.
    go->SetActive(true);
    go->SetActive(false);
    return popup;
}

}  // namespace flipline
