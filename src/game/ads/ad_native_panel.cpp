/*
 * Builds the layouts that hold a native advertisement (a banner, a card for prompts, a full-screen
 * interstitial) and runs them while they are on screen. The Make functions return the panel
 * inactive, its texts and pictures still empty, with the widgets stored in the panel's fields.
 * NativeInter and NativeBanner choose the behaviour in OnEnable, so they have to be set before the
 * object is activated. SetDrawn hands over the advertisement in drawn_, which impressions, clicks,
 * the spinner and the banner's refresh all depend on. Registered parts pass their taps to the
 * panel, and the interstitial closes only through its countdown and OnNativeClose.
 */
#include "game/ads/ad_native_panel.h"

#include <array>
#include <cmath>

#include "engine/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/time.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_controller.h"
#include "game/core/game_manager.h"
#include "game/settings/debug_manager.h"
#include "game/ui/localized_text.h"
#include "game/ui/pad_buttons.h"
#include "game/ui/ui_kit.h"
#include "services/native_ad.h"

namespace flipline {

using namespace ui_kit;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;

namespace {

// Taps on a registered part of the panel are the advertisement's clicks.
class NativePartTap : public engine::Component, public engine::IPointerClickHandler {
  public:
    // ClearRegistered empties this reference but leaves the component on its part, so a part that
    // is no longer registered still receives taps and ignores them.
    engine::Ref<AdNativePanel> panel;
    void OnPointerClick(engine::PointerEventData&) override {
        if (AdNativePanel* p = panel.get()) p->OnPartTapped();
    }
};

}  // namespace

void AdNativePanel::Awake() {
    PopupBase::Awake();
    // SetListener makes this the button's only listener, so one press cannot start OnNativeClose
    // twice.
    if (engine::Button* b = btnClose.get()) b->onClick.SetListener([this] { OnNativeClose(); });
}

// An interstitial waits for its advertisement and starts the countdown; a banner listens for
// clicks; a panel with neither flag subscribes to nothing. The listener ids double as "already
// subscribed" marks, with 0 meaning none.
void AdNativePanel::OnEnable() {
    AdsController* ads = AdsController::Instance();
    if (NativeInter) {
        // With an advertisement set before the panel is shown, the spinner never appears.
        loadingNativeInter = drawn_ == nullptr;
        if (ads && loadedListener_ == 0)
            loadedListener_ = ads->OnNativeLoaded.Add([this] { OnNativeLoaded(); }, this);
        if (engine::Transform* spin = adLoading.get())
            spin->gameObject()->SetActive(loadingNativeInter);
        // Started even when there is no AdsController or nothing has loaded, so the player can
        // always get out of the interstitial.
        countdown_ = StartCoroutine(ShowCloseButton());
    } else if (NativeBanner && ads && clickListener_ == 0) {
        clickListener_ = ads->OnNativeClick.Add(
            [this] {
                AdsController* a = AdsController::Instance();
                // Only a tap on this banner's own advertisement refreshes it.
                if (a && drawn_ && a->lastClickedNative == drawn_) OnClickBanner();
            },
            this);
    }
    // The status line is for the developer: shown in debug mode only.
    if (engine::Text* m = adMessage.get()) {
        DebugManager* debug = DebugManager::Instance();
        m->gameObject()->SetActive(debug && debug->IsOn());
    }
}

// Mirrors OnEnable: a hidden panel must not react to the controller's events.
void AdNativePanel::OnDisable() {
    if (AdsController* ads = AdsController::Instance()) {
        if (loadedListener_) ads->OnNativeLoaded.Remove(loadedListener_);
        if (clickListener_) ads->OnNativeClick.Remove(clickListener_);
    }
    // Back to 0 even when the controller is gone; otherwise the next OnEnable would take the old
    // ids for live subscriptions and not subscribe.
    loadedListener_ = clickListener_ = 0;
}

// The spinner turns on unscaled time, so it keeps moving while the game's time is stopped. The
// impression is polled here because the panel may reach enough opacity some frames after it was
// enabled.
void AdNativePanel::Update() {
    if (NativeInter && loadingNativeInter)
        if (engine::Transform* spin = adLoading.get())
            spin->Rotate(engine::Vector3::forward(),
                         -rotateSpeed * engine::Time::unscaledDeltaTime());
    RecordImpressionWhenShown();
}

// Records at most one impression per advertisement, and only when the panel is active in the
// hierarchy with an effective alpha of at least 0.5. During a fade-in the frames below half
// opacity do not count.
void AdNativePanel::RecordImpressionWhenShown() {
    if (!drawn_ || drawn_->impressionRecorded()) return;
    if (!gameObject()->activeInHierarchy()) return;
    if (engine::CanvasGroup::EffectiveAlpha(gameObject()) < 0.5f) return;
    drawn_->RecordImpression();
}

// Null is allowed: taps and impressions then do nothing. On an interstitial that is already
// waiting, call this before the loaded event arrives, since OnNativeLoaded leaves the spinner
// running while drawn_ is null.
void AdNativePanel::SetDrawn(std::shared_ptr<services::NativeAd> ad) {
    drawn_ = std::move(ad);
}

// Makes a part report its taps to this panel; false only for a null part. An existing tap
// component is reused, so registering a part again does not make one tap count twice.
bool AdNativePanel::Register(engine::GameObject* part) {
    if (!part) return false;
    auto* tap = part->GetComponent<NativePartTap>();
    if (!tap) tap = part->AddComponent<NativePartTap>();
    tap->panel = this;
    // Pictures made by PictureOn start with raycasts off and would otherwise never be tapped.
    if (auto* graphic = part->GetComponent<engine::Graphic>()) graphic->setRaycastTarget(true);
    registered_.emplace_back(part);
    return true;
}

void AdNativePanel::ClearRegistered() {
    // Parts may have been destroyed since they were registered, hence the check on each. Raycast
    // targets are left as they are.
    for (auto& part : registered_)
        if (part)
            if (auto* tap = part->GetComponent<NativePartTap>()) tap->panel = nullptr;
    registered_.clear();
}

// Stretches the headline's tap area from the headline's left edge to at most the banner's right
// edge, and centres it on the banner's height. In the 860-wide banner the headline starts at -250
// and the banner ends at 430, so a width of 900 is cut to 680 and a width of 300 stays.
void AdNativePanel::SizeTapArea(float width, float height) {
    RectTransform* area = headlineTapArea.get();
    engine::Text* headline = adHeadline.get();
    RectTransform* banner = rectTransform();
    if (!area || !headline || !banner) return;
    auto* head = static_cast<RectTransform*>(headline->transform());
    engine::Rect box = banner->rect();
    // The headline has to be a direct child of the banner: its local position is used as a point
    // in the banner's space, the same space as box.
    engine::Vector3 at = head->localPosition();
    float left = at.x + head->rect().xMin();
    float right = std::min(box.xMax(), left + width);
    float h = std::min(height, box.height);
    // Placed from the headline's own origin, as its child.
    area->SetAnchors(head->pivot(), head->pivot());
    area->setPivot({0.5f, 0.5f});
    area->setSizeDelta({std::max(0.0f, right - left), h});
    // The centre is computed in the banner's space, and subtracting the headline's origin turns it
    // into the child's. In the example above, x is (-250 + 430) / 2 + 250 = 340.
    area->setAnchoredPosition({(left + right) * 0.5f - at.x, box.center().y - at.y});
    if (auto* g = area->GetComponent<engine::Graphic>()) g->setRaycastTarget(true);
}

// Only reports the click to the advertisement. The banner's refresh runs from the controller's
// OnNativeClick, not from here.
void AdNativePanel::OnPartTapped() {
    if (drawn_) drawn_->RecordClick();
}

void AdNativePanel::OnNativeLoaded() {
    // The controller's event is heard by every waiting panel; this one has its own only when
    // its advertisement has been drawn.
    if (!NativeInter || !drawn_) return;
    loadingNativeInter = false;
    if (engine::Transform* spin = adLoading.get()) spin->gameObject()->SetActive(false);
}

// Shows the start value for two seconds, because of the wait before the loop, then each lower
// number for one. With totalCountDown at 3 the player sees 3, 3, 2, 1 and the button works after
// four seconds. The waits are in real time, so a paused game does not hold them up.
engine::Routine AdNativePanel::ShowCloseButton() {
    closable_ = false;
    // Not clickable from the first frame: the countdown decides when it works.
    if (engine::Button* b = btnClose.get()) b->setInteractable(false);
    Localize(txtClose.get(), "{0}", {std::to_string(totalCountDown)});
    co_await engine::WaitForSecondsRealtime(1.0f);
    for (int n = totalCountDown; n >= 1; --n) {
        Localize(txtClose.get(), "{0}", {std::to_string(n)});
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
    Localize(txtClose.get(), "X");
    closable_ = true;
    if (engine::Button* b = btnClose.get()) b->setInteractable(true);
}

void AdNativePanel::OnNativeClose() {
    // Once, and only after the countdown: a second press must not run the success again.
    if (!NativeInter || !closable_ || closing_) return;
    // Set before Hide, as the panel is still on screen while it fades and could be pressed again.
    closing_ = true;
    if (engine::Button* b = btnClose.get()) b->setInteractable(false);
    Hide([this] {
        // The callback is moved out and the field emptied before the call, so it runs once and may
        // itself assign a new one. The panel is destroyed last, after the callback has returned.
        std::function<void()> done = std::move(OnInterSuccess);
        OnInterSuccess = nullptr;
        if (done) done();
        engine::Object::Destroy(gameObject());
    });
}

// Runs for each click on this banner's own advertisement. The enlarged tap area goes dead until
// SizeTapArea turns it on again, and the hand hint is hidden on the first click only, remembered
// in the controller rather than in the panel.
void AdNativePanel::OnClickBanner() {
    if (!NativeBanner) return;
    if (RectTransform* area = headlineTapArea.get())
        if (auto* g = area->GetComponent<engine::Graphic>()) g->setRaycastTarget(false);
    if (GameManager* gm = GameManager::Instance()) gm->ShowNativeDefault();
    AdsController* ads = AdsController::Instance();
    if (!ads || ads->firstClickNative) return;
    ads->firstClickNative = true;
    if (engine::GameObject* hint = ButtonClick.get()) hint->SetActive(false);
}

// ---- the layouts ---------------------------------------------------------------------------

namespace {

constexpr Color kInk = Color::FromHex(0x1C2636);
constexpr Color kInkMuted = Color::FromHex(0x5A6478);
constexpr Color kAdMark = Color::FromHex(0xF2B705);
constexpr Color kCta = Color::FromHex(0x1A73E8);

// Dark words on the light card: no shadow.
engine::Text* Ink(RectTransform* rt, const std::string& key, int size, TextAnchor align, bool bold,
                  Color color = kInk) {
    engine::Text* t = AddText(rt, key, size, align, bold, color);
    if (auto* shadow = rt->GetComponent<engine::Shadow>()) shadow->setEnabled(false);
    return t;
}

// Five stars in a row, for a filled image whose fill shows the rating.
engine::SpritePtr StarRow(Color colour) {
    // Each star has a square cell of 48 by 48 pixels, which makes the texture 240 wide.
    const int h = 48, w = h * 5;
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 0);
    // A five-pointed star of radius 1 around the origin, point up: ten corners, and a point
    // is inside when a ray from it crosses the outline an odd number of times.
    std::array<Vector2, 10> corners;
    // Even corners are the tips at radius 1, odd ones the notches at 0.4, 36 degrees apart. Corner
    // 0 is (0, -1), which points up because y grows downwards in the pixel rows.
    for (int i = 0; i < 10; ++i) {
        float r = i % 2 == 0 ? 1.0f : 0.4f;
        float a = 3.14159265f * float(i) / 5.0f;
        corners[size_t(i)] = {r * std::sin(a), -r * std::cos(a)};
    }
    auto inside = [&corners](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            Vector2 a = corners[i], b = corners[j];
            // The first test is true only for edges that cross the height y, so b.y - a.y is never
            // zero in the division.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int cover = 0;
            // Sixteen samples per pixel, in a 4 by 4 grid, smooth the edges. Sample 5 lies at
            // (0.375, 0.375) inside the pixel.
            for (int s = 0; s < 16; ++s) {
                float sx = float(x % h) + (float(s % 4) + 0.5f) / 4.0f;
                float sy = float(y) + (float(s / 4) + 0.5f) / 4.0f;
                // Maps the pixel to star units with a radius of 0.46 * 48 = 22.08. The centre sits
                // a little low, at 25.92, because the top tip reaches a full radius but the lower
                // tips only 0.81 of it; this leaves about 4 pixels free above and below.
                float u = (sx - h * 0.5f) / (h * 0.46f), v = (sy - h * 0.54f) / (h * 0.46f);
                cover += inside(u, v);
            }
            uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            // Every pixel gets the colour, even an empty one, and only alpha draws the shape, so
            // blending at the edges does not bring in black. With 8 of 16 samples covered, alpha
            // is 127.
            p[0] = uint8_t(colour.r * 255);
            p[1] = uint8_t(colour.g * 255);
            p[2] = uint8_t(colour.b * 255);
            p[3] = uint8_t(cover * 255 / 16);
        }
    auto texture = std::make_shared<engine::Texture>(w, h, rgba);
    texture->setName("native_stars");
    return engine::Sprite::FromTexture(texture, "native_stars");
}

// The rating: empty stars under a row filled as far as the rating goes.
engine::Image* Rating(RectTransform* parent, Vector2 at, float height, Vector2 pivot) {
    // Returns the filled row, empty until its fill amount is set to the rating divided by 5. A
    // rating of 3.5 gives 0.7, which cuts at pixel 168 of 240, the middle of the fourth star. The
    // grey row is on the parent object, so hiding the returned image alone leaves it visible.
    RectTransform* rt = Node("Rating", parent, pivot, pivot, at, {height * 5, height}, pivot);
    auto* back = rt->gameObject()->AddComponent<engine::Image>();
    back->setSprite(StarRow(Color::FromHex(0xC9CFDA)));
    back->setRaycastTarget(false);
    RectTransform* fill = Fill("Fill", rt);
    auto* stars = fill->gameObject()->AddComponent<engine::Image>();
    stars->setSprite(StarRow(Color::FromHex(0xF5A623)));
    stars->setType(engine::Image::Type::Filled);
    stars->setFillMethod(engine::Image::FillMethod::Horizontal);
    stars->setFillAmount(0.0f);
    stars->setRaycastTarget(false);
    return stars;
}

// The yellow "Ad" mark every native advertisement must carry, as wide as its word.
engine::GameObject* AdMark(RectTransform* parent, Vector2 at, Vector2 pivot, float height) {
    RectTransform* rt = Node("AdLabel", parent, pivot, pivot, at, {height * 2, height}, pivot);
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->setColor(kAdMark);
    auto* row = rt->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->setPadding({height * 0.3f, height * 0.3f, 0, 0});
    row->setChildControlWidth(true);
    row->setChildControlHeight(true);
    // Replaces the starting width of twice the height by the word's preferred width plus 0.3 of
    // the height on each side.
    rt->gameObject()->AddComponent<engine::ContentSizeFitter>()->setHorizontalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    engine::Text* word =
        Ink(Fill("Text", rt), "Ad", int(height * 0.62f), TextAnchor::MiddleCenter, true);
    // Here the box follows the word; best fit would size the word by the box.
    word->setResizeTextForBestFit(false);
    return rt->gameObject();
}

engine::Image* PictureOn(RectTransform* rt, bool preserve = true) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->setPreserveAspect(preserve);
    // Off until Register makes the picture a part of the advertisement.
    image->setRaycastTarget(false);
    return image;
}

// The call to action: a blue button face with its words.
void Cta(AdNativePanel* panel, RectTransform* rt, int size) {
    auto* face = rt->gameObject()->AddComponent<engine::Image>();
    face->setSprite(Picture("button_blue"));
    face->setType(engine::Image::Type::Sliced);
    face->setColor(Color::white());
    panel->adCTA = rt->gameObject();
    panel->adCallToAction = AddText(Fill("Label", rt, {14, 22}), "", size, TextAnchor::MiddleCenter,
                                    true, Color::white());
}

// The developer's status line, along the bottom edge.
void StatusLine(AdNativePanel* panel, RectTransform* card) {
    // Hangs from its top edge 4 units below the card, so it takes no room from the layout.
    engine::Text* m = Ink(Node("Message", card, {0, 0}, {1, 0}, {0, -4}, {-20, 26}, {0.5f, 1}), "",
                          22, TextAnchor::UpperLeft, false, kInkMuted);
    m->setResizeTextForBestFit(false);
    m->setFontSize(20);
    m->gameObject()->SetActive(false);
    panel->adMessage = m;
}

AdNativePanel* NewPanel(engine::Transform* parent, const std::string& name, Vector2 anchor,
                        Vector2 at, Vector2 size, Vector2 pivot) {
    RectTransform* rt = Node(name, parent, anchor, anchor, at, size, pivot);
    // Inactive before the component is added, so that OnEnable does not run until the caller has
    // set the flags and fields.
    rt->gameObject()->SetActive(false);
    auto* panel = rt->gameObject()->AddComponent<AdNativePanel>();
    FadeInPlace(*panel);
    return panel;
}

// A light card, as advertisements are set apart from the game's dark panels.
void Card(RectTransform* rt) {
    AddImage(rt, "panel_light");
}

}  // namespace

