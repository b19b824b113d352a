#pragma once
// The graphics quality: picked from the machine's memory on the first run, kept as the stored
// setting "GraphicManager" after that, and chosen on the options screen. Each level is the
// engine's quality level of the same number (engine::QualitySettings): the world's resolution,
// anti-aliasing, the particles' share and the background's detail.
#include <cstdint>
#include <string>

#include "engine/application.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace flipline {

enum class Quality : int32_t { Unknown = -1, Low = 0, Normal = 1, High = 2, Ultra = 3 };

// The selector's word for a level: "LOW", "NORMAL", "HIGH", "ULTRA" (keys of the strings).
const char* QualityLabel(Quality q);

// Lives on the managers' object for the whole run; its label and arrows are on the options
// screen.
class QualityManager : public engine::Behaviour {
  public:
    static constexpr const char* kSettingKey = "GraphicManager";

    // Scene data: the options screen's row.
    engine::Ref<engine::Text> status;
    engine::Ref<engine::Button> btnNext, btnPrev;

    // The level in force (Unknown before the first start has picked one).
    static Quality GetQuality();
    // Applies, stores and announces a new level; the same level again does nothing.
    static void SetQuality(Quality value);
    // The level clamped to 0..3.
    static int QualityInt();
    static engine::Event<Quality>& OnQualityChanged();
    static QualityManager* instance();
    // "[QualityManager] ", empty without an instance.
    static std::string TAG();

    // The level a first run on this device starts at (Ultra is never chosen by itself).
    static Quality QualityFor(engine::RuntimePlatform platform, int systemMemoryMB,
                              int graphicsMemoryMB);
    // Sets the level from this machine's memory.
    static void AutoCheckQuality();
    // The level this start runs at: the stored one, else the first-run pick. The launcher
    // gives it to the engine before the window is made, as a window's edge samples are fixed
    // when it is made.
    static Quality StartingQuality();

    void Next();
    void Prev();
    // The arrows usable as the level allows; `check` also writes the label.
    void ChangeBtn(bool check);
    void UpdateStatus();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace flipline
