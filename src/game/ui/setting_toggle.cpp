/*
 * Ties a toggle to a PlayerPrefs entry: Awake subscribes to its changes and stores them, OnEnable
 * loads the stored value back.
 */
#include "game/ui/setting_toggle.h"

#include "engine/settings.h"
#include "engine/ui/toggle.h"

namespace flipline {

bool SettingToggle::value() const {
    return engine::PlayerPrefs::GetInt(key, defaultOn ? 1 : 0) != 0;
}

void SettingToggle::Awake() {
    if (engine::Toggle* t = toggle.get())
        t->onValueChanged.AddListener([this](bool on) {
            engine::PlayerPrefs::SetInt(key, on ? 1 : 0);
            engine::PlayerPrefs::Save();
            if (show) show(on);
        });
}

void SettingToggle::OnEnable() {
    bool on = value();
    // Silent, so loading does not trigger the listener and save again; `show` is therefore called
    // directly.
    if (engine::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(on);
    if (show) show(on);
}

}  // namespace flipline
