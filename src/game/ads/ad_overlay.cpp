/*
 * Shows one full-screen advertisement at a time and reports its impression, reward, clicks and
 * dismissal back to it. MakeAdOverlay builds the hidden widgets and puts the component on the
 * canvas, and Awake registers it as the network's surface. PresentFullScreen then takes an
 * advertisement, fills the widgets and shows them. From there Update runs left_ down, and
 * ShowCountdown derives the close button, the bar and the status line from it. A close press ends
 * in Dismiss, either directly or through the confirm question, which holds the countdown. A null
 * ad_ means nothing is showing, and the handlers return early on it.
 */
#include "game/ads/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/ui.h"
#include "game/ui/localized_text.h"
#include "game/ui/pad_buttons.h"
#include "game/ui/ui_kit.h"

namespace flipline {

using namespace ui_kit;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using services::AdFormat;

namespace {

// The result goes through Localize in Fill, unlike the advertisement's own texts. Any format
// without a case of its own gets the interstitial's title.
const char* FormatTitle(AdFormat f) {
    switch (f) {
        case AdFormat::Rewarded:
            return "Rewarded video";
        case AdFormat::AppOpen:
            return "App open ad";
        default:
            return "Interstitial";
    }
}

// What the advertisement itself says, shown as it comes.
void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
    ShowVerbatim(t.get(), text);
}

// Rounds up, so 4.2 gives "5" and 0.3 still gives "1"; "0" appears only once the time has run out.
// Negative input counts as 0.
std::string WholeSeconds(double s) {
    return std::to_string(int(std::ceil(std::max(0.0, s))));
}

}  // namespace

// An empty picture gives a null sprite. Each call builds a new texture, so keep the result instead
// of calling this every frame.
engine::SpritePtr SpriteOf(const services::AdPicture& p, const std::string& name) {
    if (p.empty()) return nullptr;
    auto texture = std::make_shared<engine::Texture>(p.width, p.height, p.rgba);
    texture->setName(name);
    return engine::Sprite::FromTexture(texture, name);
}

// ---- the component -------------------------------------------------------------------------

void AdOverlay::Awake() {
    // From here on the network can hand advertisements to PresentFullScreen; OnDestroy withdraws
    // the registration.
    services::AdNetwork::Get().SetSurface(this);
    if (engine::Button* b = closeBtn.get()) b->onClick.SetListener([this] { OnClosePressed(); });
    if (engine::Button* b = actionBtn.get()) b->onClick.SetListener([this] { OnClicked(); });
    if (engine::Button* b = pictureBtn.get()) b->onClick.SetListener([this] { OnClicked(); });
    if (engine::Button* b = confirmResume.get())
        b->onClick.SetListener([this] {
            // Update skips the countdown while this flag is set, so clearing it resumes from the
            // seconds that were left.
            confirming_ = false;
            if (engine::GameObject* c = confirm.get()) c->SetActive(false);
        });
    // Goes straight to Dismiss: OnClosePressed would only ask again, as left_ is still above 0
    // here.
    if (engine::Button* b = confirmClose.get()) b->onClick.SetListener([this] { Dismiss(); });
}

void AdOverlay::OnDestroy() {
    services::AdNetwork& net = services::AdNetwork::Get();
    // Another surface may have been registered since Awake, so only this object's own registration
    // is removed. An advertisement still up is then reported as dismissed, so that it does not end
    // without a report.
    if (net.surface() == this) net.SetSurface(nullptr);
    if (ad_) ad_->ReportDismissed();
}

bool AdOverlay::PresentFullScreen(std::shared_ptr<services::FullScreenAd> ad) {
    // A second advertisement is refused while one is up, which leaves the first one's countdown
    // and reports untouched.
    if (ad_ || !ad) return false;
    ad_ = std::move(ad);
    total_ = left_ = std::max(0.0, ad_->showSeconds());
    impressionSent_ = false;
    earned_ = false;
    confirming_ = false;
    Fill(*ad_);
    if (engine::GameObject* c = confirm.get()) c->SetActive(false);
    if (engine::GameObject* c = content.get()) c->SetActive(true);
    ShowCountdown();
    return true;
}