// The text column starts at 180 and is 860 - 460 = 400 wide, so it ends at 580, exactly where the
// call to action begins (860 - 30 - 250). Changing the button's width or margin means changing the
// headline, byline and store line too.
AdNativePanel* MakeNativeBanner(engine::Transform* parent) {
    constexpr float W = 860, H = 190;
    AdNativePanel* panel = NewPanel(parent, "NativeBanner", {0.5f, 0}, {0, 40}, {W, H}, {0.5f, 0});
    panel->NativeBanner = true;
    RectTransform* card = panel->rectTransform();
    Card(card);
    panel->adIcon =
        PictureOn(Node("Icon", card, {0, 0.5f}, {0, 0.5f}, {20, 0}, {140, 140}, {0, 0.5f}));
    // Up to two lines of headline.
    RectTransform* head = Node("Headline", card, {0, 1}, {1, 1}, {180, -12}, {-460, 80}, {0, 1});
    panel->adHeadline = Ink(head, "", 36, TextAnchor::MiddleLeft, true);
    // The headline's tap area: sized by the controller, never past the banner itself.
    RectTransform* tap =
        Node("TapArea", head, {0, 0.5f}, {0, 0.5f}, {0, 0}, {W - 180, 80}, {0, 0.5f});
    // An invisible image that exists only to catch taps. It stays off until SizeTapArea has given
    // it its size.
    auto* tapImage = tap->gameObject()->AddComponent<engine::Image>();
    tapImage->setColor(Color::clear());
    tapImage->setRaycastTarget(false);
    panel->headlineTapArea = tap;
    // The "Ad" mark and the advertiser after it, however long the mark's word is.
    RectTransform* byline = Node("Byline", card, {0, 1}, {1, 1}, {180, -96}, {-460, 36}, {0, 1});
    auto* row = byline->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->setSpacing(14);
    row->setChildControlWidth(true);
    row->setChildControlHeight(true);
    // The mark keeps the width of its word, and the advertiser, with the only flexible width in
    // the row, takes the rest.
    row->setChildForceExpandWidth(false);
    row->setChildAlignment(TextAnchor::MiddleLeft);
    panel->adLabel = AdMark(byline, {0, 0}, {0, 1}, 36);
    panel->adAdvertiser = Ink(Node("Advertiser", byline, {0, 1}, {0, 1}, {0, 0}, {100, 36}, {0, 1}),
                              "", 30, TextAnchor::MiddleLeft, false, kInkMuted);
    panel->adAdvertiser->gameObject()->AddComponent<engine::LayoutElement>()->setFlexibleWidth(1);
    panel->adRating = Rating(card, {180, 18}, 34, {0, 0});
    panel->adStore = Ink(Node("Store", card, {0, 0}, {1, 0}, {370, 18}, {-650, 34}, {0, 0}), "", 26,
                         TextAnchor::MiddleLeft, false, kInkMuted);
    RectTransform* cta =
        Node("CallToAction", card, {1, 0.5f}, {1, 0.5f}, {-30, -4}, {250, 100}, {1, 0.5f});
    Cta(panel, cta, 34);
    panel->adChoices =
        PictureOn(Node("AdChoices", card, {1, 1}, {1, 1}, {-10, -10}, {34, 34}, {1, 1}));
    // The hint until the first tap: a hand by the call to action.
    RectTransform* hint = Node("ButtonClick", cta, {1, 0}, {1, 0}, {22, -22}, {64, 64}, {1, 0});
    // The hand overlaps the call to action and must let taps through to it.
    AddImage(hint, "icon_hand")->setRaycastTarget(false);
    panel->ButtonClick = hint->gameObject();
    StatusLine(panel, card);
    return panel;
}

