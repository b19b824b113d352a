/*
 * Fills the version label and connects its button to the debug manager's tap count. Scene
 * references left empty are looked up on the label's own object: both in Awake, and the text also
 * in SetVersion, which may run first.
 */
#include "game/data/version_info.h"

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/settings/debug_manager.h"
#include "game/ui/localized_text.h"

namespace flipline {

void VersionInfo::Awake() {
    if (!version) version = gameObject()->GetComponent<engine::Text>();
    if (!button) button = gameObject()->GetComponent<engine::Button>();
    if (engine::Button* b = button.get())
        b->onClick.AddListener([] {
            // The manager is looked up at each tap and nothing is captured, so a tap without one
            // does nothing.
            if (DebugManager* debug = DebugManager::Instance()) debug->SetCount(debug->Count() + 1);
        });
}

void VersionInfo::OnEnable() {
    if (DebugManager* debug = DebugManager::Instance()) debug->SetCount(0);
}

void VersionInfo::SetVersion(const std::string& appVersion, int build) {
    // Filled before the label first wakes, too.
    if (!version) version = gameObject()->GetComponent<engine::Text>();
    Localize(version.get(), "VERSION {0} [{1}]", {appVersion, std::to_string(build)});
}

std::string VersionInfo::text() const {
    engine::Text* t = version.get();
    return t ? t->text() : "";
}

}  // namespace flipline
