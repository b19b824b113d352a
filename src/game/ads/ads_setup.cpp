/*
 * Turns a JSON text into the advertisement settings, refusing whatever it does not understand.
 * ReadAdsSetup loads a file and passes its text to ParseAdsSetup, which checks the key names first
 * and then reads each value through a Reader that knows where the text came from. Problems with
 * the file or its contents end in an AdsSetupError naming the source, so a caller gets a complete
 * setup or none. Most missing keys keep the default of AdsSetup; offsets and unit lists become
 * empty values instead.
 */
#include "game/ads/ads_setup.h"

#include <array>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>

namespace flipline {

namespace {

using nlohmann::json;

// Used in both directions, by name and by value. The array size is fixed, so a new position needs
// its row and a larger count.
constexpr std::array<std::pair<RectanglePosition, std::string_view>, 10> kPositions = {{
    {RectanglePosition::None, "None"},
    {RectanglePosition::Center, "Center"},
    {RectanglePosition::Left, "Left"},
    {RectanglePosition::Right, "Right"},
    {RectanglePosition::Top, "Top"},
    {RectanglePosition::Bottom, "Bottom"},
    {RectanglePosition::TopLeft, "TopLeft"},
    {RectanglePosition::TopRight, "TopRight"},
    {RectanglePosition::BottomLeft, "BottomLeft"},
    {RectanglePosition::BottomRight, "BottomRight"},
}};

// Smaller than the table above: Left, Right and None have no entry, so small_banner_pos refuses
// them.
const std::map<std::string, services::AdPosition> kAnchors = {
    {"Top", services::AdPosition::Top},
    {"Bottom", services::AdPosition::Bottom},
    {"TopLeft", services::AdPosition::TopLeft},
    {"TopRight", services::AdPosition::TopRight},
    {"BottomLeft", services::AdPosition::BottomLeft},
    {"BottomRight", services::AdPosition::BottomRight},
    {"Center", services::AdPosition::Center},
};

// Each reader takes an object and a key, and checks the type before converting, so a wrong type is
// reported with its key and not as an error of the JSON library.
struct Reader {
    std::string where;

    // Builds messages such as "ads.json: useAppOpen: must be true or false". It never returns, so
    // the code after a failed check may rely on the value being good.
    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const {
        throw AdsSetupError(where + ": " + key + ": " + problem);
    }
    bool Bool(const json& j, const std::string& key, bool fallback) const {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_boolean()) Fail(key, "must be true or false");
        return j[key].get<bool>();
    }
    // An absent key gives the fallback, but a name that is present and unknown is an error, not a
    // reason to fall back.
    RectanglePosition Position(const json& j, const std::string& key,
                               RectanglePosition fallback) const {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_string()) Fail(key, "must be a position name");
        auto p = RectanglePositionByName(j[key].get<std::string>());
        if (!p) Fail(key, "is not a position (Center, Left, Right, Top, Bottom, TopLeft, ...)");
        return *p;
    }
    AdOffset Offset(const json& j, const std::string& key) const {
        if (!j.contains(key)) return {};
        const json& v = j[key];
        // The array test and the size test come first, so the two elements are read only when they
        // exist. [10, 2.5] is refused because 2.5 is not an integer.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() ||
            !v[1].is_number_integer())
            Fail(key, "must be [x, y] in whole dp");
        return {v[0].get<int>(), v[1].get<int>()};
    }
    // The order of the list is kept, and an empty list is accepted. One entry that is not a string
    // fails the whole setup.
    AdUnitList Units(const json& units, const std::string& key) const {
        if (!units.contains(key)) return {};
        const json& v = units[key];
        if (!v.is_array()) Fail("units." + key, "must be a list of ad unit identifiers");
        AdUnitList out;
        for (const json& id : v) {
            if (!id.is_string()) Fail("units." + key, "holds something that is not a text");
            out.push_back(id.get<std::string>());
        }
        return out;
    }
};

}  // namespace

// A value outside the table is named "None" as well.
std::string_view RectanglePositionName(RectanglePosition p) {
    for (const auto& [value, name] : kPositions)
        if (value == p) return name;
    return "None";
}

