// The garage screen's object tree (MakeGarageScreen, declared in ui_garage.h): the shared
// buttons, the home, bike and rider sub-screens and the bike screen's five panels, on the
// 1920 x 1080 reference canvas.
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/ads/rewarded_button.h"
#include "game/ads/ui_button_ads.h"
#include "game/garage/bike_customize.h"
#include "game/garage/bike_infor.h"
#include "game/garage/detail/garage_widgets.h"
#include "game/garage/ui_character_item.h"
#include "game/garage/ui_gara_home.h"
#include "game/garage/ui_garage.h"
#include "game/garage/ui_item_shop_base.h"
#include "game/garage/ui_select_bike.h"
#include "game/garage/ui_select_character.h"
#include "game/garage/ui_shop_base.h"
#include "game/garage/ui_upgrade_item.h"
#include "game/garage/upgrade_manager.h"
#include "game/ui/localized_text.h"
#include "game/ui/pad_buttons.h"
#include "game/ui/panel_builders.h"
#include "game/ui/ui_anim_base.h"
#include "game/ui/ui_kit.h"

namespace flipline {

using engine::Vector2;
using namespace ui_kit;
using namespace garage_widgets;

namespace {

// The corner the race and unlock buttons share.
constexpr Vector2 kActionAt{-50, 50};
constexpr Vector2 kActionSize{470, 180};
// Side of a square thumbnail, shared by the part shops and the rider grid. The shop strip works
// out its spacing from it, but the rider grid's offsets are written out for 176 and must be
// changed with it.
constexpr float kThumb = 176.0f;

// A sub-screen: a full-size layer that fades in and out quickly.
template <class Screen>
Screen* SubScreen(engine::Transform* parent, const std::string& name) {
    // The object is switched off before the component is added, and it is returned still off. The
    // caller fills in the screen's fields first and then calls Wake, so nothing in the screen
    // starts up with empty references.
    engine::RectTransform* panel = Fill(name, parent);
    engine::GameObject* go = panel->gameObject();
    go->SetActive(false);
    auto* screen = go->AddComponent<Screen>();
    screen->animationIn = PopupAnim::FadeIn;
    screen->animationOut = PopupAnim::FadeOut;
    screen->positionStart = screen->positionOut = MoveDirection::ParentPosition;
    screen->timeAnimationIn = 0.2f;
    screen->timeAnimationOut = 0.15f;
    return screen;
}

// Sub-screens are woken now, so they can be initialised while hidden.
void Wake(engine::Component* c) {
    // The order matters: on, then straight off, which leaves the screen hidden. Call it only after
    // the fields are set.
    c->gameObject()->SetActive(true);
    c->gameObject()->SetActive(false);
}

// Slides the element in from 120 units to the left with a slight overshoot, after `delay` seconds.
// The caller may still change the returned animation, as MakeHome does for the button on the
// right.
UIAnimBase* PopIn(engine::RectTransform* rt, float delay) {
    auto* anim = rt->gameObject()->AddComponent<UIAnimBase>();
    anim->easeIn = engine::Ease::OutBack;
    anim->offsetIn = {-120, 0};
    anim->timeIn = 0.35f;
    anim->delayIn = delay;
    return anim;
}

// ---- shared --------------------------------------------------------------------------------

void AddActions(UIGarage* garage, engine::RectTransform* panel) {
    // Race, Buy, AdsBuy and LevelBuy are built on the same spot at the same size, so no more than
    // one should be active at a time. Race is the one left on here.
    BigButton race = MakeBigButton(panel, "Race", "button_green", "icon_play", "RACE", " ", {1, 0},
                                   {1, 0}, kActionAt, kActionSize);
    garage->raceBtn = race.button;
    garage->raceLevelText = race.caption;
    race.caption->gameObject()->setName("Level");
    // The caption is a format with one argument, and "1" is only its starting value. The garage
    // keeps the caption in raceLevelText so that the level can be changed.
    Localize(race.caption, "LEVEL {0}", {"1"});

    BigButton buy = MakeBigButton(panel, "Buy", "button_green", "icon_gold", "0", "BUY", {1, 0},
                                  {1, 0}, kActionAt, kActionSize);
    garage->buyBtn = buy.button;
    // The large label carries the price and the smaller caption the word BUY, so it is the label
    // that the garage keeps for updates. The icon is kept as well, so it can be changed along with
    // the price.
    garage->buyText = buy.label;
    garage->buyIcon = buy.icon;
    buy.label->gameObject()->setName("Price");

    BigButton ads = MakeBigButton(panel, "AdsBuy", "button_orange", "icon_video", "0/0",
                                  "WATCH TO UNLOCK", {1, 0}, {1, 0}, kActionAt, kActionSize);
    garage->adsBuyBtn = ads.button;
    ads.rect->gameObject()->AddComponent<RewardedButton>();
    ads.rect->gameObject()->AddComponent<UIButtonAds>();
    garage->adBuyText = ads.label;
    ads.label->gameObject()->setName("Count");

    BigButton level = MakeBigButton(panel, "LevelBuy", "button_grey", "icon_lock", "", "LOCKED",
                                    {1, 0}, {1, 0}, kActionAt, kActionSize);
    garage->levelBuyBtn = level.button;
    garage->levelBuyText = level.label;
    level.label->gameObject()->setName("Condition");
    // The three ways of getting a locked item start hidden, leaving the race button alone in the
    // corner.
    for (engine::Button* b : {buy.button, ads.button, level.button})
        b->gameObject()->SetActive(false);

    garage->backBtn = RoundButton(panel, "Back", "icon_back", {0, 1}, {110, -240}, 130);
    garage->backBtn->gameObject()->SetActive(false);
    // The pad: A races, B goes back from the bike and rider screens.
    PadButtons& pad = PadButtons::On(*panel->gameObject());
    pad.primary = {garage->raceBtn};
    pad.secondary = {garage->backBtn};

    // Hung by its top edge 330 below the top of the screen and 120 high, so it covers 330 to 450.
    // Neither image takes raycasts, so the badge does not block presses on what lies behind it.
    engine::RectTransform* lock =
        Node("Lock", panel, {0.5f, 1}, {0.5f, 1}, {0, -330}, {120, 120}, {0.5f, 1});
    AddImage(lock, "badge_circle", engine::Color(0.08f, 0.1f, 0.14f, 0.85f))
        ->setRaycastTarget(false);
    AddImage(Box("Icon", lock, {}, {70, 70}), "icon_lock", palette::kGold)->setRaycastTarget(false);
    garage->lockIcon = lock->gameObject();
    lock->gameObject()->SetActive(false);
}

// ---- home ----------------------------------------------------------------------------------

UIGaraHome* MakeHome(engine::Transform* parent) {
    auto* home = SubScreen<UIGaraHome>(parent, "Home");
    engine::Transform* at = home->transform();
    BigButton bikes = MakeBigButton(at, "Bikes", "button_blue", "icon_bike", "BIKES", "", {0, 0.5f},
                                    {0, 0.5f}, {50, 190}, {430, 200});
    BigButton riders = MakeBigButton(at, "Riders", "button_blue", "icon_rider", "RIDERS", " ",
                                     {0, 0.5f}, {0, 0.5f}, {50, -40}, {430, 200});
    BigButton gold = MakeBigButton(at, "FreeGold", "button_orange", "icon_video", "+3000",
                                   "FREE GOLD", {0, 0}, {0, 0}, {50, 50}, {430, 170});
    // Centred 52 in from the button's right edge and 66 wide, the coin covers 19 to 85 from that
    // edge. The label's shift below is matched to this, so move the two together.
    AddImage(Node("Coin", gold.rect, {1, 0.5f}, {1, 0.5f}, {-52, -22}, {66, 66}), "icon_gold")
        ->setRaycastTarget(false);
    // The amount stands left of the coin.
    auto* amount = static_cast<engine::RectTransform*>(gold.label->transform());
    // Narrowing by 84 and moving left by half of that, 42, keeps a centred label's left edge where
    // it was and pulls only its right edge in, clear of the coin.
    amount->setSizeDelta(amount->sizeDelta() - Vector2{84, 0});
    amount->setAnchoredPosition(amount->anchoredPosition() - Vector2{42, 0});
    // Stands above the race button: that one starts at 50 and is 180 high, so it ends at 230, and
    // this starts at 252, leaving a gap of 22. Both are 470 wide, so their sides line up.
    BigButton levels = MakeBigButton(at, "Levels", "button_blue", "icon_levels", "LEVELS", "",
                                     {1, 0}, {1, 0}, {-50, 252}, {470, 130});
    home->levelsBtn = levels.button;
    home->bikeBtn = bikes.button;
    home->characterBtn = riders.button;
    home->watchAdsBtn = gold.button;
    gold.rect->gameObject()->AddComponent<RewardedButton>();
    gold.rect->gameObject()->AddComponent<UIButtonAds>();
    home->characterCollection = riders.caption;
    riders.caption->gameObject()->setName("Collection");
    home->freeCointText = gold.label;
    gold.label->gameObject()->setName("Amount");
    // Each button starts 0.08 s after the one before: 0, 0.08 and 0.16 for the left column, and
    // 0.24 for Levels, which takes the value left over from the loop.
    float delay = 0.0f;
    for (engine::RectTransform* rt : {bikes.rect, riders.rect, gold.rect}) {
        home->btnAnims.emplace_back(PopIn(rt, delay));
        delay += 0.08f;
    }
    // From the right, as it stands over the race button.
    UIAnimBase* fromRight = PopIn(levels.rect, delay);
    fromRight->offsetIn = {120, 0};
    home->btnAnims.emplace_back(fromRight);
    Wake(home);
    return home;
}

// ---- bike screen ---------------------------------------------------------------------------

BikeCustomize* MakeCustomizeButtons(engine::Transform* parent) {
    // The column is a panel in its own right, kept off until its four button fields are filled. It
    // goes first in the bike screen's listShop, before the panels its buttons are named for.
    engine::RectTransform* column =
        Node("Customize", parent, {1, 0.5f}, {1, 0.5f}, {-50, 0}, {230, 700}, {1, 0.5f});
    engine::GameObject* go = column->gameObject();
    go->SetActive(false);
    auto* panel = go->AddComponent<BikeCustomize>();
    struct Entry {
        const char* name;
        const char* icon;
        const char* label;
        // Points at the panel's own field, so the loop below can store each new button directly in
        // the right place. A new entry needs a field here and a higher loop count.
        engine::Ref<engine::Button>* slot;
    } entries[] = {{"Upgrade", "icon_upgrade", "UPGRADE", &panel->upgradeBtn},
                   {"Paint", "icon_paint", "PAINT", &panel->colorBtn},
                   {"Rims", "icon_rim", "RIMS", &panel->rimBtn},
                   {"Tyres", "icon_wheel", "TYRES", &panel->wheelBtn}};
    for (int i = 0; i < 4; ++i) {
        // The rows are 165 apart and 150 high, which leaves 15 between them; their offsets are
        // -80, -245, -410 and -575, inside the column's 700.
        engine::RectTransform* rt = Node(entries[i].name, column, {0.5f, 1}, {0.5f, 1},
                                         {0, -80.0f - 165.0f * float(i)}, {220, 150});
        AddImage(rt, "button_blue");
        *entries[i].slot = rt->gameObject()->AddComponent<engine::Button>();
        AddImage(Box("Icon", rt, {0, 16}, {80, 80}), entries[i].icon)->setRaycastTarget(false);
        AddText(Node("Label", rt, {0, 0}, {1, 0}, {0, 12}, {-16, 44}, {0.5f, 0}), entries[i].label,
                kCaptionSize, engine::TextAnchor::MiddleCenter, true);
    }
    go->SetActive(true);
    return panel;
}

UIUpgradeItem* MakeUpgradeLine(engine::Transform* card, int index, const char* name,
                               const char* icon, const char* label) {
    // Rows are 130 apart and 112 high, so 18 stays free between them. Indices 0, 1 and 2 give
    // -150, -280 and -410; the first offset leaves room for the card's title.
    engine::RectTransform* row =
        Node(name, card, {0, 1}, {1, 1}, {0, -150.0f - 130.0f * index}, {-50, 112});
    AddImage(row, "panel_light", engine::Color(1, 1, 1, 0.12f))->setRaycastTarget(false);
    auto* item = row->gameObject()->AddComponent<UIUpgradeItem>();
    // A second name for the row, needed because marksRow declares its own `row`, which hides this
    // one even inside its own initialiser.
    engine::RectTransform* line = row;
    AddImage(Node("Icon", row, {0, 0.5f}, {0, 0.5f}, {56, 0}, {72, 72}), icon, palette::kGold)
        ->setRaycastTarget(false);
    AddText(Node("Name", row, {0, 0.5f}, {0, 0.5f}, {108, 18}, {280, 50}, {0, 0.5f}), label,
            kCaptionSize, engine::TextAnchor::MiddleLeft, true);
    // Dim marks for every level, the lit ones over them for the levels bought.
    auto marksRow = [&](const char* name, engine::Color tint) {
        // Builds three marks in a row and returns both the row and the marks. Their offsets are
        // 38, 114 and 190; at 68 wide they stand 8 apart and fit the 240 of the row.
        engine::RectTransform* row =
            Node(name, line, {0, 0.5f}, {0, 0.5f}, {108, -24}, {240, 30}, {0, 0.5f});
        std::vector<engine::Image*> marks;
        for (int i = 0; i < 3; ++i)
            marks.push_back(AddImage(Node("Mark" + std::to_string(i + 1), row, {0, 0.5f}, {0, 0.5f},
                                          {38.0f + 76.0f * i, 0}, {68, 22}),
                                     "bar_fill", tint));
        return std::pair{row, marks};
    };
    // Built before the lit row so that the lit marks lie on top. Its result is dropped because the
    // dim marks never change.
    marksRow("Track", engine::Color(1, 1, 1, 0.16f));
    auto [lit, marks] = marksRow("Level", engine::Color::white());
    // The item gets the lit row as a whole and also its marks one by one, added from left to
    // right, so list index 0 is the first level.
    item->iconProcess = lit->gameObject();
    for (engine::Image* mark : marks)
        item->processSpriteList.emplace_back(mark);
    // The buy button and the MAX badge further down share one place and size, so only one of them
    // should be shown. The badge starts hidden.
    engine::RectTransform* group =
        Node("Buy", row, {1, 0.5f}, {1, 0.5f}, {-14, 0}, {230, 92}, {1, 0.5f});
    item->processGroup = group->gameObject();
    AddImage(group, "button_green");
    item->m_button = group->gameObject()->AddComponent<engine::Button>();
    AddImage(Node("Coin", group, {0, 0.5f}, {0, 0.5f}, {44, 0}, {56, 56}), "icon_gold")
        ->setRaycastTarget(false);
    // Stretched over the button, then made 96 narrower and moved 34 right: of 230 this leaves 134,
    // from 82 to 216. The coin ends at 72, so the price clears it by 10.
    item->priceText = AddText(Node("Price", group, {0, 0}, {1, 1}, {34, 0}, {-96, -10}), "0",
                              kBodySize, engine::TextAnchor::MiddleCenter, true);
    engine::RectTransform* max =
        Node("Max", row, {1, 0.5f}, {1, 0.5f}, {-14, 0}, {230, 92}, {1, 0.5f});
    AddImage(max, "badge_circle", palette::kAccent)->setRaycastTarget(false);
    AddText(Fill("Label", max, {10, 4}), "MAX", kBodySize, engine::TextAnchor::MiddleCenter, true);
    item->maxIcon = max->gameObject();
    max->gameObject()->SetActive(false);
    return item;
}

// The card stays off until all three lines are attached, so the manager does not start with a
// missing one. The index passed to each line sets its place from the top.
UpgradeManager* MakeUpgrades(engine::Transform* parent) {
    engine::RectTransform* card =
        TitledPanel(parent, "Upgrades", "UPGRADE", {1, 0.5f}, {1, 0.5f}, {-50, 40}, {700, 520});
    engine::GameObject* go = card->gameObject();
    go->SetActive(false);
    auto* panel = go->AddComponent<UpgradeManager>();
    panel->speedUpgrade = MakeUpgradeLine(card, 0, "Speed", "icon_speed", "TOP SPEED");
    panel->accelUpgrade = MakeUpgradeLine(card, 1, "Accel", "icon_accel", "ACCELERATION");
    panel->brakeUprade = MakeUpgradeLine(card, 2, "Brake", "icon_brake", "BRAKE");
    go->SetActive(true);
    return panel;
}

// A shop: a titled strip of part thumbnails along the bottom, scrolled sideways.
template <class Shop>
Shop* MakeShop(engine::Transform* parent, const std::string& name, const std::string& title) {
    // Works for any shop type with the scroll fields and ItemTemplate set below. Paint, rims and
    // tyres are all built in the same place, so they are meant to be shown one at a time.
    engine::RectTransform* card =
        TitledPanel(parent, name, title, {0, 0}, {0, 0}, {50, 50}, {1330, 270});
    engine::GameObject* go = card->gameObject();
    go->SetActive(false);
    auto* shop = go->AddComponent<Shop>();
    // The strip scrolls; its viewport fills it, so a part brought into view is centred.
    engine::RectTransform* strip = Fill("Strip", card, {24, 22}, {24, 50});
    strip->gameObject()->AddComponent<engine::RectMask2D>();
    // All but invisible at alpha 0.001. Unlike the icons, its raycast target is not turned off, so
    // a drag can also begin in the gaps between thumbnails.
    AddImage(strip, "", engine::Color(0, 0, 0, 0.001f));
    engine::RectTransform* view = Fill("Viewport", strip);
    // Anchored and pivoted at its left edge, so it grows to the right as parts are added. The
    // width of 200 holds only until the first one is made.
    engine::RectTransform* content =
        Node("Content", view, {0, 0.5f}, {0, 0.5f}, {0, 0}, {200, kThumb + 10}, {0, 0.5f});
    auto* scroll = strip->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->setContent(content);
    scroll->setViewport(view);
    scroll->setVertical(false);
    // Clamped movement stops the strip at its first and last part instead of letting it be dragged
    // past them.
    scroll->setMovementType(engine::ScrollRect::MovementType::Clamped);
    shop->scrollRect = scroll;
    shop->contentPanel = content;
    shop->viewport = view;
    shop->Content = content;
    // The shop calls this after MakeShop has returned, so the lambda holds the content in a Ref
    // and checks it before use, not as a bare pointer.
    shop->ItemTemplate =
        [list = engine::Ref<engine::RectTransform>(content)](engine::Transform* into) {
            // Counted before the new cell is added, so n is the new cell's index. The first is
            // centred at 12 + 88 = 100 and the second at 294. As the count sets the place, cells
            // should be added at the end; after one is taken out of the middle, the next would
            // land on the last.
            int n = into->childCount();
            engine::RectTransform* cell =
                Node("Item", into, {0, 0.5f}, {0, 0.5f},
                     {12 + kThumb * 0.5f + (kThumb + 18) * n, 0}, {kThumb, kThumb});
            auto* item = cell->gameObject()->AddComponent<UIItemShopBase>();
            DressThumbnail(*item, cell, kThumb);
            // Widens the content to hold n + 1 cells: 218 for one, 412 for two. The count comes
            // from `into` but the width goes to the captured content, so both must be the same
            // object for scrolling to reach the last part.
            if (list) list->setSizeDelta({24 + (kThumb + 18) * (n + 1), kThumb + 10});
            return item;
        };
    go->SetActive(true);
    return shop;
}

// A selection sub-screen with its name plate and paging arrows `arrows` either side of where
// the item stands (`middle` from the screen's centre).
template <class Screen>
Screen* MakeBrowser(engine::Transform* parent, const std::string& name, float arrows,
                    float middle) {
    // Returned inactive and not yet woken, as the caller still has fields to add. The bike
    // screen's arrows end up at -130 - 570 = -700 and -130 + 570 = 440 from the centre, the rider
    // screen's at -330 and 330.
    auto* screen = SubScreen<Screen>(parent, name);
    engine::Transform* at = screen->transform();
    NamePlate plate = MakeNamePlate(at);
    screen->nameText = plate.name;
    screen->countText = plate.page;
    screen->preBtn =
        RoundButton(at, "Previous", "icon_back", {0.5f, 0.5f}, {middle - arrows, -10}, 130);
    screen->nextBtn =
        RoundButton(at, "Next", "icon_next", {0.5f, 0.5f}, {middle + arrows, -10}, 130);
    return screen;
}

UISelectBike* MakeSelectBike(engine::Transform* parent) {
    auto* screen = MakeBrowser<UISelectBike>(parent, "SelectBike", 570, -130);
    engine::Transform* at = screen->transform();
    screen->bikeInfor = MakeStatBars(
        at, {{"icon_brake", "BRAKE"}, {"icon_accel", "ACCEL"}, {"icon_speed", "SPEED"}});
    BikeCustomize* buttons = MakeCustomizeButtons(at);
    screen->bikeCustomList = buttons->gameObject();
    // The braces build the panels from left to right, so the column is at index 0, then upgrades,
    // paint, rims and tyres at 1 to 4, the same order as the column's buttons. Keep the two in
    // step.
    screen->listShop = {buttons, MakeUpgrades(at), MakeShop<ColorShop>(at, "PaintShop", "PAINT"),
                        MakeShop<RimShop>(at, "RimShop", "RIMS"),
                        MakeShop<WheelShop>(at, "TyreShop", "TYRES")};
    // Last, once the stat bars and every panel are in place.
    Wake(screen);
    return screen;
}

// ---- rider screen --------------------------------------------------------------------------

UISelectCharacter* MakeSelectCharacter(engine::Transform* parent) {
    auto* screen = MakeBrowser<UISelectCharacter>(parent, "SelectCharacter", 330, 0);
    engine::Transform* at = screen->transform();
    screen->characterInfor = MakeStatBars(
        at, {{"icon_flip", "ROTATION"}, {"icon_star", "SKILL"}, {"icon_rider", "HEALTH"}});
    engine::RectTransform* grid =
        TitledPanel(at, "Riders", "RIDERS", {1, 0.5f}, {1, 0.5f}, {-50, 30}, {440, 600});
    engine::RectTransform* cells = Fill("Cells", grid, {20, 20}, {20, 60});
    screen->spawnContent = cells;
    screen->itemTemplate = [](engine::Transform* into) {
        // Fills two columns from the child count, left first, then down a row: index 0 goes to
        // (-102, 160), 1 to (102, 160) and 2 to (-102, -26). The row step of 186 leaves 10 between
        // thumbnails.
        int n = into->childCount();
        float x = n % 2 == 0 ? -102.0f : 102.0f;
        float y = 160.0f - 186.0f * float(n / 2);
        engine::RectTransform* cell = Box("Rider", into, {x, y}, {kThumb, kThumb});
        auto* item = cell->gameObject()->AddComponent<UICharacterItem>();
        DressThumbnail(*item, cell, kThumb);
        return item;
    };
    Wake(screen);
    return screen;
}

}  // namespace

// Builds everything under an inactive root. The sub-screens share the Screens layer, and the
// action buttons and top bar are added to the panel after it, so they lie over whichever
// sub-screen is showing.
UIGarage* MakeGarageScreen(engine::Transform* canvasRoot) {
    engine::RectTransform* panel = Fill("Garage", canvasRoot);
    engine::GameObject* go = panel->gameObject();
    go->SetActive(false);
    auto* garage = go->AddComponent<UIGarage>();
    garage->state = UIGameState::Garage;
    garage->animationIn = PopupAnim::FadeIn;
    garage->animationOut = PopupAnim::FadeOut;
    garage->positionStart = garage->positionOut = MoveDirection::ParentPosition;
    garage->timeAnimationIn = 0.3f;
    garage->timeAnimationOut = 0.25f;
    engine::RectTransform* screens = Fill("Screens", panel);
    garage->homeUI = MakeHome(screens);
    garage->selectBike = MakeSelectBike(screens);
    garage->selectCharacter = MakeSelectCharacter(screens);
    AddActions(garage, panel);
    garage->topBar = MakeTopBar(panel);
    // Switched on only now that every reference is set, then off again, so the caller receives a
    // hidden screen and has to show it.
    go->SetActive(true);
    go->SetActive(false);
    return garage;
}

}  // namespace flipline
