/*
 * Turns the player record into JSON and back. GameDataToJson writes through an ordered JSON type,
 * so keys come out in the order they are added, while GameDataFromJson looks fields up by name and
 * does not depend on order. Both sides must use the same key names, so a field added to one needs
 * adding to the other. The reading helpers carry a path such as GameData.bikeDatas[1] along, and
 * the first field that fails ends the read with an exception holding that path and the key.
 */
#include "game/data/save_json.h"

#include <stdexcept>

#include "engine/wall_time.h"

namespace flipline {

using nlohmann::json;

namespace {

using ojson = nlohmann::ordered_json;

// Takes the shared base, so bikes, characters, colors, wheels and rims all pass through it; what a
// bike holds beyond these three fields is added by GameDataToJson.
ojson Item(const ItemSavebase& s) {
    return {{"index", s.index}, {"isOwner", s.isOwner}, {"adsCount", s.adsCount}};
}

template <class T>
ojson Items(const std::vector<T>& v) {
    // Starting from an explicit array makes an empty vector come out as []; a default JSON value
    // would be null, which Array refuses on the way back.
    ojson a = ojson::array();
    for (auto& s : v)
        a.push_back(Item(s));
    return a;
}

template <class T>
T Get(const json& j, const char* key, const std::string& where) {
    // On a value that is not an object, find returns end(), so a list entry that is a bare number
    // is reported as missing its first field.
    auto it = j.find(key);
    if (it == j.end()) throw std::runtime_error(where + ": missing field '" + key + "'");
    try {
        // The library's own exception names neither the record nor the field, so it is replaced by
        // one that does.
        return it->get<T>();
    } catch (const json::exception&) {
        throw std::runtime_error(where + ": field '" + key + "' has the wrong type");
    }
}

// The returned reference points into j, so j must outlive its use. A missing key and a value of
// another kind give the same message; an empty list is accepted.
const json& Array(const json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array())
        throw std::runtime_error(where + ": field '" + key + "' must be a list");
    return *it;
}

// T must have the three ItemSavebase fields, as they are assigned by name.
template <class T>
std::vector<T> ReadItems(const json& j, const char* key, const std::string& where) {
    std::vector<T> out;
    const json& a = Array(j, key, where);
    for (size_t i = 0; i < a.size(); ++i) {
        // Builds the place for messages: the first color of the second bike reads
        // GameData.bikeDatas[1].color[0].
        std::string at = where + "." + key + "[" + std::to_string(i) + "]";
        T t;
        t.index = Get<int32_t>(a[i], "index", at);
        t.isOwner = Get<bool>(a[i], "isOwner", at);
        t.adsCount = Get<int32_t>(a[i], "adsCount", at);
        out.push_back(t);
    }
    return out;
}

// Accepts either the enumerator's name or its number: for clampType both "CLAMPED" and 1 give
// ClampType::CLAMPED. It tries the values 0 to count - 1, so the enumerators must run from 0
// without gaps and count must be raised when one is added.
template <class E>
E EnumOf(const json& j, const char* key, const std::string& where, int count) {
    auto it = j.find(key);
    if (it == j.end()) throw std::runtime_error(where + ": missing field '" + key + "'");
    for (int v = 0; v < count; ++v)
        if ((it->is_string() && it->get<std::string>() == EnumName(static_cast<E>(v))) ||
            (it->is_number_integer() && it->get<int>() == v))
            return static_cast<E>(v);
    throw std::runtime_error(where + ": field '" + key + "' is not a known value");
}

}  // namespace

ojson GameDataToJson(const GameData& d) {
    ojson bikes = ojson::array();
    for (auto& b : d.bikeDatas) {
        // Begins with the three base fields, so these stand ahead of the bike's own in the output.
        ojson j = Item(b);
        j["currentColorIndex"] = b.currentColorIndex;
        j["currentWheelIndex"] = b.currentWheelIndex;
        j["currentRimIndex"] = b.currentRimIndex;
        ojson ups = ojson::array();
        for (auto& u : b.upgrade)
            ups.push_back({{"name", u.name},
                           {"id", u.id},
                           {"level", u.level},
                           {"maxLevel", u.maxLevel},
                           {"valueBase", u.valueBase}});
        j["upgrade"] = ups;
        j["color"] = Items(b.color);
        j["wheel"] = Items(b.wheel);
        j["rim"] = Items(b.rim);
        bikes.push_back(j);
    }
    ojson days = ojson::array();
    for (auto& r : d.dailyRewards)
        days.push_back({{"index", r.index}, {"clampType", EnumName(r.clampType)}});
    ojson levels = ojson::array();
    for (auto& l : d.levelSaveData)
        levels.push_back({{"index", l.index}, {"star", l.star}});
    // The outer braces hold nothing but pairs that start with a text, which is how the library
    // knows to build an object instead of a list. The login time and the enums are written as
    // text, in the forms GameDataFromJson parses.
    return {{"playerName", d.playerName},
            {"canShowRate", d.canShowRate},
            {"softCurrency", d.softCurrency},
            {"hardCurrency", d.hardCurrency},
            {"currentLevelIndex", d.currentLevelIndex},
            {"playerLevel", d.playerLevel},
            {"currentBikeIndex", d.currentBikeIndex},
            {"currentCharacterIndex", d.currentCharacterIndex},
            {"chooseLang", d.chooseLang},
            {"chooseAge", d.chooseAge},
            {"dayLogin", d.dayLogin},
            {"lastLogin", engine::WallTime::Format(d.lastLogin)},
            {"freeSpin", d.freeSpin},
            {"interStartShow", d.interStartShow},
            {"indexCount", d.indexCount},
            {"controlType", EnumName(d.controlType)},
            {"bikeDatas", bikes},
            {"characterDatas", Items(d.characterDatas)},
            {"dailyRewards", days},
            {"levelSaveData", levels},
            {"firstOpen", d.firstOpen}};
}