// Needs an exact match, letter case included: "TopLeft" is found, "topleft" gives no value.
std::optional<RectanglePosition> RectanglePositionByName(std::string_view name) {
    for (const auto& [value, text] : kPositions)
        if (text == name) return value;
    return std::nullopt;
}

// Throws AdsSetupError on the first problem found; where is used only in the messages.
AdsSetup ParseAdsSetup(const std::string& text, const std::string& where) {
    Reader r{where};
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        throw AdsSetupError(where + ": not JSON: " + e.what());
    }
    if (!j.is_object()) r.Fail("(top)", "must be an object");
    // A new top-level setting has to be added here as well as read below, or files that use it are
    // refused.
    const std::set<std::string> known = {"logDebug",
                                         "useAppOpen",
                                         "preloadAdOpen",
                                         "useMrecDefault",
                                         "UseMrecOpen",
                                         "mrec_default_pos",
                                         "mrec_default_offset",
                                         "mrec_open_pos",
                                         "mrec_open_offset",
                                         "small_banner_pos",
                                         "units"};
    // Runs before any value is read, so a misspelt key is an error instead of a setting silently
    // left at its default.
    for (const auto& [key, value] : j.items())
        if (!known.count(key)) r.Fail(key, "is not a known key");

    AdsSetup s;
    // The current value of s is handed in as the fallback, which keeps the default in one place,
    // the AdsSetup type.
    s.logDebug = r.Bool(j, "logDebug", s.logDebug);
    s.useAppOpen = r.Bool(j, "useAppOpen", s.useAppOpen);
    s.preloadAdOpen = r.Bool(j, "preloadAdOpen", s.preloadAdOpen);
    s.useMrecDefault = r.Bool(j, "useMrecDefault", s.useMrecDefault);
    s.UseMrecOpen = r.Bool(j, "UseMrecOpen", s.UseMrecOpen);
    s.mrec_default_pos = r.Position(j, "mrec_default_pos", s.mrec_default_pos);
    s.mrec_default_offset = r.Offset(j, "mrec_default_offset");
    s.mrec_open_pos = r.Position(j, "mrec_open_pos", s.mrec_open_pos);
    s.mrec_open_offset = r.Offset(j, "mrec_open_offset");
    if (j.contains("small_banner_pos")) {
        // A value that is not a string is treated like an unknown name, so both end in the same
        // message.
        auto it = j["small_banner_pos"].is_string()
                      ? kAnchors.find(j["small_banner_pos"].get<std::string>())
                      : kAnchors.end();
        if (it == kAnchors.end()) r.Fail("small_banner_pos", "must be an anchored position");
        s.small_banner_pos = it->second;
    }
    if (j.contains("units")) {
        const json& u = j["units"];
        if (!u.is_object()) r.Fail("units", "must be an object of lists");
        // Ties each key to its member of AdUnits. The same table serves the check for unknown
        // names and the reading, so a new list needs only a row here and its member.
        const std::map<std::string, AdUnitList AdUnits::*> lists = {
            {"inter", &AdUnits::inter},
            {"inter_splash", &AdUnits::inter_splash},
            {"inter_start", &AdUnits::inter_start},
            {"reward", &AdUnits::reward},
            {"openad", &AdUnits::openad},
            {"mrec_default", &AdUnits::mrec_default},
            {"mrec_open", &AdUnits::mrec_open},
            {"small_banner", &AdUnits::small_banner},
            {"native_default", &AdUnits::native_default},
            {"native_open", &AdUnits::native_open},
            {"native_age", &AdUnits::native_age},
            {"native_inter", &AdUnits::native_inter},
            {"native_level", &AdUnits::native_level},
            {"native_daily", &AdUnits::native_daily},
        };
        for (const auto& [key, value] : u.items())
            if (!lists.count(key)) r.Fail("units." + key, "is not a format's list");
        // Visits every known list, not just those in the file, so once "units" is present a list
        // it leaves out becomes empty.
        for (const auto& [key, member] : lists)
            s.units.*member = r.Units(u, key);
    }
    return s;
}

AdsSetup ReadAdsSetup(const std::string& path) {
    // Opened as binary so that the parser gets the bytes as they are in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AdsSetupError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file gets this far and is then refused as not being JSON. The path serves as the
    // source name in the messages.
    return ParseAdsSetup(text.str(), path);
}

}  // namespace flipline
