/*
 * Answers a driver script's questions about the game as a whole: the screen state, the last opened
 * address, the language and the quality level. Each reader is registered under a name, ignores its
 * argument and keeps nothing, so it reports what its source holds at the moment it is asked.
 */
#include <string>

#include "engine/application.h"
#include "game/core/enums.h"
#include "game/driver/builtin_probes.h"
#include "game/settings/quality_manager.h"
#include "game/ui/ui_manager.h"
#include "services/localization.h"

namespace flipline::driver {

void RegisterStateProbe(DriverProbes& probes) {
    probes.Register("state", [](const std::string&) {
        // Null until the screen switcher exists; that is an error rather than a value, so it
        // cannot pass for a state's name.
        UIManager* ui = UIManager::Instance();
        if (!ui) return ProbeReading::Error("there is no screen switcher (UIManager) yet");
        return ProbeReading::Value(std::string(EnumName(ui->lastStateActive)));
    });
    // The web address the game opened last ("" when none), such as the store's page.
    probes.Register("app.url", [](const std::string&) {
        return ProbeReading::Value(engine::Application::lastOpenedURL());
    });
    probes.Register("language", [](const std::string&) {
        return ProbeReading::Value(services::Localization::Get().CurrentLanguage());
    });
    probes.Register("quality", [](const std::string&) {
        return ProbeReading::Value(QualityLabel(QualityManager::GetQuality()));
    });
}

}  // namespace flipline::driver
