/*
 * Builds the splash and loading screens as object trees and wires their components' fields by
 * hand. Each builder switches its root object off, adds children and components, fills in the
 * fields, and switches the root on last, because waking a component earlier would let its Awake
 * run on unset fields. MakeSplashScene nests MakeSplashPanel inside its own canvas, while
 * MakeLoadingScreen hangs its panel under a canvas it is given.
 */
#include "game/core/startup_builders.h"

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/core/canvas_scale.h"
#include "game/core/splash_loading.h"
#include "game/core/splash_scene.h"
#include "game/core/ui_loading.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_kit.h"

namespace flipline {

using engine::Vector2;
using namespace ui_kit;

namespace {

constexpr int kSplashSortingOrder = 1000;
// The pictures are named by number from 1, so this must match the highest loading_bg_ number in
// use, and it must be at least 1 because the first picture is shown at once.
constexpr int kLoadingBackgrounds = 5;
constexpr float kBandHeight = 200.0f;
constexpr float kBandSide = 220.0f;  // room for the spinner at the right, kept on both sides

// Light text over the bright splash picture needs a dark edge all round.
engine::Text* Outlined(engine::Text* text) {
    auto* outline = text->gameObject()->AddComponent<engine::Outline>();
    outline->setEffectColor(engine::Color::FromHex(0x3A0F2E).WithAlpha(0.9f));
    outline->setEffectDistance({3.0f, -3.0f});
    return text;
}

// Returns the moving part, not the track. The fill is inset by 10 on each side, so a 960 x 48
// track holds a 940 x 28 bar. It starts at 0 because the splash countdown adds to the current
// amount instead of setting it from the time.
engine::Image* FillBar(engine::Transform* parent, Vector2 position, Vector2 size) {
    engine::RectTransform* track = Box("Bar", parent, position, size);
    AddImage(track, "bar_track")->setRaycastTarget(false);
    auto* fill = Fill("Fill", track, {10, 10})->gameObject()->AddComponent<engine::Image>();
    fill->setColor(palette::kAccent);
    fill->setType(engine::Image::Type::Filled);
    fill->setFillMethod(engine::Image::FillMethod::Horizontal);
    fill->setFillOrigin(static_cast<int>(engine::Image::OriginHorizontal::Left));
    fill->setFillAmount(0.0f);
    fill->setRaycastTarget(false);
    return fill;
}

void Emblem(engine::Transform* parent, Vector2 position) {
    engine::RectTransform* emblem = Box("Emblem", parent, position, {320, 320});
    auto* image = AddImage(emblem, "logo_emblem", engine::Color::white(), false);
    image->setPreserveAspect(true);
    image->setRaycastTarget(false);
}

}  // namespace

// UILoading passes the chosen tip through Localize, so a sentence changed here also changes what
// that lookup receives. The list must keep at least one entry, since MakeLoadingScreen shows the
// first one straight away.
std::vector<std::string> DefaultTipTricks() {
    return {
        "Lean back in the air to land on the rear wheel",
        "Lean forward on steep climbs so the bike does not tip over backwards",
        "Ease off the gas before a big drop to keep the front wheel down",
        "Brake on steep downhills so you do not go over the handlebars",
        "Every full flip in the air pays bonus gold at the finish",
        "Land with both wheels flat to keep your speed",
        "Checkpoints save your place: a revive puts you back at the last one",
        "Explosive crates go off on contact: jump them or keep your distance",
        "Finish faster for up to three stars on every level",
        "Tap the gas gently on narrow ledges instead of holding it down",
        "Upgrade your brake to stop short of traps",
        "Spin the lucky wheel once a day for a free prize",
        "Come back every day to collect the daily login rewards",
    };
}

SplashLoading* MakeSplashPanel(engine::Transform* parent) {
    engine::RectTransform* panel = Fill("SplashLoading", parent);
    engine::GameObject* go = panel->gameObject();
    // Off until every field below is set, so that SplashLoading::Awake finds its content and
    // canvas group and needs no fallback.
    go->SetActive(false);

    engine::RectTransform* content = Fill("Content", panel);
    auto* group = content->gameObject()->AddComponent<engine::CanvasGroup>();
    // Fully transparent to begin with, so the first showing fades in from nothing.
    group->setAlpha(0.0f);
    engine::Image* background = AddImage(content, "splash_bg");  // also catches taps below
    Emblem(content, {0, 170});
    // The game's name is a name in every language.
    engine::Text* title = AddText(Box("Title", content, {0, -80}, {1400, 150}), "", kTitleSize + 24,
                                  engine::TextAnchor::MiddleCenter, true);
    ShowVerbatim(title, "FLIPLINE");
    Outlined(title);
    // The component sits on the panel and not on the content: hiding switches only the content
    // off, and the object that runs the coroutines stays active.
    auto* splash = go->AddComponent<SplashLoading>();
    splash->contentTransform = content;
    splash->background = background;
    // The name is kept beside the image because hiding drops the sprite, and the next showing
    // fetches it again by this name.
    splash->backgroundPicture = "splash_bg";
    splash->canvasGroup = group;
    splash->message = Outlined(AddText(Box("Message", content, {0, -230}, {1400, 70}), "",
                                       kBodySize, engine::TextAnchor::MiddleCenter, true));
    splash->loadingImage = FillBar(content, {0, -320}, {960, 48});
    // The content goes off before the panel goes on, so the panel wakes and registers itself
    // without being seen.
    content->gameObject()->SetActive(false);
    go->SetActive(true);
    return splash;
}

SplashScene* MakeSplashScene(const std::string& loadSceneName) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Splash");
    go->SetActive(false);
    go->AddComponent<engine::Canvas>()->setSortingOrder(kSplashSortingOrder);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution(kReferenceResolution);
    // A match of 1 scales by screen height alone; 0 would scale by width.
    scaler->setMatchWidthOrHeight(1.0f);
    go->AddComponent<CanvasScale>();
    auto* scene = go->AddComponent<SplashScene>();
    scene->loadSceneName = loadSceneName;
    scene->loadingScreen = MakeSplashPanel(go->transform());
    // The nested panel has already switched itself on, but under an inactive parent it becomes
    // active only here, together with the scene component whose loadingScreen is now set.
    go->SetActive(true);
    return scene;
}

