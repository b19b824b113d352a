// The spin popup's object tree (MakeSpinPopup, declared in ui_popup_spin.h) on the 1920 x 1080
// reference canvas: the wheel on the left with its rim, hub and pointer, the title, the
// winnings and the spin button on the right, and the prize card that pops over the wheel.
#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/ads/rewarded_button.h"
#include "game/ui/pad_buttons.h"
#include "game/ui/panel_builders.h"
#include "game/ui/ui_burst.h"
#include "game/ui/ui_currency.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_popup_spin.h"

namespace flipline {

using engine::Vector2;
using namespace ui_kit;

namespace {

constexpr const char* kTitle = "LUCKY SPIN";
constexpr const char* kWinnings = "YOUR WINNINGS";
constexpr const char* kWon = "YOU WON!";

constexpr Vector2 kWheelAt{-330, -30};
constexpr float kRim = 860.0f;
constexpr float kFace = 740.0f;
constexpr float kColumn = 560.0f;

engine::RectTransform* MakeSector(engine::Transform* parent) {
    engine::RectTransform* sector = Box("Sector", parent, {}, {0, 0});
    engine::Image* icon =
        AddImage(Box("Icon", sector, {0, 212}, {118, 118}), "", engine::Color::white(), false);
    icon->setPreserveAspect(true);
    icon->setRaycastTarget(false);
    AddText(Box("Label", sector, {0, 306}, {190, 60}), "", 44, engine::TextAnchor::MiddleCenter,
            true);
    return sector;
}

void MakeWheel(UIPopupSpin* spin, engine::Transform* panel) {
    engine::RectTransform* wheel = Box("Wheel", panel, kWheelAt, {kRim, kRim});
    engine::RectTransform* glow = Box("Glow", wheel, {}, {kRim * 1.45f, kRim * 1.45f});
    AddImage(glow, "fx_rays", palette::kGold.WithAlpha(0.22f), false)->setRaycastTarget(false);
    spin->glow = glow;
    engine::RectTransform* circle = Box("Circle", wheel, {}, {kFace, kFace});
    spin->Circle = circle;
    spin->faceContent = Fill("Faces", circle);
    spin->GachaContent = Fill("Content", circle);
    spin->GachaItem = MakeSector;
    AddImage(Box("Rim", wheel, {}, {kRim, kRim}), "spin_rim", engine::Color::white(), false)
        ->setRaycastTarget(false);
    AddImage(Box("Hub", wheel, {}, {170, 170}), "spin_hub", engine::Color::white(), false)
        ->setRaycastTarget(false);
    // Pivoted at its round head, over the top of the rim: a tick swings its point.
    engine::RectTransform* arrow = Node("Arrow", wheel, {0.5f, 0.5f}, {0.5f, 0.5f},
                                        {0, kRim * 0.5f + 12}, {104, 146}, {0.5f, 0.723f});
    AddImage(arrow, "spin_pointer", engine::Color::white(), false)->setRaycastTarget(false);
    spin->Arrow = arrow;
}

void MakeColumn(UIPopupSpin* spin, engine::RectTransform* panel) {
    // Wide enough for the wheel's longer names in other languages ("RULETA DE LA SUERTE").
    engine::RectTransform* title = Box("Title", panel, {kColumn, 330}, {740, 150});
    AddImage(title, "panel_header");
    AddText(Fill("Text", title, {30, 10}), kTitle, 84, engine::TextAnchor::MiddleCenter, true,
            palette::kGold);
    AddText(Box("Winnings", panel, {kColumn, 190}, {660, 50}), kWinnings, kCaptionSize,
            engine::TextAnchor::MiddleCenter, true, palette::kMuted);
    spin->currencyUI = MakeCurrency(panel, {kColumn, 120});

    BigButton turn = MakeBigButton(panel, "Turn", "button_green", "icon_spin", "FREE SPIN", "",
                                   {0.5f, 0.5f}, {0.5f, 0.5f}, {kColumn, -90}, {580, 200});
    spin->TurnButton = turn.button;
    spin->turnLabel = turn.label;
    spin->turnAd = turn.rect->gameObject()->AddComponent<RewardedButton>();
    // The video mark on the button's corner: a paid spin.
    engine::RectTransform* video =
        Node("Video", turn.rect, {1, 1}, {1, 1}, {-8, 8}, {96, 96}, {0.5f, 0.5f});
    AddImage(video, "badge_circle")->setRaycastTarget(false);
    AddImage(Box("Icon", video, {}, {58, 58}), "icon_video")->setRaycastTarget(false);
    spin->iconVideo = video->gameObject();
    spin->turnHint = AddText(Box("Hint", panel, {kColumn, -240}, {640, 60}), "", 36,
                             engine::TextAnchor::MiddleCenter, false, palette::kMuted);

    // In the corner, clear of the title in every language.
    spin->closeBtn = RoundButton(panel, "Close", "icon_close", {1, 1}, {-84, -84}, 120);
    PadButtons& pad = PadButtons::On(*panel->gameObject());
    pad.primary = {spin->TurnButton.get()};
    pad.secondary = {spin->closeBtn.get()};
}

void MakeAnnouncement(UIPopupSpin* spin, engine::RectTransform* panel) {
    engine::RectTransform* layer = Fill("Announcement", panel);
    // A light shade over the wheel; it lets taps through to the close button.
    AddImage(layer, "", engine::Color(0, 0, 0, 0.35f))->setRaycastTarget(false);
    spin->RewardPanel = layer->gameObject();
    engine::RectTransform* card = Box("Card", layer, kWheelAt, {580, 620});
    spin->Reward = card;
    engine::RectTransform* rays = Box("Rays", card, {0, 40}, {1000, 1000});
    AddImage(rays, "fx_rays", palette::kGold.WithAlpha(0.55f), false)->setRaycastTarget(false);
    spin->rays = rays;
    AddImage(Fill("Face", card), "panel_dark")->setRaycastTarget(false);
    // What the card shows face up; turned away from the player it shows its back.
    engine::RectTransform* back = Box("Back", card, {}, {300, 300});
    AddImage(back, "logo_emblem", engine::Color::white(), false)->setRaycastTarget(false);
    spin->cardBack = back->gameObject();
    engine::RectTransform* front = Fill("Front", card);
    spin->cardFront = front->gameObject();
    engine::RectTransform* header =
        Node("Header", front, {0.5f, 1}, {0.5f, 1}, {0, 46}, {440, 120}, {0.5f, 1});
    AddImage(header, "panel_header")->setRaycastTarget(false);
    AddText(Fill("Title", header, {24, 8}), kWon, 64, engine::TextAnchor::MiddleCenter, true,
            palette::kGold);
    engine::Image* thumb =
        AddImage(Box("Thumb", front, {0, 50}, {400, 270}), "", engine::Color::white(), false);
    thumb->setPreserveAspect(true);
    thumb->setRaycastTarget(false);
    spin->imgThumb = thumb;

    engine::RectTransform* holder = Box("Value", front, {0, -180}, {400, 110});
    spin->imgIconPrarent = holder->gameObject();
    spin->imgIcon = AddImage(Node("Icon", holder, {0, 0.5f}, {0, 0.5f}, {60, 0}, {96, 96}), "",
                             engine::Color::white(), false);
    spin->imgIcon->setRaycastTarget(false);
    spin->txtValue = AddText(Fill("Amount", holder, {124, 0}, {0, 0}), "", 76,
                             engine::TextAnchor::MiddleLeft, true, palette::kGold);
    spin->_valueSpecal = AddText(Box("Special", front, {0, -150}, {520, 70}), "", kHeadingSize,
                                 engine::TextAnchor::MiddleCenter, true, palette::kGold);
    spin->prizeName = AddText(Box("Name", front, {0, -222}, {520, 50}), "", 36,
                              engine::TextAnchor::MiddleCenter, true, palette::kText);
    spin->ownedNote =
        AddText(Box("Owned", front, {0, -266}, {520, 40}), "ALREADY OWNED", kCaptionSize,
                engine::TextAnchor::MiddleCenter, true, palette::kMuted);
    spin->ownedNote->gameObject()->SetActive(false);
    spin->animReward = MakeBurst(card, "Burst", 14, 380, palette::kGold);
}

}  // namespace

UIPopupSpin* MakeSpinPopup(engine::Transform* canvasRoot) {
    engine::RectTransform* panel = Fill("Spin", canvasRoot);
    engine::GameObject* go = panel->gameObject();
    go->SetActive(false);
    auto* spin = go->AddComponent<UIPopupSpin>();
    spin->animationIn = PopupAnim::FadeIn;
    spin->animationOut = PopupAnim::FadeOut;
    spin->positionStart = spin->positionOut = MoveDirection::ParentPosition;
    spin->timeAnimationIn = 0.25f;
    spin->timeAnimationOut = 0.2f;
    // The dimmed screen catches every touch behind the popup.
    AddImage(Fill("Dim", panel), "", engine::Color(0, 0, 0, 0.8f));
    MakeWheel(spin, panel);
    MakeColumn(spin, panel);
    MakeAnnouncement(spin, panel);
    // Woken now so InitGacha can fill it before it is first shown.
    go->SetActive(true);
    go->SetActive(false);
    return spin;
}

}  // namespace flipline
