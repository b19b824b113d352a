/*
 * Maps the keys of a bike's tuning object onto the physics fields through one table that both
 * reading and checking use. TuningFromData copies numbers over the trail preset without looking at
 * ranges, so unsuitable values are kept out only if TuningProblems has been run on the same object
 * first.
 */
#include "game/data/bike_tuning_data.h"

#include <array>
#include <cmath>
#include <sstream>

namespace flipline {

namespace {

using bike::BikeTuning;

// Each row gives key, field, lowest, highest and unit. Some keys differ from their field, such as
// suspensionHz and friction. The array size must follow the number of rows: a size too large would
// add empty rows with a null field pointer.
constexpr std::array<TuningKey, 16> kKeys{{
    {"chassisMass", &BikeTuning::chassisMass, 5.0f, 1000.0f, "kg"},
    {"wheelMass", &BikeTuning::wheelMass, 0.5f, 200.0f, "kg"},
    {"motorTorque", &BikeTuning::motorTorque, 0.0f, 5000.0f, "N m"},
    {"topSpeed", &BikeTuning::topSpeed, 1.0f, 100.0f, "m/s"},
    {"brakeTorque", &BikeTuning::brakeTorque, 0.0f, 5000.0f, "N m"},
    {"frontBrakeShare", &BikeTuning::frontBrakeShare, 0.0f, 1.0f, ""},
    {"suspensionHz", &BikeTuning::suspensionFrequency, 0.2f, 20.0f, "Hz"},
    {"suspensionDamping", &BikeTuning::suspensionDamping, 0.0f, 5.0f, ""},
    {"suspensionTravel", &BikeTuning::suspensionTravel, 0.02f, 1.0f, "m"},
    {"wheelRadius", &BikeTuning::wheelRadius, 0.1f, 1.5f, "m"},
    {"wheelbase", &BikeTuning::wheelbase, 0.5f, 5.0f, "m"},
    {"airTorque", &BikeTuning::airTorque, 0.0f, 5000.0f, "N m"},
    {"maxSpinSpeed", &BikeTuning::maxSpinSpeed, 0.0f, 2000.0f, "degrees/s"},
    {"leanTorque", &BikeTuning::leanTorque, 0.0f, 5000.0f, "N m"},
    {"friction", &BikeTuning::tyreFriction, 0.0f, 5.0f, ""},
    {"riderMass", &BikeTuning::riderMass, 5.0f, 500.0f, "kg"},
}};

std::string Text(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

const TuningKey* Find(std::string_view key) {
    for (const TuningKey& k : kKeys)
        if (k.key == key) return &k;
    return nullptr;
}

}  // namespace

std::span<const TuningKey> BikeTuningKeys() {
    return kKeys;
}

bike::BikeTuning TuningFromData(const nlohmann::json& tuning, const std::string& name) {
    bike::BikeTuning b = bike::BikeTuning::Trail();
    b.name = name;
    if (!tuning.is_object()) return b;
    // Keys that are unknown or hold no number are passed over in silence; a chassisMass of 2 is
    // applied although the table starts at 5.
    for (const TuningKey& k : kKeys)
        if (auto it = tuning.find(k.key); it != tuning.end() && it->is_number())
            b.*k.field = it->get<float>();
    return b;
}

std::vector<std::string> TuningProblems(const nlohmann::json& tuning) {
    if (!tuning.is_object()) return {"'tuning' must be an object"};
    std::vector<std::string> out;
    for (const auto& [key, value] : tuning.items()) {
        const TuningKey* k = Find(key);
        std::string what = "tuning '" + key + "'";
        if (!k) {
            out.push_back(what + " is not a tuning value");
        } else if (!value.is_number()) {
            // The value is read only after the type test. A NaN would pass both range comparisons,
            // hence the separate isfinite test. A chassisMass of 1500 gives "tuning 'chassisMass'
            // 1500 is outside 5..1000 kg".
            out.push_back(what + " must be a number");
        } else if (double v = value.get<double>();
                   !std::isfinite(v) || v < k->lowest || v > k->highest) {
            std::string line =
                what + " " + Text(v) + " is outside " + Text(k->lowest) + ".." + Text(k->highest);
            if (!k->unit.empty()) line.append(" ").append(k->unit);
            out.push_back(std::move(line));
        }
    }
    return out;
}

}  // namespace flipline
