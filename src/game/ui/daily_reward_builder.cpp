// The login calendar's object tree (MakeDailyLoginPopup, declared in
// ui_daily_reward_list_view.h) on the 1920 x 1080 reference canvas: a titled card, two rows of
// seven day tiles and the claim button below them, the close button on the card's corner.
#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/ui/pad_buttons.h"
#include "game/ui/ui_burst.h"
#include "game/ui/ui_daily_reward_item.h"
#include "game/ui/ui_daily_reward_list_view.h"
#include "game/ui/ui_kit.h"

namespace flipline {

using engine::Vector2;
using namespace ui_kit;

namespace {

constexpr const char* kTitle = "DAILY REWARDS";
constexpr const char* kSubtitle = "Come back every day for a bigger reward!";

constexpr Vector2 kTile{200, 252};
constexpr float kGap = 24.0f;
constexpr int kColumns = 7;
constexpr float kTopRow = 130.0f;

// A day tile at its place in the grid (by how many tiles are there already).
UIDailyRewardItem* MakeDay(engine::Transform* parent) {
    int n = parent->childCount();
    int col = n % kColumns, row = n / kColumns;
    float x = (float(col) - (kColumns - 1) * 0.5f) * (kTile.x + kGap);
    float y = kTopRow - float(row) * (kTile.y + kGap);
    engine::RectTransform* tile = Box("Day" + std::to_string(n + 1), parent, {x, y}, kTile);
    auto* item = tile->gameObject()->AddComponent<UIDailyRewardItem>();
    item->normalBGSprite = Picture("tile_normal");
    item->chooseSprite = Picture("tile_choose");
    item->goldSprite = Picture("icon_gold");
    item->diamondSprite = Picture("icon_diamond");
    item->backGround = AddImage(tile, "tile_normal");
    item->backGround->setRaycastTarget(false);
    // The title on a dark strip: readable on the plain tiles and on today's bright one.
    engine::RectTransform* strip =
        Node("Title", tile, {0, 1}, {1, 1}, {0, -12}, {-28, 52}, {0.5f, 1});
    AddImage(strip, "chip_dark")->setRaycastTarget(false);
    item->dayText = AddText(Fill("Text", strip, {8, 2}), "", 32, engine::TextAnchor::MiddleCenter,
                            true, palette::kText);
    engine::Image* icon =
        AddImage(Box("Icon", tile, {0, 8}, {164, 112}), "", engine::Color::white(), false);
    icon->setPreserveAspect(true);
    icon->setRaycastTarget(false);
    item->rewardIcon = icon;
    engine::RectTransform* value =
        Node("Value", tile, {0, 0}, {1, 0}, {0, 16}, {-28, 52}, {0.5f, 0});
    item->valueIcon = AddImage(Node("Coin", value, {0, 0.5f}, {0, 0.5f}, {24, 0}, {46, 46}),
                               "icon_gold", engine::Color::white(), false);
    item->valueIcon->setRaycastTarget(false);
    item->valueText = AddText(Fill("Amount", value, {50, 0}, {0, 0}), "", 36,
                              engine::TextAnchor::MiddleCenter, true, palette::kGold);
    item->valueText->setResizeTextForBestFit(true);
    item->valueText->setResizeTextMinSize(22);
    item->valueText->setResizeTextMaxSize(36);
    // Claimed: the tile darkens under a green tick.
    // The tile's own shape in black, so the shade keeps its rounded corners.
    engine::RectTransform* claimed = Fill("Claimed", tile);
    AddImage(claimed, "tile_normal", engine::Color(0, 0, 0, 0.55f))->setRaycastTarget(false);
    engine::RectTransform* tick = Box("Tick", claimed, {0, 6}, {110, 104});
    AddImage(tick, "button_green")->setRaycastTarget(false);
    AddImage(Box("Icon", tick, {0, 4}, {70, 70}), "icon_check")->setRaycastTarget(false);
    item->lockGroup = claimed->gameObject();
    claimed->gameObject()->SetActive(false);
    return item;
}

}  // namespace

UIDailyRewardListView* MakeDailyLoginPopup(engine::Transform* canvasRoot) {
    engine::RectTransform* panel = Fill("DailyLogin", canvasRoot);
    engine::GameObject* go = panel->gameObject();
    go->SetActive(false);
    auto* popup = go->AddComponent<UIDailyRewardListView>();
    popup->animationIn = PopupAnim::FadeIn;
    popup->animationOut = PopupAnim::FadeOut;
    popup->positionStart = popup->positionOut = MoveDirection::ParentPosition;
    popup->timeAnimationIn = 0.25f;
    popup->timeAnimationOut = 0.2f;
    TitledCard made = AddDimmedCard(panel, {0, -30}, {1660, 960}, 900, kTitle);
    engine::RectTransform* card = made.card;
    AddText(Box("Subtitle", card, {0, 305}, {1400, 50}), kSubtitle, 36,
            engine::TextAnchor::MiddleCenter, false, palette::kMuted);
    popup->contentParent = Fill("Days", card);
    popup->itemTemplate = MakeDay;

    engine::Button* claim = AddButton(card, "Primary", "", "button_green", {0, -370}, {480, 140});
    popup->claimButton = claim;
    popup->btntext =
        AddText(Fill("Label", static_cast<engine::RectTransform*>(claim->transform()), {20, 10}),
                "Claim", kHeadingSize, engine::TextAnchor::MiddleCenter, true);
    popup->closeBtn = RoundButton(card, "Close", "icon_close", {1, 1}, {-24, -24}, 120);
    popup->claimBurst = MakeBurst(card, "Burst", 12, 240, palette::kGold);

    PadButtons& pad = PadButtons::On(*go);
    pad.primary = {claim};
    pad.secondary = {popup->closeBtn.get()};
    go->SetActive(true);
    go->SetActive(false);
    return popup;
}

}  // namespace flipline
