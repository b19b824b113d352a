// The level selection screen's object tree (MakeSelectLevelScreen, declared in
// ui_select_level.h) on the 1920 x 1080 reference canvas: the title, the back button and the
// stars earned across the top, the paged grid of levels in a dark card with its arrows either
// side, the page's range under it and PLAY in the corner the garage's RACE stands in.
#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/race/personal_bests.h"
#include "game/ui/pad_buttons.h"
#include "game/ui/ui_anim_base.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_level_item.h"
#include "game/ui/ui_select_level.h"

namespace flipline {

using engine::Vector2;
using namespace ui_kit;

namespace {

constexpr const char* kTitle = "SELECT LEVEL";
constexpr const char* kPlay = "PLAY";

constexpr Vector2 kCard{1560, 620};
constexpr float kCardY = 14.0f;
constexpr float kInset = 24.0f;
constexpr Vector2 kCell{262, 262};

// One level: a fixed place in the grid holding the tile that pops in.
UIBaseItem* MakeLevel(engine::Transform* parent) {
    engine::RectTransform* place = Box("Level", parent, {}, kCell);
    auto* item = place->gameObject()->AddComponent<UILevelItem>();
    engine::RectTransform* tile = Fill("Button", place);
    auto* anim = tile->gameObject()->AddComponent<UIAnimBase>();
    anim->easeIn = engine::Ease::OutBack;
    anim->offsetIn = {0, -60};
    anim->timeIn = 0.3f;
    item->nomalSprite = Picture("tile_normal");
    item->chooseSprite = Picture("tile_choose");
    item->bgImage = AddImage(tile, "tile_normal");
    item->m_button = tile->gameObject()->AddComponent<engine::Button>();
    engine::Image* thumb =
        AddImage(Node("Thumb", tile, {0.5f, 1}, {0.5f, 1}, {0, -18}, {226, 141}, {0.5f, 1}), "",
                 engine::Color::white(), false);
    thumb->setRaycastTarget(false);
    item->thumb = thumb;
    // The number on a dark chip over the picture's lower edge.
    engine::RectTransform* chip =
        Node("Number", tile, {0.5f, 1}, {0.5f, 1}, {0, -134}, {120, 66}, {0.5f, 0.5f});
    AddImage(chip, "chip_dark")->setRaycastTarget(false);
    item->nameText = AddText(Fill("Text", chip, {6, 2}), "1", 44, engine::TextAnchor::MiddleCenter,
                             true, palette::kText);
    engine::RectTransform* stars =
        Node("Stars", tile, {0.5f, 0}, {0.5f, 0}, {0, 46}, {210, 62}, {0.5f, 0.5f});
    for (int i = 0; i < 3; ++i) {
        engine::Image* star = AddImage(
            Box("Star" + std::to_string(i + 1), stars, {-66.0f + 66.0f * i, i == 1 ? 6.0f : 0.0f},
                {i == 1 ? 62.0f : 54.0f, i == 1 ? 62.0f : 54.0f}),
            "icon_star_empty");
        star->setRaycastTarget(false);
        item->starList.emplace_back(star);
    }
    item->starOn = Picture("icon_star");
    item->starOff = Picture("icon_star_empty");
    item->starOnColor = palette::kGold;
    item->starOffColor = engine::Color(1, 1, 1, 0.45f);
    // The best finish over the top of the picture (a word and the time, wrapped as they fit),
    // shown when it is known.
    engine::RectTransform* best =
        Node("Best", tile, {0.5f, 1}, {0.5f, 1}, {0, -16}, {196, 60}, {0.5f, 1});
    AddImage(best, "chip_dark")->setRaycastTarget(false);
    item->bestText = AddText(Fill("Text", best, {10, 3}), "", kCaptionSize,
                             engine::TextAnchor::MiddleCenter, true, palette::kText);
    item->bestText->setResizeTextForBestFit(true);
    item->bestText->setResizeTextMinSize(kSmallestSize);
    item->bestText->setResizeTextMaxSize(kCaptionSize);
    item->bestBadge = best->gameObject();
    best->gameObject()->SetActive(false);
    // Not reached yet: the tile's own shape darkened under a lock.
    engine::RectTransform* lock = Fill("Lock", tile);
    AddImage(lock, "tile_normal", engine::Color(0, 0, 0, 0.6f))->setRaycastTarget(false);
    AddImage(Box("Icon", lock, {0, 52}, {88, 88}), "icon_lock", palette::kGold)
        ->setRaycastTarget(false);
    item->lockStatus = lock->gameObject();
    return item;
}

void MakeHeader(UISelectLevel* screen, engine::RectTransform* panel) {
    engine::RectTransform* title =
        Node("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -36}, {820, 140}, {0.5f, 1});
    AddImage(title, "panel_header");
    AddText(Fill("Text", title, {30, 10}), kTitle, kTitleSize, engine::TextAnchor::MiddleCenter,
            true, palette::kGold);
    screen->backBtn = RoundButton(panel, "Back", "icon_back", {0, 1}, {110, -106}, 130);
    engine::RectTransform* stars =
        Node("Stars", panel, {1, 1}, {1, 1}, {-50, -106}, {400, 96}, {1, 0.5f});
    AddImage(stars, "chip_dark");
    AddImage(Node("Icon", stars, {0, 0.5f}, {0, 0.5f}, {50, 0}, {80, 80}), "icon_star",
             palette::kGold)
        ->setRaycastTarget(false);
    screen->starsText = AddText(Fill("Count", stars, {100, 6}, {26, 6}), "0 / 0", kBodySize,
                                engine::TextAnchor::MiddleRight, true, palette::kGold);
    screen->starsText->setResizeTextForBestFit(true);
    screen->starsText->setResizeTextMinSize(kCaptionSize);
    screen->starsText->setResizeTextMaxSize(kBodySize);
}

void MakeGrid(UISelectLevel* screen, engine::RectTransform* panel) {
    engine::RectTransform* card = Box("Levels", panel, {0, kCardY}, kCard);
    AddImage(card, "panel_dark");
    engine::RectTransform* view = Fill("Viewport", card, {kInset, kInset});
    view->gameObject()->AddComponent<engine::RectMask2D>();
    // Catches drags over the gaps between the levels.
    AddImage(view, "", engine::Color(0, 0, 0, 0.001f));
    engine::RectTransform* content =
        Node("Content", view, {0, 0.5f}, {0, 0.5f}, {0, 0}, {kCard.x, kCard.y}, {0, 0.5f});
    auto* scroll = card->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->setContent(content);
    scroll->setViewport(view);
    scroll->setVertical(false);
    scroll->setMovementType(engine::ScrollRect::MovementType::Clamped);
    screen->scrollRect = scroll;
    screen->contentPanel = content;
    screen->viewport = view;
    screen->contentParent = content;
    screen->itemTemplate = MakeLevel;
    screen->pageSize = {kCard.x - 2 * kInset, kCard.y - 2 * kInset};
    screen->prevBtn = RoundButton(panel, "Previous", "icon_back", {0.5f, 0.5f},
                                  {-kCard.x * 0.5f - 90, kCardY}, 130);
    screen->nextBtn =
        RoundButton(panel, "Next", "icon_next", {0.5f, 0.5f}, {kCard.x * 0.5f + 90, kCardY}, 130);
    screen->pageText = AddText(Box("Page", panel, {0, -350}, {700, 56}), "", kBodySize,
                               engine::TextAnchor::MiddleCenter, true, palette::kMuted);
}

}  // namespace

UISelectLevel* MakeSelectLevelScreen(engine::Transform* canvasRoot) {
    engine::RectTransform* panel = Fill("SelectLevel", canvasRoot);
    engine::GameObject* go = panel->gameObject();
    go->SetActive(false);
    auto* screen = go->AddComponent<UISelectLevel>();
    screen->state = UIGameState::SelectLevel;
    screen->animationIn = PopupAnim::FadeIn;
    screen->animationOut = PopupAnim::FadeOut;
    screen->positionStart = screen->positionOut = MoveDirection::ParentPosition;
    screen->timeAnimationIn = 0.3f;
    screen->timeAnimationOut = 0.25f;
    // Over the showroom, which stays in sight behind it.
    AddImage(Fill("Dim", panel), "", engine::Color(0.02f, 0.04f, 0.08f, 0.72f));
    MakeHeader(screen, panel);
    MakeGrid(screen, panel);
    BigButton play = MakeBigButton(panel, "Play", "button_green", "icon_play", kPlay, "1", {1, 0},
                                   {1, 0}, {-50, 50}, {470, 170});
    screen->selectBtn = play.button;
    screen->selectText = play.caption;
    screen->bestTime = [](int level) { return PersonalBests::Get().BestTime(level); };
    play.caption->gameObject()->setName("Level");
    PadButtons& pad = PadButtons::On(*go);
    pad.primary = {screen->selectBtn.get()};
    pad.secondary = {screen->backBtn.get()};
    // Woken now so the screen switcher can prepare it while hidden.
    go->SetActive(true);
    go->SetActive(false);
    return screen;
}

}  // namespace flipline