std::optional<AdFormat> AdOverlay::showing() const {
    if (!ad_) return std::nullopt;
    return ad_->format();
}

// Stricter than the button itself: a rewarded advertisement with time left has a working close
// button, yet this is false because pressing it only opens the question.
bool AdOverlay::closable() const {
    return ad_ && !confirming_ && left_ <= 0.0;
}

void AdOverlay::Fill(const services::FullScreenAd& ad) {
    const services::AdCreative& c = ad.creative();
    Localize(formatLabel.get(), FormatTitle(ad.format()));
    SetText(advertiser, c.advertiser);
    SetText(headline, c.headline);
    SetText(body, c.body);
    SetText(actionLabel, c.callToAction);
    // Both sprites are held in members until Dismiss. A creative without a picture sets null here,
    // which also replaces the picture of the advertisement before it.
    pictureSprite_ = SpriteOf(c.image, "ad_picture");
    iconSprite_ = SpriteOf(c.icon, "ad_icon");
    if (engine::Image* p = picture.get()) p->setSprite(pictureSprite_);
    if (engine::Image* i = icon.get()) i->setSprite(iconSprite_);
}

void AdOverlay::Update() {
    if (!ad_) return;
    if (!impressionSent_) {
        // The first frame it is drawn on is its impression.
        impressionSent_ = true;
        ad_->ReportImpression();
    }
    if (!confirming_ && left_ > 0.0) {
        left_ -= engine::Time::unscaledDeltaTime();
        if (left_ <= 0.0) {
            // Landing on exactly 0 closes the outer condition for later frames, so the reward is
            // reported once per advertisement.
            left_ = 0.0;
            if (ad_->format() == AdFormat::Rewarded) {
                earned_ = true;
                ad_->ReportRewardEarned();
            }
        }
    }
    ShowCountdown();
}

void AdOverlay::ShowCountdown() {
    if (!ad_) return;
    const bool rewarded = ad_->format() == AdFormat::Rewarded;
    const bool done = left_ <= 0.0;
    // The close button shows the seconds left until it works; a rewarded one works at once.
    const bool showX = done || rewarded;
    SetText(countdown, showX ? "" : WholeSeconds(left_));
    if (engine::GameObject* x = closeIcon.get()) x->SetActive(showX);
    if (engine::Button* b = closeBtn.get()) b->setInteractable(showX);
    if (RectTransform* bar = progress.get()) {
        // With 2 of 5 seconds left the share is 1 - 2/5 = 0.6. A total of 0 would divide by zero,
        // so it counts as a full bar.
        float share = std::clamp(total_ > 0 ? float(1.0 - left_ / total_) : 1.0f, 0.0f, 1.0f);
        bar->setAnchorMax({share, 1.0f});
        // A sliced bar cannot be thinner than its ends: none at all until there is room.
        bar->gameObject()->SetActive(share > 0.03f);
    }
    const char* line;
    if (rewarded)
        line = done ? "Reward earned! Close the video to collect it."
                    : "Watch to the end for your reward: {0} s";
    else if (ad_->format() == AdFormat::AppOpen)
        line = done ? "Tap the cross to go back to the game." : "Back to the game in {0} s";
    else
        line = done ? "You can close the ad now." : "You can close the ad in {0} s";
    // The seconds fill {0}; the lines for a finished countdown have no placeholder and ignore
    // them.
    Localize(status.get(), line, {WholeSeconds(left_)});
}

void AdOverlay::OnClosePressed() {
    if (!ad_) return;
    if (left_ > 0.0 && ad_->format() == AdFormat::Rewarded) {
        // Closing early costs the reward: ask first, and hold the video meanwhile.
        confirming_ = true;
        if (engine::GameObject* c = confirm.get()) c->SetActive(true);
        return;
    }
    if (left_ > 0.0) return;
    Dismiss();
}

