#pragma once
// The developer's debug mode: a small panel over the screens with UNLOCK ALL, +100000 GOLD and
// a test native interstitial, and HIDE to fade the panel out of the way. It starts on and the
// game flow switches it off at start-up; afterwards the tenth tap on the version label of the
// options screen switches it on and the eleventh off again.
#include <vector>

#include "engine/object.h"
#include "game/core/singleton.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace engine

namespace flipline {

class UIGarage;
class VersionInfo;

class DebugManager : public PersistentSingleton<DebugManager> {
  public:
    // Scene data.
    engine::Ref<UIGarage> m_uiGarage;
    engine::Ref<engine::GameObject> homeUI;
    engine::Ref<engine::Button> unlockAll, addGold, hideUI, nativeAd;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::vector<engine::Ref<VersionInfo>> versions;

    static constexpr int kTapsToSwitch = 10;
    static constexpr int kGoldGift = 100000;

    bool IsOn() const { return isOn_; }
    void SetOn(bool on);
    int Count() const { return count_; }
    // Taps on the version label: the tenth switches the mode on, one more off again.
    void SetCount(int count);

    void UnlockAll();
    void OnAddGold();
    void OnHideUIClick();
    void OnNativeAdClick();
    float currentAlpha = 1.0f;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void ShowPanel();
    bool isOn_ = true;
    int count_ = 0;
};

// The debug panel on a canvas of its own over the screens, for `debug` to show; shown, as
// debug mode starts on.
void MakeDebugPanel(DebugManager* debug);

}  // namespace flipline
