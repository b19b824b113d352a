/*
 * Adds the built-in probe groups to one registry, where a later probe replaces an earlier one of
 * the same name.
 */
#include "game/driver/builtin_probes.h"

namespace flipline::driver {

void RegisterBuiltinProbes(DriverProbes& probes) {
    RegisterStateProbe(probes);
    RegisterDataProbe(probes);
    RegisterUiProbes(probes);
    RegisterLogProbes(probes);
    RegisterEventProbe(probes);
    RegisterAdProbes(probes);
    RegisterGarageProbes(probes);
}

}  // namespace flipline::driver
