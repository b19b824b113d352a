/*
 * Answers the "data" and "saved" probes by turning player data into JSON and following the asked
 * path through it. Both end in At, so a field has the same path in either. They differ in the
 * source: "data" needs a DataManager that has finished loading, while "saved" reads and decodes
 * the file again at each call and needs no manager instance.
 */
#include <charconv>
#include <string>

#include "engine/files.h"
#include "game/data/data_manager.h"
#include "game/data/file_data_helper.h"
#include "game/data/save_codec.h"
#include "game/data/save_json.h"
#include "game/driver/builtin_probes.h"

namespace flipline::driver {

namespace {

using Json = nlohmann::ordered_json;

std::string FieldNames(const Json& object) {
    std::string s;
    for (auto it = object.begin(); it != object.end(); ++it)
        s += (s.empty() ? "" : ", ") + it.key();
    return s;
}

// dump() would put quotes round a string, which a script would then have to match, so strings are
// returned bare. Other values come out as JSON text, whole objects and lists included.
std::string Text(const Json& j) {
    if (j.is_string()) return j.get<std::string>();
    return j.dump();
}

// Walks a dotted path: names for objects, positions (from 0) for lists.
ProbeReading At(const Json& root, const std::string& path) {
    // For bikeDatas.1.isOwner the loop takes three parts and moves at one level down with each.
    // walked trails behind for the messages: when isOwner is looked up it holds "bikeDatas.1".
    const Json* at = &root;
    std::string walked = "the player data";
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        std::string part = path.substr(start, dot == std::string::npos ? dot : dot - start);
        if (at->is_object()) {
            auto it = at->find(part);
            if (it == at->end())
                return ProbeReading::Error(walked + " has no field '" + part +
                                           "' (fields: " + FieldNames(*at) + ")");
            at = &*it;
        } else if (at->is_array()) {
            size_t i = 0;
            // The number must use up the whole part, so "1x" and an empty part are refused. i is
            // unsigned, so "-1" does not parse either.
            auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), i);
            if (ec != std::errc() || end != part.data() + part.size())
                return ProbeReading::Error(walked + " is a list: give a position, not '" + part +
                                           "'");
            if (i >= at->size())
                return ProbeReading::Error(walked + " has " + std::to_string(at->size()) +
                                           " items, so no item " + part);
            at = &(*at)[i];
        } else {
            return ProbeReading::Error(walked + " is " + Text(*at) + ", it has no '" + part + "'");
        }
        // On the last part dot is npos, and substr then gives the whole path.
        walked = path.substr(0, dot);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return ProbeReading::Value(Text(*at));
}

}  // namespace

void RegisterDataProbe(DriverProbes& probes) {
    probes.Register("data", [](const std::string& field) {
        DataManager* dm = DataManager::Instance();
        if (!dm) return ProbeReading::Error("there is no player data (no DataManager)");
        if (!dm->isLoaded) return ProbeReading::Error("the player data is not loaded yet");
        // The JSON is a temporary that lives until At returns; the reading holds its own text, so
        // nothing points into it afterwards.
        return At(GameDataToJson(dm->gameData()), field);
    });
    // The save file on disk, as a kill at this moment would leave it.
    probes.Register("saved", [](const std::string& field) {
        std::string path = FileDataHelper::PathOf(DataManagerBase::SAVEFILE());
        std::string why;
        auto bytes = engine::files::ReadAll(path, &why);
        if (!bytes) return ProbeReading::Error("no save file to read: " + why);
        try {
            return At(GameDataToJson(DecodeGameData(*bytes)), field);
        } catch (const SaveFormatError& e) {
            return ProbeReading::Error(path + " is damaged: " + e.what());
        }
    });
}

}  // namespace flipline::driver
