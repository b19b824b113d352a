/*
 * Turns JSON text into a checked AdNetworkSettings, or throws AdSettingsError naming the source
 * and usually the key. ReadAdNetworkSettings loads a file and hands its text to
 * ParseAdNetworkSettings, which refuses unknown keys and lays values over those from
 * DefaultFormats: the top level first, then the entries under formats. Unit overrides are kept
 * apart and merged only when ForUnit asks for one unit.
 */
#include "services/ad_network_settings.h"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace services {

namespace {

using nlohmann::json;

// Paid per impression when a file says nothing: a few tenths of a cent, banners less.
int64_t DefaultValueMicros(AdFormat f) {
    // Amounts are millionths of the currency unit: 8000 is 0.008 for one impression, or 8 units
    // per thousand.
    switch (f) {
        case AdFormat::Interstitial:
            return 8000;
        case AdFormat::Rewarded:
            return 15000;
        case AdFormat::AppOpen:
            return 5000;
        case AdFormat::Banner:
            return 600;
        case AdFormat::Native:
            return 1500;
    }
    return 0;
}

// Keeps the source's name so that a complaint reads source, key path, problem, as in "ads.json:
// formats.rewarded.fill: must be between 0 and 1, not 2".
class Reader {
  public:
    explicit Reader(std::string where) : where_(std::move(where)) {}

    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const {
        throw AdSettingsError(where_ + ": " + key + ": " + problem);
    }

    // An empty at stands for the top level. The object check comes first because items() also
    // walks arrays, with the indexes as keys.
    void OnlyKeys(const json& object, const std::string& at, std::set<std::string> allowed) const {
        if (!object.is_object()) Fail(at.empty() ? "(top)" : at, "must be an object");
        for (const auto& [key, value] : object.items())
            if (!allowed.count(key)) Fail(Path(at, key), "is not a known key");
    }

    double Number(const json& v, const std::string& key, double lo, double hi) const {
        if (!v.is_number()) Fail(key, "must be a number");
        double d = v.get<double>();
        // Both bounds are allowed. The test is negated so that a NaN, which makes both comparisons
        // false, is refused too.
        if (!(d >= lo && d <= hi))
            Fail(key, "must be between " + Text(lo) + " and " + Text(hi) + ", not " + Text(d));
        return d;
    }

    bool Bool(const json& v, const std::string& key) const {
        if (!v.is_boolean()) Fail(key, "must be true or false");
        return v.get<bool>();
    }

    std::string String(const json& v, const std::string& key) const {
        if (!v.is_string()) Fail(key, "must be a text");
        return v.get<std::string>();
    }

    AdLoadError LoadError(const json& v, const std::string& key) const {
        auto e = AdLoadErrorByName(String(v, key));
        if (!e) Fail(key, "must be no_fill, network, invalid_request or internal_error");
        return *e;
    }

    static std::string Path(const std::string& at, const std::string& key) {
        return at.empty() ? key : at + "." + key;
    }

  private:
    static std::string Text(double d) {
        std::ostringstream s;
        // Default stream formatting keeps six significant digits: 600 stays 600, but 4294967295
        // appears in a message as 4.29497e+09.
        s << d;
        return s.str();
    }
    std::string where_;
};

// Must match what ReadFormat reads: OnlyKeys refuses a key missing here, and one listed here but
// not read there would be accepted and ignored.
const std::set<std::string> kFormatKeys = {"fill",         "latency",      "load_error",
                                           "show_failure", "value_micros", "show_seconds"};

// Changes only the fields whose keys are present, so one layer can be read over another. The
// contains tests must stay: operator[] on a const json needs an existing key.
void ReadFormat(const Reader& r, const json& j, const std::string& at, AdFormatSettings& f) {
    if (j.contains("fill")) f.fill = r.Number(j["fill"], Reader::Path(at, "fill"), 0, 1);
    if (j.contains("latency"))
        f.latency = r.Number(j["latency"], Reader::Path(at, "latency"), 0, 600);
    if (j.contains("load_error"))
        f.loadError = r.LoadError(j["load_error"], Reader::Path(at, "load_error"));
    if (j.contains("show_failure"))
        f.showFailure = r.Bool(j["show_failure"], Reader::Path(at, "show_failure"));
    // The cast drops a fraction: 1500.9 becomes 1500. The limit fits int64_t easily.
    if (j.contains("value_micros"))
        f.valueMicros =
            int64_t(r.Number(j["value_micros"], Reader::Path(at, "value_micros"), 0, 1e12));
    if (j.contains("show_seconds"))
        f.showSeconds = r.Number(j["show_seconds"], Reader::Path(at, "show_seconds"), 0, 600);
}

void ReadConsent(const Reader& r, const json& j, ConsentSettings& c) {
    r.OnlyKeys(j, "consent", {"region", "latency", "update_error", "form_error"});
    if (j.contains("region")) {
        auto region = ConsentRegionByName(r.String(j["region"], "consent.region"));
        if (!region) r.Fail("consent.region", "must be eea or other");
        c.region = *region;
    }
    if (j.contains("latency")) c.latency = r.Number(j["latency"], "consent.latency", 0, 600);
    // An absent key leaves the field as it was, null clears it, and a text sets it.
    auto message = [&](const char* key, std::optional<std::string>& out) {
        if (!j.contains(key)) return;
        std::string path = std::string("consent.") + key;
        if (j[key].is_null())
            out.reset();
        else
            out = r.String(j[key], path);
    };
    message("update_error", c.updateError);
    message("form_error", c.formError);
}

}  // namespace

