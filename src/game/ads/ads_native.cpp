// Native advertisements: the first-start one kept for the language and age prompts, the
// requests that walk a unit list and draw what arrives into a panel, the native banner and
// interstitial, and the drawing of an advertisement into a panel.
#include <algorithm>
#include <cmath>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/render/texture.h"
#include "engine/ui/ui.h"
#include "game/ads/ad_native_panel.h"
#include "game/ads/ad_overlay.h"
#include "game/ads/ads_controller.h"
#include "game/analytics/firebase_logger.h"
#include "game/data/data_manager.h"
#include "game/ui/localized_text.h"
#include "services/ad_network.h"

namespace flipline {

namespace {

// Spells out the result of a registration for the log lines in SetNativeAds.
std::string TrueFalse(bool b) {
    return b ? "True" : "False";
}

}  // namespace

// One running RequestNativeAd: its list, its own place in it and the panel it draws into.
struct AdsController::NativeRequest {
    // A copy, so the walk does not depend on the caller's list while answers are awaited.
    AdUnitList ids;
    // Held per request, so two panels asking from the same list do not move each other's place.
    AdUnitCursor cursor;
    // May yield null by the time an answer comes, so it is read again and tested at each use.
    engine::Ref<AdNativePanel> panel;
};

// Accepts a null panel and a panel without a message field, so the callbacks can pass on whatever
// their reference still yields.
void AdsController::PanelText(AdNativePanel* panel, const std::string& text) {
    if (panel && panel->adMessage) ShowVerbatim(panel->adMessage.get(), text);
}

// ---- the first-start advertisement ---------------------------------------------------------

void AdsController::LoadNativeFirstOpen(bool reset) {
    LoadPromptNative(false, reset);
}

void AdsController::LoadNativeAge(bool reset) {
    LoadPromptNative(true, reset);
}

// Serves both prompts: age chooses the unit list and its cursor, then travels with the request so
// that the answer is matched to the same pair. The answer goes to OnFirstOpenNativeAnswer, which
// comes back here with reset false to try the next unit.
void AdsController::LoadPromptNative(bool age, bool reset) {
    // Without consent, or without a unit, nothing comes: the start-up does not wait for it.
    if (!CanRequestAds()) {
        adCount += 1;
        return;
    }
    AdUnitCursor& cursor = age ? nativeAgeRetry : nativeOpenRetry;
    // Trimmed for both: an identifier written with a space around it is still the unit.
    std::optional<std::string> unit =
        cursor.Take(age ? setup.units.native_age : setup.units.native_open, reset);
    Debug(age ? "Admob native age request" : "Admob native first open request");
    if (!unit) {
        adCount += 1;
        return;
    }
    FirebaseLogger::NativeCall(*unit);
    // The network's answer is not handled where it arrives. It is posted through the relay, which
    // hands the controller to the posted function, so neither callback captures this.
    Relay main = MainThread();
    std::string id = *unit;
    services::AdNetwork::Get().LoadNative(id, [main, age, id](const services::NativeLoad& r) {
        main.Post([r, age, id](AdsController& ads) { ads.OnFirstOpenNativeAnswer(r, age, id); });
    });
}

// Raises adCount once for a whole walk, not once per unit. If two units fail and the third loads,
// the two failures only move the cursor and the success adds 1. If the last one fails, Advance
// returns false and that adds the 1.
void AdsController::OnFirstOpenNativeAnswer(const services::NativeLoad& r, bool age,
                                            const std::string& unit) {
    const std::string what = age ? "age" : "first open";
    if (!r.ad) {
        Debug("Native ad " + what + " load failed: " + r.error.message);
        FirebaseLogger::NativeCallFail(unit);
        // Must be the cursor LoadPromptNative took the unit from; the other one would move the
        // wrong list.
        AdUnitCursor& cursor = age ? nativeAgeRetry : nativeOpenRetry;
        if (!cursor.Advance()) {
            adCount += 1;
            return;
        }
        if (age)
            LoadNativeAge(false);
        else
            LoadNativeFirstOpen(false);
        return;
    }
    Debug("Native ad " + what + " load success");
    FirebaseLogger::NativeReady(unit);
    // Both prompts share this one slot, so a later arrival replaces the earlier advertisement,
    // which is destroyed first.
    if (nativeAdOpen) nativeAdOpen->Destroy();
    nativeAdOpen = r.ad;
    adCount += 1;
    Relay main = MainThread();
    services::NativeAd::Listener l;
    // The panel is looked up when the impression comes, not now, because SetNativeOpen may name it
    // only after the load.
    l.impression = [main, unit, what] {
        main.Post([unit, what](AdsController& ads) {
            ads.Debug("Native ad " + what + " impression!!");
            PanelText(ads.nativeFirstOpen.get(), "Native ad " + what + " impression!");
            FirebaseLogger::NativeImpression(unit);
        });
    };
    l.clicked = [main, ad = r.ad] {
        main.Post([ad](AdsController& ads) { ads.lastClickedNative = ad; });
    };
    nativeAdOpen->SetListener(std::move(l));
}

// The panel is remembered even when no advertisement is held. In that case SetNativeAds returns at
// once and leaves the panel as it was.
void AdsController::SetNativeOpen(AdNativePanel* adNativePanel) {
    nativeFirstOpen = adNativePanel;
    SetNativeAds(nativeAdOpen, adNativePanel);
}

// ---- requests ------------------------------------------------------------------------------

void AdsController::RequestNativeDefault(AdNativePanel* panel) {
    // With banners switched off the panel is hidden rather than left empty. The level and daily
    // requests below do not have this condition.
    if (!UseAdmobBanner()) {
        if (panel) panel->gameObject()->SetActive(false);
        return;
    }
    RequestNativeAd(setup.units.native_default, panel, true);
}

void AdsController::RequestNativeLevel(AdNativePanel* panel) {
    RequestNativeAd(setup.units.native_level, panel, true);
}

void AdsController::RequestNativeDaily(AdNativePanel* panel) {
    RequestNativeAd(setup.units.native_daily, panel, true);
}

// Starts a walk through ids for one panel and returns at once. The request object is shared by the
// pending callbacks, which keep it alive from one unit to the next and let it go after the last
// answer. The reset argument matters only for the first unit, since later steps pass false.
void AdsController::RequestNativeAd(const AdUnitList& ids, AdNativePanel* panel, bool reset) {
    auto request = std::make_shared<NativeRequest>();
    request->ids = ids;
    request->panel = panel;
    NextNative(request, reset);
}

void AdsController::NextNative(const std::shared_ptr<NativeRequest>& request, bool reset) {
    // Checked again before each unit, so a walk stops if requests are no longer allowed.
    if (!CanRequestAds()) return;
    std::optional<std::string> unit = request->cursor.Take(request->ids, reset);
    // With no unit to ask for, the walk ends quietly: the panel is not drawn and OnNativeLoaded is
    // not raised.
    if (!unit) return;
    Debug("Native ad call: " + *unit);
    PanelText(request->panel.get(), "Native call id: " + *unit);
    FirebaseLogger::NativeCall(*unit);
    Relay main = MainThread();
    std::string id = *unit;
    // The callback owns a share of the request and its own copy of the identifier, as the locals
    // here are gone when the answer comes.
    services::AdNetwork::Get().LoadNative(id, [main, request, id](const services::NativeLoad& r) {
        main.Post([r, request, id](AdsController& ads) { ads.OnNativeAnswer(r, request, id); });
    });
}

// One step of the walk. A failure moves the cursor and calls NextNative again; a success attaches
// the listener and posts the drawing.
void AdsController::OnNativeAnswer(const services::NativeLoad& r,
                                   const std::shared_ptr<NativeRequest>& request,
                                   const std::string& unit) {
    // Null here does not stop the walk: PanelText ignores it, and the drawing step tests the
    // reference once more.
    AdNativePanel* panel = request->panel.get();
    if (!r.ad) {
        Debug("Native ads HandleAdFailedToLoad: " + r.error.message);
        PanelText(panel, "Native ads load failed: " + r.error.message);
        FirebaseLogger::NativeCallFail(unit);
        if (request->cursor.Advance()) NextNative(request, false);
        return;
    }
    Debug("Native ads loaded: " + unit);
    PanelText(panel, "Native ads loaded");
    FirebaseLogger::NativeReady(unit);
    Relay main = MainThread();
    // Copies for the callbacks below, because r and request are references that hold only during
    // this call.
    std::shared_ptr<services::NativeAd> ad = r.ad;
    engine::Ref<AdNativePanel> target = request->panel;
    services::NativeAd::Listener l;
    l.clicked = [main, ad] {
        main.Post([ad](AdsController& ads) {
            ads.Debug("Native ads clicked!!");
            // Set before OnNativeClick is raised, so its handlers already find the advertisement
            // that was clicked.
            ads.lastClickedNative = ad;
            ads.OnNativeClick.Invoke();
        });
    };
    l.impression = [main, unit, target] {
        main.Post([unit, target](AdsController& ads) {
            ads.Debug("Native ads impression!!");
            PanelText(target.get(), "Native ads impression!");
            FirebaseLogger::NativeImpression(unit);
        });
    };
    // Attached before the drawing is posted, so the first impression already has a listener.
    ad->SetListener(std::move(l));
    // Drawn on the frame after it arrived, as the panel expects.
    main.Post([ad, target](AdsController& ads) {
        ads.Debug("GG mobile ads ExecuteInUpdate " + ad->unitId());
        // The panel may have gone between the answer and this step. The drawing is then left out,
        // yet OnNativeLoaded is still raised.
        if (AdNativePanel* p = target.get()) ads.SetNativeAds(ad, p);
        ads.OnNativeLoaded.Invoke();
    });
}

// Returns the panel straight away, while its advertisement is still being requested. Without a
// canvas it returns null, having already run OnSuccess, so the caller's flow goes on either way.
AdNativePanel* AdsController::LoadNativeInter(std::function<void()> OnSuccess) {
    engine::Transform* canvas = MainCanvas.get();
    if (!canvas) {
        Debug("no canvas for the native interstitial");
        if (OnSuccess) OnSuccess();
        return nullptr;
    }
    AdNativePanel* panel = MakeNativeInterstitial(canvas);
    // Bringing the volume back is part of this callback, so it has to run when the panel is
    // finished with; nothing else here undoes the fade to 0 below.
    panel->OnInterSuccess = [OnSuccess] {
        SetVolumeFade(1.0f, 1.0f);
        if (OnSuccess) OnSuccess();
    };
    HideMrecDefault();
    SetVolumeFade(0.0f, 0.25f);
    panel->Show();
    // Sent after the panel is shown, so the player may see it before there is anything drawn in
    // it.
    RequestNativeAd(setup.units.native_inter, panel, true);
    return panel;
}

// ---- drawing -------------------------------------------------------------------------------

float AdsController::BannerSizeScale() const {
    // Falls back to 0.75 when there is no data manager to read the setting from.
    DataManager* dm = DataManager::Instance();
    return dm ? dm->gameConfig().BannerSizeScale : 0.75f;
}

// Scales bannerSizeH by the device scale and by how the screen's shape compares with 1920 by 1080.
// On a screen of that shape the last factor is 1; at 2400 by 1080 it is 1080 * 1920 / (2400 *
// 1080) = 0.8.
float AdsController::GetBannerSize() const {
    // At least 1, so that a screen reporting no width cannot cause a division by zero.
    float w = float(std::max(1, engine::Screen::width()));
    float h = float(std::max(1, engine::Screen::height()));
    return bannerSizeH * services::AdNetwork::Get().DeviceScale() * (h * 1920.0f) / (w * 1080.0f);
}

// Leaves an icon alone if both sides fit within iconSizeW. Otherwise the height becomes iconSizeW
// and the width follows the proportions: with a limit of 100, an icon of 400 by 200 becomes 200 by
// 100, so a wide one may still exceed the limit in width. A height of 0 is returned unchanged,
// which also keeps it out of the division.
std::pair<int, int> AdsController::ShownIconSize(int width, int height) {
    if (height <= 0 || (width <= iconSizeW && height <= iconSizeW)) return {width, height};
    return {int(std::floor(float(width) / float(height) * float(iconSizeW))), iconSizeW};
}

// Returns an empty picture for an empty source or a target side that is not positive. The source
// is left untouched.
services::AdPicture AdsController::Resize(const services::AdPicture& picture, int newWidth,
                                          int newHeight) {
    services::AdPicture out;
    if (picture.empty() || newWidth <= 0 || newHeight <= 0) return out;
    out.width = newWidth;
    out.height = newHeight;
    out.rgba.resize(size_t(newWidth) * size_t(newHeight) * 4);
    // Source pixels per target pixel. Going from 4 columns to 2 gives 2, so target column 1
    // averages source columns 2 and 3. Going from 2 to 4 gives 0.5, and the lower bound of one
    // pixel below makes target column 1 read source column 0.
    const float sx = float(picture.width) / float(newWidth);
    const float sy = float(picture.height) / float(newHeight);
    for (int y = 0; y < newHeight; ++y)
        for (int x = 0; x < newWidth; ++x) {
            // The source area under this pixel, averaged with premultiplied alpha so the
            // transparent corners do not darken the edges.
            int x0 = int(std::floor(float(x) * sx)),
                x1 = std::max(x0 + 1, int(std::ceil(float(x + 1) * sx)));
            int y0 = int(std::floor(float(y) * sy)),
                y1 = std::max(y0 + 1, int(std::ceil(float(y + 1) * sy)));
            // Rounding up in float can step past the last column or row, which would read outside
            // the pixel data.
            x1 = std::min(x1, picture.width);
            y1 = std::min(y1, picture.height);
            double r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int v = y0; v < y1; ++v)
                for (int u = x0; u < x1; ++u) {
                    const uint8_t* p =
                        &picture.rgba[(size_t(v) * size_t(picture.width) + size_t(u)) * 4];
                    double alpha = p[3] / 255.0;
                    r += p[0] * alpha;
                    g += p[1] * alpha;
                    b += p[2] * alpha;
                    a += alpha;
                    ++n;
                }
            uint8_t* q = &out.rgba[(size_t(y) * size_t(newWidth) + size_t(x)) * 4];
            // With only transparent pixels the alpha sum is 0 and the divisions below have no
            // meaning, so the result is plain transparent.
            if (n == 0 || a <= 0.0) {
                q[0] = q[1] = q[2] = q[3] = 0;
                continue;
            }
            // Dividing by the alpha sum undoes the weighting. An opaque pixel of red 255 beside a
            // transparent one gives r = 255 and a = 1, so red stays 255, while alpha becomes 1 / 2
            // * 255, rounded to 128.
            q[0] = uint8_t(std::lround(r / a));
            q[1] = uint8_t(std::lround(g / a));
            q[2] = uint8_t(std::lround(b / a));
            q[3] = uint8_t(std::lround(a / n * 255.0));
        }
    return out;
}

