#pragma once
// The game's drawing of the ad network's full-screen advertisements (services::AdSurface): a
// clearly labelled test advertisement over everything, with its countdown and close button,
// so the whole loop can be played in the window.
//
// Interstitials and app-open advertisements can be closed once their countdown has run out.
// A rewarded advertisement pays only when its countdown ends; its close button works from the
// start, but closing it earlier asks first and then pays nothing. The countdown runs on
// unscaled time: the game's time scale is 0 while an advertisement is up. A tap on the
// advertisement counts as a click.
#include <memory>
#include <optional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "services/ad_network.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace flipline {

class AdOverlay : public engine::Behaviour, public services::AdSurface {
  public:
    // Scene data.
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Text> formatLabel, countdown, advertiser, headline, body, status,
        actionLabel;
    engine::Ref<engine::Image> picture, icon;
    engine::Ref<engine::RectTransform> progress;  // its right anchor shows the share run
    engine::Ref<engine::Button> closeBtn, actionBtn, pictureBtn;
    engine::Ref<engine::GameObject> closeIcon;
    // The "close without the reward?" question of a rewarded advertisement.
    engine::Ref<engine::GameObject> confirm;
    engine::Ref<engine::Button> confirmResume, confirmClose;

    bool PresentFullScreen(std::shared_ptr<services::FullScreenAd> ad) override;

    // The format on screen, if any.
    std::optional<services::AdFormat> showing() const;
    // The close button would close the advertisement now (for a rewarded one: with its reward).
    bool closable() const;
    double secondsLeft() const { return left_; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void Fill(const services::FullScreenAd& ad);
    void ShowCountdown();
    void OnClosePressed();
    void OnClicked();
    void Dismiss();

    std::shared_ptr<services::FullScreenAd> ad_;
    double left_ = 0.0;
    double total_ = 0.0;
    bool impressionSent_ = false;
    bool earned_ = false;
    bool confirming_ = false;
    engine::SpritePtr pictureSprite_, iconSprite_;
};

// Builds the overlay, hidden, under `canvasRoot` (a 1920 x 1080 reference canvas).
AdOverlay* MakeAdOverlay(engine::Transform* canvasRoot);

// A sprite of one of the network's pictures.
engine::SpritePtr SpriteOf(const services::AdPicture& picture, const std::string& name);

}  // namespace flipline
