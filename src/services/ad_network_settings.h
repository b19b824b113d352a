#pragma once
// How the local ad network and its consent service behave: fill, latency, errors, paid values
// and the consent region. Read from a JSON file (`--ad-network FILE`, else ad_network.json in
// the data folder); without one, every request fills after a short latency and consent is not
// required.
//
//   {"latency": 0.3, "fill": 1, "load_error": "no_fill", "show_failure": false,
//    "formats": {"rewarded": {"fill": 0.5, "value_micros": 20000, "show_seconds": 5}},
//    "units": {"flipline/inter/high": {"fill": 0, "load_error": "network"}},
//    "consent": {"region": "eea", "update_error": "Timed out"}}
//
// Values at the top apply to every format; a format's own entry overrides them, and a unit's
// entry overrides its format for fill, latency and load error. docs/ads.md lists every key.
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "services/ad_types.h"

namespace services {

struct AdFormatSettings {
    double fill = 1.0;      // share of requests that get an advertisement, 0..1
    double latency = 0.25;  // seconds of run time before a load answers
    AdLoadError loadError = AdLoadError::NoFill;  // what an unfilled request answers
    bool showFailure = false;                     // every show fails
    int64_t valueMicros = 0;                      // paid per impression
    double showSeconds = 5.0;                     // countdown of a full-screen advertisement
};

struct AdUnitSettings {
    std::optional<double> fill;
    std::optional<double> latency;
    std::optional<AdLoadError> loadError;
};

enum class ConsentRegion { NotRequired, Required };
// "other" / "eea".
const char* ConsentRegionName(ConsentRegion region);
std::optional<ConsentRegion> ConsentRegionByName(std::string_view name);

struct ConsentSettings {
    ConsentRegion region = ConsentRegion::NotRequired;
    double latency = 0.2;  // seconds before an update or a form answers
    // When set, every consent information update, or every form, fails with this message.
    std::optional<std::string> updateError;
    std::optional<std::string> formError;
};

struct AdNetworkSettings {
    std::map<AdFormat, AdFormatSettings> formats = DefaultFormats();
    std::map<std::string, AdUnitSettings> units;
    std::string currency = "USD";
    double initLatency = 0.2;  // seconds the SDK takes to start
    uint32_t seed = 1;         // of the fill draws, so a run repeats
    double deviceScale = 0.0;  // pixels per dp; 0: from the window's height
    ConsentSettings consent;

    static std::map<AdFormat, AdFormatSettings> DefaultFormats();
    const AdFormatSettings& format(AdFormat f) const { return formats.at(f); }
    // The format's values with the unit's overrides applied.
    AdFormatSettings ForUnit(AdFormat f, const std::string& unitId) const;
};

// A settings file that cannot be used: names the file and the key.
class AdSettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws AdSettingsError for a file that is missing, not JSON, or has a key of the wrong type
// or out of range. Unknown keys are refused too: a misspelt key should not silently do nothing.
AdNetworkSettings ReadAdNetworkSettings(const std::string& path);
AdNetworkSettings ParseAdNetworkSettings(const std::string& json, const std::string& where);

}  // namespace services