AdNativePanel* MakeNativePromptSlot(engine::Transform* parent, const std::string& name, float x,
                                    float y, float width, float height) {
    // Sets neither flag, so this panel has no countdown, no close button and no controller events,
    // only impressions and taps on its parts.
    AdNativePanel* panel =
        NewPanel(parent, name, {0.5f, 0.5f}, {x, y}, {width, height}, {0.5f, 0.5f});
    RectTransform* card = panel->rectTransform();
    Card(card);
    const float pad = 24, imageH = (width - 2 * pad) * 336.0f / 640.0f;
    panel->adLabel = AdMark(card, {pad, -pad}, {0, 1}, 34);
    panel->adChoices =
        PictureOn(Node("AdChoices", card, {1, 1}, {1, 1}, {-pad, -pad}, {34, 34}, {1, 1}));
    panel->adImage = PictureOn(Node("Image", card, {0.5f, 1}, {0.5f, 1}, {0, -pad - 46},
                                    {width - 2 * pad, imageH}, {0.5f, 1}));
    // The upper parts are placed down from the top edge and the rating, price and button up from
    // the bottom, so the height must leave room for both. At a width of 688 the picture is 336
    // high and top is -422; the body then ends 618 below the top and the rating begins 176 above
    // the bottom, which needs a height of at least 794.
    float top = -pad - 46 - imageH - 16;
    panel->adIcon = PictureOn(Node("Icon", card, {0, 1}, {0, 1}, {pad, top}, {96, 96}, {0, 1}));
    panel->adHeadline =
        Ink(Node("Headline", card, {0, 1}, {1, 1}, {pad + 112, top}, {-2 * pad - 112, 54}, {0, 1}),
            "", 38, TextAnchor::MiddleLeft, true);
    panel->adAdvertiser = Ink(Node("Advertiser", card, {0, 1}, {1, 1}, {pad + 112, top - 54},
                                   {-2 * pad - 112, 40}, {0, 1}),
                              "", 28, TextAnchor::MiddleLeft, false, kInkMuted);
    panel->adBody =
        Ink(Node("Body", card, {0, 1}, {1, 1}, {0, top - 112}, {-2 * pad, 84}, {0.5f, 1}), "", 28,
            TextAnchor::UpperLeft, false, kInkMuted);
    panel->adRating = Rating(card, {pad, pad + 118}, 34, {0, 0});
    panel->adPrice = Ink(Node("Price", card, {1, 0}, {1, 0}, {-pad, pad + 118}, {200, 34}, {1, 0}),
                         "", 26, TextAnchor::MiddleRight, false, kInkMuted);
    RectTransform* cta =
        Node("CallToAction", card, {0, 0}, {1, 0}, {0, pad}, {-2 * pad, 92}, {0.5f, 0});
    Cta(panel, cta, kBodySize);
    StatusLine(panel, card);
    return panel;
}