UILoading* MakeLoadingScreen(engine::Transform* canvasRoot) {
    engine::RectTransform* panel = Fill("Loading", canvasRoot);
    engine::GameObject* go = panel->gameObject();
    go->SetActive(false);
    auto* loading = go->AddComponent<UILoading>();
    loading->animationIn = PopupAnim::FadeIn;
    loading->animationOut = PopupAnim::FadeOut;
    loading->positionStart = MoveDirection::ParentPosition;
    loading->positionOut = MoveDirection::ParentPosition;
    loading->easeIn = engine::Ease::OutQuad;
    loading->easeOut = engine::Ease::InQuad;
    loading->timeAnimationIn = 0.25f;
    loading->timeAnimationOut = 0.4f;
    // At 300 degrees per second one turn takes 1.2 seconds.
    loading->rotateSpeed = -300.0f;  // clockwise

    for (int i = 1; i <= kLoadingBackgrounds; ++i)
        loading->pictures.push_back("loading_bg_" + std::to_string(i));
    loading->imageBackground = AddImage(Fill("Background", panel), "");
    // Set directly because this screen is up before any ShowLoading call, which is what otherwise
    // picks the picture.
    loading->imageBackground->setSprite(Picture(loading->pictures.front()));

    // Title, hint and spinner share a band along the bottom, clear of the picture's subject.
    engine::RectTransform* band =
        Node("Band", panel, {0, 0}, {1, 0}, {0, 0}, {0, kBandHeight}, {0.5f, 0});
    AddImage(band, "")->setColor(palette::kShade);
    // The negative width is taken off the stretched band: 2 x 220 = 440 less than the band, which
    // leaves 220 free at each end.
    AddText(Node("Title", band, {0, 1}, {1, 1}, {0, -14}, {-2 * kBandSide, 66}, {0.5f, 1}),
            "LOADING", kHeadingSize, engine::TextAnchor::MiddleCenter, true, palette::kAccent);
    loading->tipTricks = DefaultTipTricks();
    // The top inset of 86 clears the title, which ends 14 + 66 = 80 below the band's top edge;
    // with 16 at the bottom, 98 of the band's 200 remain for the hint.
    loading->status =
        AddText(Fill("Hint", band, {kBandSide, 16}, {kBandSide, 86}), loading->tipTricks.front(),
                kBodySize, engine::TextAnchor::MiddleCenter, false, palette::kText);
    // A long or translated tip shrinks from the body size down to the caption size at the least.
    loading->status->setResizeTextForBestFit(true);
    loading->status->setResizeTextMinSize(kCaptionSize);
    loading->status->setResizeTextMaxSize(kBodySize);
    // The offset of -110 is the middle of the 220 kept free at the right end.
    loading->imageFill =
        AddImage(Node("Spinner", band, {1, 0.5f}, {1, 0.5f}, {-kBandSide / 2, 0}, {120, 120}),
                 "spinner", palette::kAccent);
    loading->imageFill->setType(engine::Image::Type::Filled);
    loading->imageFill->setFillMethod(engine::Image::FillMethod::Radial360);
    loading->imageFill->setFillAmount(0.72f);
    loading->imageFill->setRaycastTarget(false);
    go->SetActive(true);
    return loading;
}

}  // namespace flipline
