#pragma once
// A panel the game draws a native advertisement into (the ad controller fills it,
// AdsController::SetNativeAds): the native banner of the garage, the slot of the first-start
// prompts, and the native interstitial, a full panel with a loading spinner and a close button
// that works after its countdown.
//
// What the controller registers (icon, picture, headline, call to action, body, the "Ad" label,
// price, store, AdChoices) takes taps: a tap is the advertisement's click. The first time the
// panel is on screen with an advertisement drawn, the advertisement's impression is recorded.
#include <functional>
#include <memory>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/ui/popup_base.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace services {
class NativeAd;
}

namespace flipline {

class AdNativePanel : public PopupBase {
  public:
    // Scene data: the panel's parts (any may be missing).
    engine::Ref<engine::Image> adIcon, adImage, adChoices, adRating;
    engine::Ref<engine::GameObject> adLabel, adCTA, ButtonClick;
    engine::Ref<engine::Text> adHeadline, adCallToAction, adAdvertiser, adBody, adPrice, adStore,
        adMessage;
    // The headline's tap area in banner mode (what a phone's box collider would be).
    engine::Ref<engine::RectTransform> headlineTapArea;
    engine::Ref<engine::Transform> adLoading;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Text> txtClose;
    bool NativeInter = false;
    bool NativeBanner = false;

    // Run-time state.
    bool loadingNativeInter = false;
    float rotateSpeed = 100.0f;
    int totalCountDown = 5;
    // Run once, after the native interstitial has closed.
    std::function<void()> OnInterSuccess;

    void OnNativeLoaded();
    void OnNativeClose();
    void OnClickBanner();
    engine::Routine ShowCloseButton();

    // The advertisement drawn into the panel now (set by the controller).
    void SetDrawn(std::shared_ptr<services::NativeAd> ad);
    const std::shared_ptr<services::NativeAd>& drawn() const { return drawn_; }
    // Registered parts: a tap on one is a click of the drawn advertisement.
    bool Register(engine::GameObject* part);
    void ClearRegistered();
    void OnPartTapped();
    // The banner's headline takes taps over `width` x `height` units, within the banner: from
    // the headline's left edge to the banner's right, around the banner's middle.
    void SizeTapArea(float width, float height);
    // The close button works (the countdown has ended).
    bool closable() const { return closable_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void RecordImpressionWhenShown();

    std::shared_ptr<services::NativeAd> drawn_;
    std::vector<engine::Ref<engine::GameObject>> registered_;
    engine::Event<>::Id loadedListener_ = 0, clickListener_ = 0;
    engine::Coroutine countdown_;
    bool closable_ = false;
    bool closing_ = false;
};

// The panels as the game lays them out, hidden until an advertisement is drawn into them.
// The native banner: a strip across the bottom of the garage's home screen.
AdNativePanel* MakeNativeBanner(engine::Transform* parent);
// The slot of a first-start prompt: a card of `size` at `position` in `parent`.
AdNativePanel* MakeNativePromptSlot(engine::Transform* parent, const std::string& name, float x,
                                    float y, float width, float height);
// The native interstitial over everything under `canvasRoot`, shown at once.
AdNativePanel* MakeNativeInterstitial(engine::Transform* canvasRoot);

}  // namespace flipline
