/*
 * Keeps callbacks in a map under their names and answers a read by running the one asked for. Get
 * hands out the current runtime's instance, so code that registers and code that reads share one
 * map. An unknown name gives an error reading instead of an exception.
 */
#include "game/driver/driver_probes.h"

#include "engine/runtime.h"

namespace flipline::driver {

DriverProbes& DriverProbes::Get() {
    return engine::Runtime::Current().Service<DriverProbes>();
}

void DriverProbes::Register(const std::string& name, Probe probe) {
    probes_[name] = std::move(probe);
}

void DriverProbes::Unregister(const std::string& name) {
    probes_.erase(name);
}

bool DriverProbes::Has(const std::string& name) const {
    return probes_.count(name) > 0;
}

ProbeReading DriverProbes::Read(const std::string& name, const std::string& argument) const {
    auto it = probes_.find(name);
    if (it != probes_.end()) return it->second(argument);
    std::string known;
    // The map is ordered, so the names are listed sorted.
    for (const auto& [n, p] : probes_)
        known += (known.empty() ? "" : ", ") + n;
    return ProbeReading::Error("no probe named '" + name +
                               "' (known: " + (known.empty() ? "none" : known) + ")");
}

std::vector<std::string> DriverProbes::Names() const {
    std::vector<std::string> out;
    for (const auto& [n, p] : probes_)
        out.push_back(n);
    return out;
}

}  // namespace flipline::driver
