/*
 * Registers the "state" probe, which ignores its argument and gives the name of the UI manager's
 * lastStateActive, looked up afresh at each reading.
 */
#include <string>

#include "game/core/enums.h"
#include "game/driver/builtin_probes.h"
#include "game/ui/ui_manager.h"

namespace flipline::driver {

void RegisterStateProbe(DriverProbes& probes) {
    probes.Register("state", [](const std::string&) {
        UIManager* ui = UIManager::Instance();
        if (!ui) return ProbeReading::Error("there is no screen switcher (UIManager) yet");
        return ProbeReading::Value(std::string(EnumName(ui->lastStateActive)));
    });
}

}  // namespace flipline::driver
