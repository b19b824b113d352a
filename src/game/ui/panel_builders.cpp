/*
 * Assembles the UI canvas and the panels that sit on it: the toast, the top bar and the currency
 * row. The panel builders share a pattern: the object is switched off, its parts are made and
 * stored in the component's fields, and then it is switched on, so that the component wakes with
 * its references set. The toast is hidden again afterwards, while the bar and the row stay active.
 * CurrencyChip and RoundButton supply the pieces that the bar and the row have in common.
 */
#include "game/ui/panel_builders.h"

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/core/canvas_scale.h"
#include "game/ui/pad_buttons.h"
#include "game/ui/ui_currency.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_toast.h"
#include "game/ui/ui_top_bar.h"

namespace flipline {

using engine::Vector2;
using namespace ui_kit;

namespace {

// Below the garage header, so the balances stay in sight next to a money notice.
constexpr float kToastTop = 172.0f;
// In its usual place the bar runs from 172 to 172 + 124 = 296 below the top edge.
constexpr float kToastHeight = 124.0f;
// Above the titles of the cards over a race (the result card's starts 80 below the edge).
constexpr float kToastEdgeTop = 0.0f;
// From 0 to 80, so the bar ends where the result card's title begins.
constexpr float kToastEdgeHeight = 80.0f;

// A currency chip: a dark pill with the currency's icon at the left and its value.
engine::Text* CurrencyChip(engine::Transform* parent, const char* name, const char* icon,
                           Vector2 position, engine::Color valueColor) {
    // Anchored at the parent's top right with the pivot at the middle of its own right edge, so
    // `position` says where the chip ends and it reaches 300 to the left of that.
    engine::RectTransform* chip =
        Node(name, parent, {1, 1}, {1, 1}, position, {300, 96}, {1, 0.5f});
    AddImage(chip, "chip_dark");
    AddImage(Node("Icon", chip, {0, 0.5f}, {0, 0.5f}, {48, 0}, {84, 84}), icon);
    return AddText(Fill("Value", chip, {100, 6}, {30, 6}), "0", kBodySize,
                   engine::TextAnchor::MiddleRight, true, valueColor);
}

engine::Button* RoundButton(engine::Transform* parent, const char* name, const char* icon,
                            Vector2 position) {
    engine::RectTransform* rt = Node(name, parent, {1, 1}, {1, 1}, position, {116, 116});
    AddImage(rt, "button_round");
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    // The icon ignores touches, leaving them to the round image beneath it.
    AddImage(Box("Icon", rt, {}, {72, 72}), icon)->setRaycastTarget(false);
    return button;
}

}  // namespace

UICanvas MakeUICanvas(int sortingOrder) {
    UICanvas ui;
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("UICanvas");
    // Off until the canvas, scaler and screens layer are complete, so they wake together.
    go->SetActive(false);
    ui.canvas = go->AddComponent<engine::Canvas>();
    ui.canvas->setSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution(kReferenceResolution);
    scaler->setMatchWidthOrHeight(1.0f);
    go->AddComponent<CanvasScale>();
    // The screens sit on a full-size layer whose own position is the canvas centre, so a
    // panel "at the root's position" is centred.
    ui.root = Fill("Screens", go->transform());
    ui.manager = ui.root->gameObject()->AddComponent<UIManager>();
    // Each presser answers the pad by itself; a second live one would make one press act twice.
    ui.root->gameObject()->AddComponent<PadButtonPresser>();
    go->SetActive(true);
    UIManager::SetRoot(ui.root);
    // The search includes inactive objects, so an event system that is merely switched off does
    // not get a twin.
    if (!engine::FindObjectOfType<engine::EventSystem>(true))
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // Lays the canvas out now, so that the caller can build on a root that already has its size.
    engine::Canvas::ForceUpdateCanvases();
    return ui;
}

UIToast* MakeToast(engine::Transform* canvasRoot) {
    engine::RectTransform* panel = Fill("Toast", canvasRoot);
    engine::GameObject* go = panel->gameObject();
    go->SetActive(false);

    engine::RectTransform* blocker = Fill("TouchBlocker", panel);
    // Transparent, but still an image that can catch touches; it starts switched off and is handed
    // to the toast as disableTouch.
    blocker->gameObject()->AddComponent<engine::Image>()->setColor(engine::Color::clear());
    blocker->gameObject()->SetActive(false);

    engine::RectTransform* bar =
        Node("Bar", panel, {0.5f, 1}, {0.5f, 1}, {0, -kToastTop}, {1100, kToastHeight}, {0.5f, 1});
    // Added before the bar's image because the image takes its colour from the toast's
    // colorPositve.
    auto* toast = go->AddComponent<UIToast>();
    toast->backGround = AddImage(bar, "toast_bar", toast->colorPositve);
    toast->bar = bar;
    toast->usualTop = kToastTop;
    toast->usualHeight = kToastHeight;
    toast->edgeTop = kToastEdgeTop;
    toast->edgeHeight = kToastEdgeHeight;
    toast->icon = AddImage(Node("Icon", bar, {0, 0.5f}, {0, 0.5f}, {76, 0}, {76, 76}), "icon_star");
    toast->message = AddText(Fill("Message", bar, {130, 8}), "", kBodySize,
                             engine::TextAnchor::MiddleCenter, true);
    // A long message shrinks from kBodySize down to kCaptionSize at the least, to stay within the
    // bar.
    toast->message->setResizeTextForBestFit(true);
    toast->message->setResizeTextMinSize(kCaptionSize);
    toast->message->setResizeTextMaxSize(kBodySize);
    toast->disableTouch = blocker->gameObject();

    toast->positionStart = MoveDirection::TopScreenEdge;
    toast->positionOut = MoveDirection::TopScreenEdge;
    toast->easeIn = engine::Ease::OutBack;
    toast->timeAnimationIn = 0.35f;
    toast->timeAnimationOut = 0.3f;
    // Woken now so the game can reach it; it stays hidden until the first notice.
    go->SetActive(true);
    go->SetActive(false);
    return toast;
}

UITopBar* MakeTopBar(engine::Transform* parent) {
    engine::RectTransform* strip = Node("TopBar", parent, {0, 1}, {1, 1}, {}, {0, 150}, {0.5f, 1});
    engine::GameObject* go = strip->gameObject();
    go->SetActive(false);
    auto* shade = go->AddComponent<engine::Image>();
    shade->setColor(engine::Color(0, 0, 0, 0.35f));
    // The shade is decoration: touches between the buttons pass through it to what lies below.
    shade->setRaycastTarget(false);

    auto* bar = go->AddComponent<UITopBar>();
    // The offset of -75 is half the strip's height of 150; the badge, the name, the buttons and
    // the chips all use it to share one middle line.
    engine::RectTransform* badge =
        Node("LevelBadge", strip, {0, 1}, {0, 1}, {100, -75}, {132, 132});
    AddImage(badge, "icon_star");
    bar->levelText = AddText(Box("Level", badge, {0, -6}, {90, 60}), "1", kBodySize,
                             engine::TextAnchor::MiddleCenter, true, palette::kPanel);
    bar->playerName =
        AddText(Node("PlayerName", strip, {0, 1}, {0, 1}, {190, -75}, {560, 90}, {0, 0.5f}), "",
                kHeadingSize, engine::TextAnchor::MiddleLeft, true);

    // Steps of 136 between buttons 116 wide leave gaps of 20. Further left the chips end at -460
    // and -790; being 300 wide, they stand 30 apart. A new button needs the chips moved by another
    // 136.
    bar->settingBtn = RoundButton(strip, "SettingButton", "icon_settings", {-90, -75});
    bar->spinBtn = RoundButton(strip, "SpinButton", "icon_spin", {-226, -75});
    bar->dailyBtn = RoundButton(strip, "DailyButton", "icon_calendar", {-362, -75});
    bar->hardText = CurrencyChip(strip, "Diamonds", "icon_diamond", {-460, -75}, palette::kDiamond);
    bar->softText = CurrencyChip(strip, "Gold", "icon_gold", {-790, -75}, palette::kGold);
    go->SetActive(true);
    return bar;
}

UICurrency* MakeCurrency(engine::Transform* parent, Vector2 position) {
    engine::RectTransform* row = Box("Currency", parent, position, {660, 96});
    engine::GameObject* go = row->gameObject();
    go->SetActive(false);
    auto* currency = go->AddComponent<UICurrency>();
    // Gold spans -660 to -360 and diamonds -300 to 0, filling the row's width of 660 with a gap of
    // 60; -48 is the middle of its height of 96.
    currency->goldValueText = CurrencyChip(row, "Gold", "icon_gold", {-360, -48}, palette::kGold);
    currency->diaMondVaueText =
        CurrencyChip(row, "Diamonds", "icon_diamond", {0, -48}, palette::kDiamond);
    go->SetActive(true);
    return currency;
}

}  // namespace flipline