void AdOverlay::OnClicked() {
    if (!ad_) return;
    ad_->ReportClick();
}

void AdOverlay::Dismiss() {
    if (!ad_) return;
    // The state is cleared and the widgets hidden before the report goes out. If the report leads
    // to another advertisement being presented, PresentFullScreen finds ad_ empty and nothing
    // afterwards hides the new one. The local pointer keeps the old advertisement alive until its
    // report is done.
    std::shared_ptr<services::FullScreenAd> ad = std::move(ad_);
    ad_.reset();
    confirming_ = false;
    if (engine::GameObject* c = confirm.get()) c->SetActive(false);
    if (engine::GameObject* c = content.get()) c->SetActive(false);
    pictureSprite_.reset();
    iconSprite_.reset();
    ad->ReportDismissed();
}

// ---- the overlay's look --------------------------------------------------------------------

namespace {

constexpr Color kBackdrop{0.055f, 0.078f, 0.118f, 1.0f};
constexpr float kCreativeWidth = 1240.0f;

engine::Button* CloseButton(RectTransform* parent, AdOverlay& o) {
    RectTransform* rt = Node("Close", parent, {1, 1}, {1, 1}, {-36, -30}, {120, 120}, {1, 1});
    AddImage(rt, "button_round");
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    RectTransform* x = Box("Icon", rt, {0, 0}, {64, 64});
    AddImage(x, "icon_close")->setRaycastTarget(false);
    // The cross and the seconds share the button's face: ShowCountdown switches the cross on and
    // blanks the seconds, or the reverse.
    o.closeIcon = x->gameObject();
    o.countdown = AddText(Fill("Seconds", rt), "5", kHeadingSize, TextAnchor::MiddleCenter, true,
                          palette::kGold);
    return button;
}

void BuildTopBar(RectTransform* root, AdOverlay& o) {
    RectTransform* badge = Node("Badge", root, {0, 1}, {0, 1}, {40, -52}, {250, 84}, {0, 1});
    AddImage(badge, "button_orange");
    AddText(Fill("Text", badge), "TEST AD", kBodySize, TextAnchor::MiddleCenter, true);
    o.formatLabel =
        AddText(Node("Format", root, {0, 1}, {0, 1}, {320, -52}, {700, 84}, {0, 1}), "Interstitial",
                kBodySize, TextAnchor::MiddleLeft, false, palette::kMuted);
    o.closeBtn = CloseButton(root, o);
}

void BuildCreative(RectTransform* root, AdOverlay& o) {
    // The picture, framed, with the headline on it; a tap on it is a click.
    RectTransform* frame = Box("Picture", root, {0, 95}, {kCreativeWidth, 650});
    AddImage(frame, "panel_light");
    RectTransform* pic = Fill("Image", frame, {14, 14});
    o.picture = AddImage(pic, "");
    // The picture covers most of the frame, so it must let taps through to the button on the frame
    // behind it.
    o.picture->setRaycastTarget(false);
    o.pictureBtn = frame->gameObject()->AddComponent<engine::Button>();
    o.headline = AddText(Node("Headline", frame, {0, 1}, {0, 1}, {56, -44}, {980, 190}, {0, 1}), "",
                         76, TextAnchor::UpperLeft, true);

    RectTransform* row = Box("Info", root, {0, -330}, {kCreativeWidth, 170});
    RectTransform* iconRt = Node("Icon", row, {0, 0.5f}, {0, 0.5f}, {0, 0}, {150, 150}, {0, 0.5f});
    o.icon = AddImage(iconRt, "");
    o.icon->setRaycastTarget(false);
    // The size is relative to the row: 1240 - 620 leaves 620 units, from 180 to 800. The icon ends
    // at 150 and the 400-unit action button starts at 840, so a change to one of these widths
    // needs the others checked.
    o.advertiser = AddText(Node("Advertiser", row, {0, 1}, {1, 1}, {180, -4}, {-620, 60}, {0, 1}),
                           "", 36, TextAnchor::MiddleLeft, true);
    o.body = AddText(Node("Body", row, {0, 1}, {1, 1}, {180, -62}, {-620, 100}, {0, 1}), "", 32,
                     TextAnchor::UpperLeft, false, palette::kMuted);
    // Created with an empty caption, since the real one comes with each advertisement and goes
    // into the label added below. The button is then pinned to the row's right edge.
    engine::Button* action = AddButton(row, "Action", "", "button_green", {0, 0}, {400, 130});
    auto* actionRt = static_cast<RectTransform*>(action->transform());
    actionRt->SetAnchors({1, 0.5f}, {1, 0.5f});
    actionRt->setPivot({1, 0.5f});
    actionRt->setAnchoredPosition({0, 0});
    o.actionLabel =
        AddText(Fill("Label", actionRt, {16, 8}), "", kBodySize, TextAnchor::MiddleCenter, true);
    o.actionBtn = action;
}

void BuildProgress(RectTransform* root, AdOverlay& o) {
    RectTransform* track = Box("Progress", root, {0, -452}, {kCreativeWidth, 18});
    AddImage(track, "bar_track");
    // Zero size and offset leave the width to the anchors alone. ShowCountdown moves the right
    // anchor, so a share of 0.6 fills 744 of the track's 1240 units.
    RectTransform* fill = Node("Fill", track, {0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0.5f});
    AddImage(fill, "bar_fill", palette::kAccent)->setRaycastTarget(false);
    o.progress = fill;
    o.status = AddText(Box("Status", root, {0, -500}, {kCreativeWidth, 56}), "", kCaptionSize,
                       TextAnchor::MiddleCenter, false, palette::kText);
}

void BuildConfirm(RectTransform* root, AdOverlay& o) {
    RectTransform* panel = Fill("Confirm", root);
    AddImage(Fill("Dim", panel), "", Color(0, 0, 0, 0.6f));
    RectTransform* card = Box("Card", panel, {0, 0}, {1000, 480});
    AddImage(card, "panel_dark");
    AddText(Node("Title", card, {0, 1}, {1, 1}, {0, -40}, {-80, 100}, {0.5f, 1}),
            "Close the video?", kHeadingSize, TextAnchor::MiddleCenter, true, palette::kGold);
    AddText(Node("Body", card, {0, 0.5f}, {1, 0.5f}, {0, 30}, {-120, 120}),
            "If you close it now you will not get the reward.", kBodySize,
            TextAnchor::MiddleCenter);
    o.confirmResume = AddButton(card, "Resume", "RESUME", "button_green", {210, -150}, {360, 120});
    o.confirmClose = AddButton(card, "Close", "CLOSE", "button_grey", {-210, -150}, {360, 120});
    // The reference is to the whole panel, so the dimming and the card appear and vanish together.
    o.confirm = panel->gameObject();
}

}  // namespace

AdOverlay* MakeAdOverlay(engine::Transform* canvasRoot) {
    RectTransform* root = Fill("FullScreen", canvasRoot);
    engine::GameObject* go = root->gameObject();
    go->SetActive(false);
    // The backdrop takes every tap, so nothing of the game is reachable under the ad.
    AddImage(Fill("Backdrop", root), "", kBackdrop);
    // On the canvas, which stays awake: the network's surface from the start.
    auto* overlay = canvasRoot->gameObject()->AddComponent<AdOverlay>();
    BuildTopBar(root, *overlay);
    BuildCreative(root, *overlay);
    BuildProgress(root, *overlay);
    BuildConfirm(root, *overlay);
    overlay->content = go;
    // The pad: B closes (when the close button would); never a click on the advertisement.
    PadButtons::On(*go).secondary = {overlay->closeBtn};
    PadButtons& confirm = PadButtons::On(*overlay->confirm);
    confirm.primary = {overlay->confirmResume};
    confirm.secondary = {overlay->confirmClose};
    // Hidden separately from the content, which would otherwise bring the question up with it when
    // it is activated.
    overlay->confirm->SetActive(false);
    return overlay;
}

}  // namespace flipline