AdNativePanel* MakeNativeInterstitial(engine::Transform* canvasRoot) {
    RectTransform* root = Fill("NativeInter", canvasRoot);
    // Same order as in NewPanel: inactive first, then the component and its flag.
    root->gameObject()->SetActive(false);
    auto* panel = root->gameObject()->AddComponent<AdNativePanel>();
    panel->NativeInter = true;
    FadeInPlace(*panel, 0.25f, 0.25f);
    AddImage(Fill("Dim", root), "", Color(0, 0, 0, 0.85f));  // catches every tap meant below

    constexpr float W = 1560, H = 860;
    RectTransform* card = Box("Card", root, {0, -10}, {W, H});
    Card(card);
    const float pad = 40, imageW = 860, imageH = imageW * 336.0f / 640.0f;
    RectTransform* picture =
        Node("Image", card, {0, 0.5f}, {0, 0.5f}, {pad, 30}, {imageW, imageH}, {0, 0.5f});
    panel->adImage = PictureOn(picture);
    panel->adLabel = AdMark(card, {pad, -pad}, {0, 1}, 40);
    // The right column: colX is 40 + 860 + 40 = 940 and colW is 1560 - 940 - 40 = 580, which
    // leaves the same 40 margin on the right as on the left.
    float colX = pad + imageW + 40, colW = W - colX - pad;
    panel->adIcon = PictureOn(Node("Icon", card, {0, 1}, {0, 1}, {colX, -110}, {140, 140}, {0, 1}));
    panel->adHeadline =
        Ink(Node("Headline", card, {0, 1}, {0, 1}, {colX, -270}, {colW, 130}, {0, 1}), "",
            kHeadingSize, TextAnchor::UpperLeft, true);
    panel->adAdvertiser =
        Ink(Node("Advertiser", card, {0, 1}, {0, 1}, {colX + 160, -150}, {colW - 160, 56}, {0, 1}),
            "", 34, TextAnchor::MiddleLeft, false, kInkMuted);
    panel->adBody = Ink(Node("Body", card, {0, 1}, {0, 1}, {colX, -410}, {colW, 170}, {0, 1}), "",
                        34, TextAnchor::UpperLeft, false, kInkMuted);
    panel->adRating = Rating(card, {colX, 200}, 44, {0, 0});
    panel->adStore =
        Ink(Node("Store", card, {0, 0}, {0, 0}, {colX + 240, 200}, {colW - 240, 44}, {0, 0}), "",
            30, TextAnchor::MiddleLeft, false, kInkMuted);
    panel->adPrice = Ink(Node("Price", card, {0, 0}, {0, 0}, {colX, 150}, {colW, 40}, {0, 0}), "",
                         30, TextAnchor::MiddleLeft, false, kInkMuted);
    RectTransform* cta =
        Node("CallToAction", card, {0, 0}, {0, 0}, {colX, pad}, {colW, 110}, {0, 0});
    Cta(panel, cta, kHeadingSize);
    // AdChoices in the picture's top right corner, clear of the "Ad" mark in every language.
    panel->adChoices =
        PictureOn(Node("AdChoices", picture, {1, 1}, {1, 1}, {-10, -10}, {40, 40}, {1, 1}));

    // The spinner while the advertisement is on its way.
    RectTransform* spinner =
        Node("Loading", card, {0, 0.5f}, {0, 0.5f}, {pad + imageW / 2, 30}, {130, 130});
    AddImage(spinner, "spinner", palette::kAccent)->setRaycastTarget(false);
    panel->adLoading = spinner;

    // The close button with its countdown, top right of the card.
    engine::Button* close = AddButton(card, "Close", "", "button_round", {0, 0}, {110, 110});
    auto* closeRt = static_cast<RectTransform*>(close->transform());
    // Moves the button from the card's centre to its corner. With anchors and pivot both at the
    // top right, the offset puts the button's own corner 30 units inside the card.
    closeRt->SetAnchors({1, 1}, {1, 1});
    closeRt->setAnchoredPosition({-30, -30});
    closeRt->setPivot({1, 1});
    panel->btnClose = close;
    panel->txtClose =
        AddText(Fill("Count", closeRt, {8, 8}), "", kHeadingSize, TextAnchor::MiddleCenter, true);
    StatusLine(panel, card);
    // A gamepad can close the panel too. OnNativeClose checks the countdown itself, so an early
    // press does nothing.
    PadButtons::On(*root->gameObject()).secondary = {close};
    return panel;
}

}  // namespace flipline