// Fills whichever views the panel has, since each may be missing, and registers them with the
// panel as parts of the advertisement. A null advertisement or panel changes nothing.
void AdsController::SetNativeAds(const std::shared_ptr<services::NativeAd>& ad,
                                 AdNativePanel* panel) {
    if (!ad || !panel) return;
    // The revenue report, once per advertisement however many panels it is drawn into.
    if (paidReported_.insert(ad->requestNumber()).second) {
        Relay main = MainThread();
        ad->AddPaidHandler([main](const services::AdValue& v) {
            main.Post([v](AdsController& ads) { ads.OnAdPaid(v); });
        });
    }
    // Has to come before the Register calls below, otherwise the views registered for the previous
    // advertisement would be mixed with the new ones.
    panel->ClearRegistered();
    panel->SetDrawn(ad);
    // The request number keeps the sprite names of different advertisements apart.
    const std::string tag = "native_" + std::to_string(ad->requestNumber());

    if (engine::Image* icon = panel->adIcon.get()) {
        services::AdPicture picture = ad->icon();
        if (!picture.empty()) {
            auto [w, h] = ShownIconSize(picture.width, picture.height);
            if (w != picture.width || h != picture.height) picture = Resize(picture, w, h);
            icon->setSprite(SpriteOf(picture, tag + "_icon"));
            icon->setPreserveAspect(true);
            Debug("register icon: " + TrueFalse(panel->Register(icon->gameObject())));
        } else {
            // Puts the stock icon in place, so that the icon of an advertisement drawn earlier
            // does not stay. It is not registered.
            icon->setSprite(adIconSprite);
        }
    }
    if (engine::Image* image = panel->adImage.get(); image && !ad->image().empty()) {
        image->setSprite(SpriteOf(ad->image(), tag + "_image"));
        image->setPreserveAspect(true);  // the picture keeps its width to height
        panel->Register(image->gameObject());
    }
    if (engine::Image* choices = panel->adChoices.get(); choices && !ad->adChoicesLogo().empty()) {
        choices->setSprite(SpriteOf(ad->adChoicesLogo(), tag + "_adchoices"));
        choices->setPreserveAspect(true);
        Debug("register adchoices: " + TrueFalse(panel->Register(choices->gameObject())));
    }
    if (engine::Text* headline = panel->adHeadline.get(); headline && !ad->headline().empty()) {
        ShowVerbatim(headline, ad->headline());
        bool registered = panel->Register(headline->gameObject());
        if (panel->NativeBanner) {
            // While firstClickNative is set the tap height is multiplied by the configured scale:
            // with the 0.75 fallback, 200 becomes 150. Otherwise the full banner height is used.
            float height = GetBannerSize() * (firstClickNative ? BannerSizeScale() : 1.0f);
            panel->SizeTapArea(bannerSizeW, height);
        }
        Debug("register Headline: " + TrueFalse(registered));
    }
    if (engine::GameObject* label = panel->adLabel.get())
        Debug("register ad label: " + TrueFalse(panel->Register(label)));
    // Written even when empty, which clears the name left by an earlier advertisement. This view
    // is shown but not registered.
    if (engine::Text* advertiser = panel->adAdvertiser.get())
        ShowVerbatim(advertiser, ad->advertiser());
    if (engine::Text* cta = panel->adCallToAction.get()) {
        ShowVerbatim(cta, ad->callToAction());
        // The button object is registered, not the text on it.
        if (engine::GameObject* button = panel->adCTA.get())
            Debug("register CTA: " + TrueFalse(panel->Register(button)));
    }
    if (engine::Text* body = panel->adBody.get()) {
        ShowVerbatim(body, ad->body());
        Debug("register ad body: " + TrueFalse(panel->Register(body->gameObject())));
    }
    if (engine::Image* rating = panel->adRating.get()) {
        // Turns a rating out of 5 into a fill from 0 to 1, so 4.5 stars fill 0.9 of the row.
        if (ad->starRating() > 0.0) rating->setFillAmount(float(ad->starRating() / 5.0));
        // The row of stars is shown for an advertisement that has a rating.
        if (engine::Transform* row = rating->transform()->parent())
            row->gameObject()->SetActive(ad->starRating() > 0.0);
    }
    if (engine::Text* price = panel->adPrice.get(); price && !ad->price().empty()) {
        ShowVerbatim(price, ad->price());
        panel->Register(price->gameObject());
    }
    if (engine::Text* store = panel->adStore.get(); store && !ad->store().empty()) {
        ShowVerbatim(store, ad->store());
        panel->Register(store->gameObject());
    }
    // Done last, so a hidden panel appears only once its contents are in place.
    panel->gameObject()->SetActive(true);
}

}  // namespace flipline