const char* ConsentRegionName(ConsentRegion region) {
    return region == ConsentRegion::Required ? "eea" : "other";
}

std::optional<ConsentRegion> ConsentRegionByName(std::string_view name) {
    if (name == "eea") return ConsentRegion::Required;
    if (name == "other") return ConsentRegion::NotRequired;
    return std::nullopt;
}

// Each format needs an entry here, because format() looks it up with at(), which throws when there
// is none.
std::map<AdFormat, AdFormatSettings> AdNetworkSettings::DefaultFormats() {
    std::map<AdFormat, AdFormatSettings> formats;
    for (AdFormat f : kAllAdFormats) {
        AdFormatSettings s;
        s.valueMicros = DefaultValueMicros(f);
        s.showSeconds = f == AdFormat::AppOpen ? 3.0 : 5.0;
        formats[f] = s;
    }
    return formats;
}

// Works on a copy, so the stored format stays unchanged. With the format at fill 0.5 and latency
// 0.3, a unit entry holding only fill 0 gives 0 and 0.3; an unlisted unit gets 0.5 and 0.3.
AdFormatSettings AdNetworkSettings::ForUnit(AdFormat f, const std::string& unitId) const {
    AdFormatSettings s = format(f);
    auto it = units.find(unitId);
    if (it == units.end()) return s;
    if (it->second.fill) s.fill = *it->second.fill;
    if (it->second.latency) s.latency = *it->second.latency;
    if (it->second.loadError) s.loadError = *it->second.loadError;
    return s;
}

AdNetworkSettings ParseAdNetworkSettings(const std::string& text, const std::string& where) {
    Reader r(where);
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        throw AdSettingsError(where + ": not JSON: " + e.what());
    }
    std::set<std::string> top = kFormatKeys;
    top.insert({"formats", "units", "currency", "init_latency", "seed", "device_scale", "consent"});
    r.OnlyKeys(j, "", top);

    // Starts from the built-in values. A top-level value_micros of 2000 replaces them for all
    // formats, the banner's 600 included; a rewarded entry under formats, read later, then changes
    // rewarded alone.
    AdNetworkSettings s;
    // The top-level values are every format's, before the formats' own.
    for (auto& entry : s.formats)
        ReadFormat(r, j, "", entry.second);
    if (j.contains("formats")) {
        const json& formats = j["formats"];
        if (!formats.is_object()) r.Fail("formats", "must be an object");
        for (const auto& [name, value] : formats.items()) {
            auto format = AdFormatByName(name);
            std::string at = "formats." + name;
            if (!format)
                r.Fail(at, "is not a format (interstitial, rewarded, app_open, banner, native)");
            r.OnlyKeys(value, at, kFormatKeys);
            ReadFormat(r, value, at, s.formats[*format]);
        }
    }
    if (j.contains("units")) {
        const json& units = j["units"];
        if (!units.is_object()) r.Fail("units", "must be an object");
        for (const auto& [id, value] : units.items()) {
            std::string at = "units." + id;
            r.OnlyKeys(value, at, {"fill", "latency", "load_error"});
            // Fields not given stay empty instead of copying the format's value, so ForUnit can
            // tell an override from a gap.
            AdUnitSettings u;
            if (value.contains("fill")) u.fill = r.Number(value["fill"], at + ".fill", 0, 1);
            if (value.contains("latency"))
                u.latency = r.Number(value["latency"], at + ".latency", 0, 600);
            if (value.contains("load_error"))
                u.loadError = r.LoadError(value["load_error"], at + ".load_error");
            s.units[id] = u;
        }
    }
    if (j.contains("currency")) {
        s.currency = r.String(j["currency"], "currency");
        if (s.currency.size() != 3) r.Fail("currency", "must be a three-letter code");
    }
    if (j.contains("init_latency"))
        s.initLatency = r.Number(j["init_latency"], "init_latency", 0, 600);
    // The upper limit is the largest uint32_t, which a double holds exactly, so the cast cannot
    // overflow.
    if (j.contains("seed")) s.seed = uint32_t(r.Number(j["seed"], "seed", 0, 4294967295.0));
    if (j.contains("device_scale"))
        s.deviceScale = r.Number(j["device_scale"], "device_scale", 0, 10);
    if (j.contains("consent")) ReadConsent(r, j["consent"], s.consent);
    return s;
}

AdNetworkSettings ReadAdNetworkSettings(const std::string& path) {
    // Binary mode hands the bytes to the parser unchanged. An empty file opens, but the parser
    // then refuses its text.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AdSettingsError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseAdNetworkSettings(text.str(), path);
}

}  // namespace services
