/*
 * Assembles the in-race screen in code, with no layout file. MakeRaceScreen lays out one panel,
 * hands its label, timer, pause button and flip badge to the UIControl on it, and hands the four
 * hold buttons to a BC_MobileButton. BuildRaceScreen wraps that panel in its own scaled canvas and
 * shows it, while FindRaceScreen returns a screen that already exists so callers can avoid
 * building a second one. Both builders keep their top object inactive while its parts are added
 * and wired, and switch it on only afterwards.
 */
#include "game/race/race_screen_builder.h"

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/core/canvas_scale.h"
#include "game/race/bc_mobile_button.h"
#include "game/race/bc_ui_controller.h"
#include "game/race/key_hint.h"
#include "game/race/race_screen.h"
#include "game/race/tutorial_gameplay.h"
#include "game/race/ui_control.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_anim_base.h"
#include "game/ui/ui_kit.h"

namespace flipline {

using engine::Color;
using engine::RectTransform;
using engine::ShapeStyle;
using engine::SpritePainter;
using engine::Vector2;
using namespace ui_kit;

namespace {

// Side of a hold button in canvas units; the face, the pressed ring and the spacing of the bottom
// row all derive from it.
constexpr float kButtonSize = 210.0f;
// Gap between the screen's edge and the outermost label or button.
constexpr float kMargin = 56.0f;

ShapeStyle Paint(Color top, Color bottom, float border = 0.0f, Color borderColor = {}) {
    ShapeStyle s;
    s.fill = top;
    s.fillBottom = bottom;
    s.borderWidth = border;
    s.borderColor = borderColor;
    return s;
}

// Adds an image to an existing node and returns it, so the caller can go on to change its colour
// or switch off its raycast target.
engine::Image* Picture(RectTransform* rt, engine::SpritePtr sprite, Color tint = Color::white()) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->setSprite(std::move(sprite));
    image->setColor(tint);
    return image;
}

// A round hold button with an icon; a lighter ring shows while it is held.
BC_UIController* HoldButton(engine::Transform* parent, const char* name, Vector2 anchor,
                            Vector2 position, Color top, Color bottom, engine::SpritePtr icon,
                            float iconAngle, float turnArrow = 0.0f) {
    RectTransform* rt = Node(name, parent, anchor, anchor, position, {kButtonSize, kButtonSize});
    // This colour replaces the white tint Picture has just set, making the face slightly
    // see-through. The face stays the touch target; the icon, arrow head and ring above it switch
    // theirs off so that they don't take the press from it.
    Picture(rt, SpritePainter::Circle(kButtonSize, Paint(top, bottom, 6, Color(1, 1, 1, 0.35f))))
        ->setColor(Color(1, 1, 1, 0.82f));
    rt->gameObject()->AddComponent<engine::Button>();
    RectTransform* glyph = Box("Icon", rt, {}, {104, 104});
    // Brake and Gas share the same Arrow() shape and differ only in this angle, 90 against -90
    // degrees, so they point opposite ways.
    glyph->setLocalEulerAngles({0.0f, 0.0f, iconAngle});
    Picture(glyph, std::move(icon))->setRaycastTarget(false);
    // Zero means no arrow head, as for Brake and Gas. The head is a child of the icon, so it would
    // turn with iconAngle too; both lean buttons pass 0 there and mirror each other through
    // turnArrow alone.
    if (turnArrow != 0.0f) {
        // An arrow head on top of the ring shows which way the bike turns.
        RectTransform* head = Box("Arrow", glyph, {0, 50}, {46, 46});
        head->setLocalEulerAngles({0.0f, 0.0f, turnArrow});
        Picture(head, SpritePainter::RegularPolygon(
                          46, 3, 0.0f, Paint(Color::white(), Color(0.9f, 0.92f, 0.96f))))
            ->setRaycastTarget(false);
    }
    // Created after the icon so that it lies over it, at the full size of the face.
    RectTransform* ring = Box("Pressed", rt, {}, {kButtonSize, kButtonSize});
    Picture(ring, SpritePainter::Ring(kButtonSize, 14, Paint(Color::white(), Color(1, 1, 1, 0.7f))))
        ->setRaycastTarget(false);
    auto* hold = rt->gameObject()->AddComponent<BC_UIController>();
    hold->ImgPress = ring->gameObject();
    return hold;
}

engine::SpritePtr Arrow() {
    return SpritePainter::RegularPolygon(104, 3, 0.0f,
                                         Paint(Color::white(), Color(0.9f, 0.92f, 0.96f)));
}

engine::SpritePtr Turn() {
    return SpritePainter::Ring(88, 16, Paint(Color::white(), Color(0.9f, 0.92f, 0.96f)));
}

// Two bars centred 17 units either side of the middle and 22 wide, covering -28 to -6 and 6 to 28,
// which leaves a gap of 12. They ignore raycasts so that a tap on a bar still reaches the pause
// button.
void BuildPauseIcon(RectTransform* button) {
    for (float x : {-17.0f, 17.0f}) {
        RectTransform* bar = Box("Bar", button, {x, 0}, {22, 62});
        Picture(bar, SpritePainter::RoundedRect(22, 62, 8,
                                                Paint(Color::white(), Color(0.9f, 0.9f, 0.95f))))
            ->setRaycastTarget(false);
    }
}

}  // namespace

