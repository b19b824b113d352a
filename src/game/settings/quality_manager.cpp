/*
 * Keeps one graphics level per engine runtime and carries a change of it to the engine, the stored
 * setting, the options row and the listeners. SetQuality is the single path for a change: Start,
 * the automatic pick and both arrows end there. The level and its event live in a runtime service,
 * not in the manager, so the static calls work with no manager awake; only the row needs the
 * instance.
 */
#include "game/settings/quality_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/settings.h"
#include "engine/ui/ui.h"
#include "game/ui/localized_text.h"

namespace flipline {

namespace {

// The run's level and its listeners.
struct QualityState {
    Quality quality = Quality::Unknown;
    engine::Event<Quality> changed;
    QualityManager* instance = nullptr;
};

QualityState& State() {
    return engine::Runtime::Current().Service<QualityState>();
}

std::string Number(float f) {
    std::string s = std::to_string(f);
    // to_string writes six decimals: "1.500000" is cut to "1.5", and "2.000000" to "2." and then
    // to "2".
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string EngineQualityLine(const char* what) {
    return std::string(what) + Number(engine::QualitySettings::resolutionScalingFixedDPIFactor()) +
           " antiAliasing " + std::to_string(engine::QualitySettings::antiAliasing());
}

}  // namespace

const char* QualityLabel(Quality q) {
    switch (q) {
        case Quality::Low:
            return "LOW";
        case Quality::Normal:
            return "NORMAL";
        case Quality::High:
            return "HIGH";
        case Quality::Ultra:
            return "ULTRA";
        case Quality::Unknown:
            break;
    }
    return "LOW";
}

Quality QualityManager::GetQuality() {
    return State().quality;
}

int QualityManager::QualityInt() {
    // Unknown (-1) comes out as 0, so the label and the arrows treat a level not yet picked as
    // Low.
    return std::clamp(static_cast<int>(GetQuality()), 0, 3);
}

engine::Event<Quality>& QualityManager::OnQualityChanged() {
    return State().changed;
}

QualityManager* QualityManager::instance() {
    return State().instance;
}

std::string QualityManager::TAG() {
    return instance() ? "[QualityManager] " : "";
}

void QualityManager::SetQuality(Quality value) {
    QualityState& s = State();
    if (value == s.quality) return;
    s.quality = value;
    // ChangeBtn reads the level back from the state, so the new value must be in place first. The
    // listeners come last and find the engine switched and the setting saved.
    if (QualityManager* q = s.instance) q->ChangeBtn(true);
    engine::Debug::Log(TAG() + EngineQualityLine("ResolutionScalingFixedDPIFactor: "));
    int level = QualityInt();
    engine::QualitySettings::SetQualityLevel(level, true);
    engine::PlayerPrefs::SetInt(kSettingKey, level);
    engine::PlayerPrefs::Save();
    s.changed.Invoke(value);
}

// Both memory sizes must reach a tier's limits. With 3500 MB of system and 512 MB of graphics
// memory, Android gets High while another platform gets Normal.
Quality QualityManager::QualityFor(engine::RuntimePlatform platform, int system, int graphics) {
    if (platform == engine::RuntimePlatform::Android) {
        if ((system > 4096 && graphics >= 1024) || (system >= 3073 && graphics >= 512))
            return Quality::High;
        if (system >= 2049 && graphics >= 256) return Quality::Normal;
        return Quality::Low;
    }
    if ((system >= 8192 && graphics >= 1024) || (system >= 4096 && graphics >= 512))
        return Quality::High;
    if (system >= 2048 && graphics >= 256) return Quality::Normal;
    return Quality::Low;
}

void QualityManager::AutoCheckQuality() {
    SetQuality(QualityFor(engine::Application::platform(), engine::SystemInfo::systemMemorySize(),
                          engine::SystemInfo::graphicsMemorySize()));
}

Quality QualityManager::StartingQuality() {
    int stored = engine::PlayerPrefs::GetInt(kSettingKey, -1);
    // A negative value counts as nothing stored; a number above 3 is cut to Ultra.
    if (stored < 0)
        return QualityFor(engine::Application::platform(), engine::SystemInfo::systemMemorySize(),
                          engine::SystemInfo::graphicsMemorySize());
    return static_cast<Quality>(std::min(stored, 3));
}

void QualityManager::Awake() {
    State().instance = this;
}

void QualityManager::OnDestroy() {
    // A manager that woke later may have taken the place already; its registration must survive
    // this one's end.
    if (State().instance == this) State().instance = nullptr;
}

void QualityManager::Start() {
    engine::Debug::Log(TAG() + EngineQualityLine("ResolutionScalingFixedDPIFactor Default: "));
    SetQuality(StartingQuality());
    if (engine::Button* b = btnNext.get()) b->onClick.AddListener([this] { Next(); });
    if (engine::Button* b = btnPrev.get()) b->onClick.AddListener([this] { Prev(); });
    // SetQuality returns early when the level is already in force, which would leave the row
    // undrawn without this call.
    ChangeBtn(true);
}

void QualityManager::ChangeBtn(bool check) {
    int level = QualityInt();
    if (engine::Button* b = btnNext.get()) b->setInteractable(level < 3);
    if (engine::Button* b = btnPrev.get()) b->setInteractable(level > 0);
    if (check) UpdateStatus();
}

void QualityManager::UpdateStatus() {
    Localize(status.get(), QualityLabel(static_cast<Quality>(QualityInt())));
}

void QualityManager::Next() {
    // At Ultra the sum 4 is cut back to 3, so SetQuality sees the same level and does nothing.
    Quality next = static_cast<Quality>(std::min(QualityInt() + 1, 3));
    ChangeBtn(false);
    SetQuality(next);
}

void QualityManager::Prev() {
    Quality prev = static_cast<Quality>(std::max(QualityInt() - 1, 0));
    ChangeBtn(false);
    SetQuality(prev);
}

}  // namespace flipline
