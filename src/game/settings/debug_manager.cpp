/*
 * Runs the debug mode and builds its panel. MakeDebugPanel creates the widgets and stores them in
 * the manager; Start then hooks up the buttons once, so the references must be filled in by that
 * time. Two separate states decide what is seen: isOn_ switches the panel and the HIDE button on
 * or off, while currentAlpha only fades the panel. The cheats change the player data first and
 * then refresh the garage's top bar, if there is a garage.
 */
#include "game/settings/debug_manager.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_controller.h"
#include "game/core/canvas_scale.h"
#include "game/data/data_manager.h"
#include "game/data/version_info.h"
#include "game/garage/ui_garage.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_toast.h"

namespace flipline {

using namespace ui_kit;

void DebugManager::Awake() {
    PersistentSingleton<DebugManager>::Awake();
    // An object that the base class did not register leaves its state untouched.
    if (!IsRegistered()) return;
    isOn_ = true;
    currentAlpha = 1.0f;
}

void DebugManager::Start() {
    if (versions.empty())
        for (VersionInfo* v : engine::FindObjectsOfType<VersionInfo>(true))
            versions.emplace_back(v);
    if (engine::Button* b = unlockAll.get()) b->onClick.SetListener([this] { UnlockAll(); });
    if (engine::Button* b = addGold.get()) b->onClick.SetListener([this] { OnAddGold(); });
    if (engine::Button* b = hideUI.get()) b->onClick.SetListener([this] { OnHideUIClick(); });
    if (engine::Button* b = nativeAd.get()) b->onClick.SetListener([this] { OnNativeAdClick(); });
    currentAlpha = 1.0f;
    // Called directly because the mode starts on, and SetOn(true) would return at once without
    // showing anything.
    ShowPanel();
}

void DebugManager::SetOn(bool on) {
    // Setting the mode it already has does nothing: no log line, no toast and no change to the
    // panel.
    if (on == isOn_) return;
    engine::Debug::Log(std::string("Debug Modse is ") + (on ? "True" : "False"));
    if (on)
        if (UIToast* toast = UIToast::Instance()) toast->Toast("Debug mode is ON");
    isOn_ = on;
    ShowPanel();
}

void DebugManager::ShowPanel() {
    if (engine::GameObject* panel = homeUI.get()) panel->SetActive(isOn_);
    // HIDE is not a child of the panel, so it needs a switch of its own. The fade is not reset
    // here: a panel faded out before the mode went off is still faded when it comes back on.
    if (engine::Button* b = hideUI.get()) b->gameObject()->SetActive(isOn_);
}

// Takes the new total, not a step. With kTapsToSwitch at 10, totals 1 to 9 are just stored, 10
// switches on and keeps the count, and 11 sets it back to 0 and switches off, so counting starts
// afresh.
void DebugManager::SetCount(int count) {
    count_ = count;
    if (count_ == kTapsToSwitch) {
        SetOn(true);
    } else if (count_ > kTapsToSwitch) {
        count_ = 0;
        SetOn(false);
    }
}

void DebugManager::UnlockAll() {
    if (DataManager* dm = DataManager::Instance()) dm->UnlockAll();
    if (UIGarage* garage = m_uiGarage.get()) garage->UpdateTopBarUI();
}

void DebugManager::OnAddGold() {
    if (DataManager* dm = DataManager::Instance()) dm->OnSoftCurrencyChanged(kGoldGift);
    if (UIGarage* garage = m_uiGarage.get()) garage->UpdateTopBarUI();
}

void DebugManager::OnHideUIClick() {
    engine::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    // Flips between the two ends: 1 becomes 0, and 0 becomes 1. Raycasts follow the alpha, so the
    // invisible panel does not catch taps meant for the screen below.
    currentAlpha = currentAlpha > 0.5f ? 0.0f : 1.0f;
    group->setAlpha(currentAlpha);
    group->setBlocksRaycasts(currentAlpha > 0.5f);
}

void DebugManager::OnNativeAdClick() {
    if (AdsController* ads = AdsController::Instance()) ads->LoadNativeInter(nullptr);
}

// ---- the panel -----------------------------------------------------------------------------

namespace {

// Over the screens and the loading screen, under the advertisements.
constexpr int kDebugSortingOrder = 2500;

// The button is made with an empty caption and gets a label of its own, so that Localize can set
// the text from `key` and `args`. At 300 wide, the panel's three buttons with centres 330 apart
// leave gaps of 30.
engine::Button* DebugButton(engine::RectTransform* parent, const char* name, float x,
                            const std::string& key, std::vector<std::string> args = {}) {
    engine::Button* b = AddButton(parent, name, "", "button_grey", {x, 0}, {300, 96});
    engine::Text* label =
        AddText(Fill("Label", static_cast<engine::RectTransform*>(b->transform()), {14, 10}), "",
                kCaptionSize, engine::TextAnchor::MiddleCenter, true);
    Localize(label, key, std::move(args));
    return b;
}

}  // namespace

void MakeDebugPanel(DebugManager* debug) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Debug");
    engine::Object::DontDestroyOnLoad(go);
    go->AddComponent<engine::Canvas>()->setSortingOrder(kDebugSortingOrder);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution(kReferenceResolution);
    scaler->setMatchWidthOrHeight(1.0f);
    go->AddComponent<CanvasScale>();
    auto* root = static_cast<engine::RectTransform*>(go->transform());

    // Under the garage's header, in the middle.
    engine::RectTransform* panel =
        Node("Panel", root, {0.5f, 1}, {0.5f, 1}, {-90, -175}, {1000, 130}, {0.5f, 1});
    AddImage(panel, "chip_dark");
    // The group sits on the panel and not on the root, so fading takes the tag and the three cheat
    // buttons but spares HIDE.
    auto* group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::RectTransform* tag = Node("Tag", panel, {0, 1}, {0, 1}, {16, 20}, {230, 40}, {0, 0});
    AddImage(tag, "chip_dark", palette::kAccent);
    AddText(Fill("Text", tag, {6, 2}), "DEBUG", kSmallestSize, engine::TextAnchor::MiddleCenter,
            true);
    debug->unlockAll = DebugButton(panel, "UnlockAll", -330, "UNLOCK ALL");
    // The amount is written out here apart from kGoldGift; change both together.
    debug->addGold = DebugButton(panel, "AddGold", 0, "+{0} GOLD", {"100000"});
    debug->nativeAd = DebugButton(panel, "NativeAd", 330, "NATIVE AD");
    debug->homeUI = panel->gameObject();
    debug->canvasGroup = group;
    // HIDE stays when the panel fades, to bring it back.
    engine::RectTransform* side =
        Node("Side", root, {0.5f, 1}, {0.5f, 1}, {560, -175}, {260, 130}, {0.5f, 1});
    debug->hideUI = DebugButton(side, "Hide", 0, "HIDE");
    // Narrows the standard 300 to 250 so that the button fits its 260 wide holder.
    static_cast<engine::RectTransform*>(debug->hideUI->transform())->setSizeDelta({250, 96});
}

}  // namespace flipline