// The returned UIControl sits on the new panel under `parent`, so it belongs to that object tree
// and not to the caller.
UIControl* MakeRaceScreen(engine::Transform* parent, bool shown) {
    RectTransform* panel = ui_kit::Fill("Ingame", parent);
    // Off until every reference below is set, so the panel is not live while half wired.
    panel->gameObject()->SetActive(false);
    auto* screen = panel->gameObject()->AddComponent<UIControl>();
    screen->state = UIGameState::Ingame;
    // The race's labels and buttons keep their places while the screen comes and goes: it
    // fades rather than slides.
    screen->animationIn = PopupAnim::FadeIn;
    screen->animationOut = PopupAnim::FadeOut;
    screen->positionStart = screen->positionOut = MoveDirection::ParentPosition;
    screen->timeAnimationIn = 0.3f;
    screen->timeAnimationOut = 0.25f;

    // Anchor and pivot are both the top left corner, so the position is the gap between the
    // label's own corner and the screen's; y points up, hence the negative margin. The timer and
    // the pause button are placed the same way from the top centre and the top right.
    RectTransform* label =
        Node("Level", panel, {0, 1}, {0, 1}, {kMargin, -kMargin}, {380, 100}, {0, 1});
    AddImage(label, "chip_dark");
    screen->levelText = AddText(ui_kit::Fill("Text", label, {20, 4}), "", kHeadingSize,
                                engine::TextAnchor::MiddleCenter, true);
    // The text is created empty above because its words come from here, with "1" filling {0} until
    // a race sets its own level.
    Localize(screen->levelText, "LEVEL {0}", {"1"});

    RectTransform* timer =
        Node("Timer", panel, {0.5f, 1}, {0.5f, 1}, {0, -kMargin}, {440, 110}, {0.5f, 1});
    AddImage(timer, "chip_dark");
    screen->timerText = AddText(ui_kit::Fill("Text", timer, {16, 4}), "00:00.00", kHeadingSize,
                                engine::TextAnchor::MiddleCenter, true, palette::kGold);

    RectTransform* pause =
        Node("Pause", panel, {1, 1}, {1, 1}, {-kMargin, -kMargin}, {120, 120}, {1, 1});
    AddImage(pause, "button_round");
    screen->pauseBtn = pause->gameObject()->AddComponent<engine::Button>();
    BuildPauseIcon(pause);

    RectTransform* badge = Box("FlipBadge", panel, {0, 240}, {420, 150});
    AddImage(badge, "button_orange");
    AddText(ui_kit::Fill("Text", badge, {10, 6}), "FLIP!", kTitleSize,
            engine::TextAnchor::MiddleCenter, true);
    auto* anim = badge->gameObject()->AddComponent<UIAnimBase>();
    anim->offsetIn = {0.0f, -60.0f};
    // OutBack runs a little past its end value and comes back, which gives the badge its bounce.
    anim->easeIn = engine::Ease::OutBack;
    anim->timeIn = 0.45f;
    screen->flipAnim = anim;
    // The badge's own switch is off, so turning the panel on below does not show it.
    badge->gameObject()->SetActive(false);

    // Centre of a corner button, measured from both edges: 56 + 105 = 161. The lean buttons sit
    // one button and a gap of 40 further in, at 161 + 210 + 40 = 411; the right-hand pair uses the
    // same distances negated from the right edge.
    float row = kMargin + kButtonSize * 0.5f;
    // On its own object: a second input source removes only itself.
    auto* controls = engine::GameObject::Create("Controls", panel)->AddComponent<BC_MobileButton>();
    Color red0 = Color::FromHex(0xFF6B5A), red1 = Color::FromHex(0xC93426);
    Color grn0 = Color::FromHex(0x5FE07A), grn1 = Color::FromHex(0x23994A);
    Color blu0 = Color::FromHex(0x5AB4FF), blu1 = Color::FromHex(0x2566C9);
    controls->BrakeButton =
        HoldButton(panel, "Brake", {0, 0}, {row, row}, red0, red1, Arrow(), 90.0f);
    controls->RotateLeftButton = HoldButton(
        panel, "RotateLeft", {0, 0}, {row + kButtonSize + 40, row}, blu0, blu1, Turn(), 0, 90.0f);
    controls->RotateRightButton =
        HoldButton(panel, "RotateRight", {1, 0}, {-row - kButtonSize - 40, row}, blu0, blu1, Turn(),
                   0, -90.0f);
    controls->GasButton =
        HoldButton(panel, "Gas", {1, 0}, {-row, row}, grn0, grn1, Arrow(), -90.0f);
    RectTransform* keys = Node("Keys", panel, {0.5f, 0}, {0.5f, 0}, {0, 40}, {900, 50});
    AddText(
        keys,
        "Gas \xE2\x86\x92 / D   Brake \xE2\x86\x90 / A   Lean \xE2\x86\x91 \xE2\x86\x93 / W S   "
        "Pause Esc",
        kCaptionSize, engine::TextAnchor::MiddleCenter, false, palette::kMuted);
    keys->gameObject()->AddComponent<KeyHint>();
    // Over everything else on the screen.
    MakeTutorialGameplay(
        panel, screen, controls->GasButton->rectTransform(), controls->BrakeButton->rectTransform(),
        controls->RotateLeftButton->rectTransform(), controls->RotateRightButton->rectTransform());

    // Switched on once with everything wired, even when it is to end up hidden. Under
    // BuildRaceScreen the canvas above is still off at this point and is turned on later.
    panel->gameObject()->SetActive(true);
    if (!shown) panel->gameObject()->SetActive(false);
    return screen;
}