// Fields that are not asked for here are ignored. The order of the reads decides which of several
// bad fields is reported.
GameData GameDataFromJson(const json& j) {
    const std::string w = "GameData";
    if (!j.is_object()) throw std::runtime_error("the record must be a JSON object");
    // The defaults in d do not stand in for absent fields, because a missing key throws before d
    // is returned.
    GameData d;
    d.playerName = Get<std::string>(j, "playerName", w);
    d.canShowRate = Get<bool>(j, "canShowRate", w);
    d.softCurrency = Get<int32_t>(j, "softCurrency", w);
    d.hardCurrency = Get<int32_t>(j, "hardCurrency", w);
    d.currentLevelIndex = Get<int32_t>(j, "currentLevelIndex", w);
    d.playerLevel = Get<int32_t>(j, "playerLevel", w);
    d.currentBikeIndex = Get<int32_t>(j, "currentBikeIndex", w);
    d.currentCharacterIndex = Get<int32_t>(j, "currentCharacterIndex", w);
    d.chooseLang = Get<bool>(j, "chooseLang", w);
    d.chooseAge = Get<bool>(j, "chooseAge", w);
    d.dayLogin = Get<int32_t>(j, "dayLogin", w);
    // Get has already made sure this is a text; a text that does not parse as a time is caught by
    // the check on the result.
    auto login = engine::WallTime::Parse(Get<std::string>(j, "lastLogin", w));
    if (!login) throw std::runtime_error(w + ": field 'lastLogin' must be \"YYYY-MM-DD HH:MM:SS\"");
    d.lastLogin = *login;
    d.freeSpin = Get<int32_t>(j, "freeSpin", w);
    d.interStartShow = Get<bool>(j, "interStartShow", w);
    d.indexCount = Get<int32_t>(j, "indexCount", w);
    // The count of 2 limits the control type to the values 0 and 1; clampType below passes 3 for
    // its values 0 to 2.
    d.controlType = EnumOf<ControlType>(j, "controlType", w, 2);
    const json& bikes = Array(j, "bikeDatas", w);
    for (size_t i = 0; i < bikes.size(); ++i) {
        std::string at = w + ".bikeDatas[" + std::to_string(i) + "]";
        const json& b = bikes[i];
        // A fresh record for each pass, so the lists of one bike never carry over into the next.
        BikeModelSaveData s;
        s.index = Get<int32_t>(b, "index", at);
        s.isOwner = Get<bool>(b, "isOwner", at);
        s.adsCount = Get<int32_t>(b, "adsCount", at);
        s.currentColorIndex = Get<int32_t>(b, "currentColorIndex", at);
        s.currentWheelIndex = Get<int32_t>(b, "currentWheelIndex", at);
        s.currentRimIndex = Get<int32_t>(b, "currentRimIndex", at);
        for (auto& u : Array(b, "upgrade", at))
            s.upgrade.push_back({Get<std::string>(u, "name", at), Get<int32_t>(u, "id", at),
                                 Get<int32_t>(u, "level", at), Get<int32_t>(u, "maxLevel", at),
                                 Get<float>(u, "valueBase", at)});
        s.color = ReadItems<ColorSaveData>(b, "color", at);
        s.wheel = ReadItems<WheelSaveData>(b, "wheel", at);
        s.rim = ReadItems<RimSaveData>(b, "rim", at);
        // Moving hands over the four vectors without copying them; s is not used after this.
        d.bikeDatas.push_back(std::move(s));
    }
    d.characterDatas = ReadItems<CharacterSaveData>(j, "characterDatas", w);
    const json& days = Array(j, "dailyRewards", w);
    for (size_t i = 0; i < days.size(); ++i) {
        std::string at = w + ".dailyRewards[" + std::to_string(i) + "]";
        d.dailyRewards.push_back(
            {Get<int32_t>(days[i], "index", at), EnumOf<ClampType>(days[i], "clampType", at, 3)});
    }
    for (auto& l : Array(j, "levelSaveData", w))
        d.levelSaveData.push_back({Get<int32_t>(l, "index", w), Get<int32_t>(l, "star", w)});
    d.firstOpen = Get<bool>(j, "firstOpen", w);
    return d;
}

}  // namespace flipline