// Makes a new canvas on every call, so check FindRaceScreen first, as BuildRaceScene does.
UIControl* BuildRaceScreen() {
    engine::GameObject* go = engine::GameObject::CreateWith<RectTransform>("RaceCanvas");
    go->SetActive(false);
    // Under the game's own canvas, so its loading screen and popups cover the race.
    go->AddComponent<engine::Canvas>()->setSortingOrder(5);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution(kReferenceResolution);
    // Matching by height keeps the vertical layout the same on every aspect ratio; a wider screen
    // only moves the edge-anchored buttons apart.
    scaler->setMatchWidthOrHeight(1.0f);
    go->AddComponent<CanvasScale>();
    RectTransform* root = ui_kit::Fill("Screens", go->transform());
    UIControl* screen = MakeRaceScreen(root, true);
    go->SetActive(true);
    // Shown only after the canvas is active, so that the fade-in has a live object to run on.
    screen->Show();
    return screen;
}

// Prefers the registered UIControl and otherwise takes the first object that implements
// IRaceScreen, so another implementation can stand in for it. Null when there is neither.
IRaceScreen* FindRaceScreen() {
    if (UIControl* c = UIControl::Instance()) return c;
    auto all = engine::FindObjectsOfType<IRaceScreen>(true);
    return all.empty() ? nullptr : all.front();
}

}  // namespace flipline
