/*
 * Reads the game's eight catalogue files from JSON into one Catalogues value, writes them back,
 * and checks them against each other. Reading stops at the first malformed value by throwing
 * ContentError, whereas the checks work on a complete Catalogues and collect every problem they
 * find in a list. LoadCheckedCatalogues joins the two: it reads, checks, and throws the first
 * problem. Readers and writers share key names only by spelling, so a field added to one has to be
 * added to the other.
 */
#include "game/data/catalogue_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "game/data/bike_tuning_data.h"

namespace flipline {

using nlohmann::json;

namespace {

// ---- reading -----------------------------------------------------------------------------

// Where a value is read from, for messages.
struct Where {
    std::string file;
    std::string entry;
    // Never returns, which is why the helpers below can end in a call to it without a return
    // statement.
    [[noreturn]] void Fail(const std::string& msg) const { throw ContentError({file, entry, msg}); }
};

// An absent key and an explicit null both give the fallback; a value that cannot be converted to T
// throws with the file and entry named.
template <class T>
T Field(const json& j, const char* key, T fallback, const Where& w) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        w.Fail(std::string("field '") + key + "' has the wrong type");
    }
}

// Takes a value either by number or by the name EnumName gives it, and only if it is in the given
// list. A null is not treated as absent here, as it is in Field: it falls through to the failure
// at the end.
template <class E>
E EnumField(const json& j, const char* key, E fallback, std::initializer_list<E> values,
            const Where& w) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_number_integer()) {
        int v = it->get<int>();
        for (E e : values)
            if (static_cast<int>(e) == v) return e;
    } else if (it->is_string()) {
        std::string s = it->get<std::string>();
        for (E e : values)
            if (EnumName(e) == s) return e;
    }
    w.Fail(std::string("field '") + key + "' is not a known value");
}

// A new UnlockType has to be added here as well, or files that use it are refused. The values live
// as long as this namespace-scope list, so handing copies of the list to EnumField is fine.
const std::initializer_list<UnlockType> kUnlockTypes{
    UnlockType::None,  UnlockType::SoftCurrency, UnlockType::HardCurrency,
    UnlockType::Level, UnlockType::Reward,       UnlockType::DailyLogin};

// Some fallbacks are meant to be caught later. A missing index becomes 0, which can never equal a
// position counted from 1. A bike or rider with neither unlockType nor unlockPrice becomes a
// SoftCurrency item at price 0, which CheckUnlocks reports.
void ReadBase(ItemDataBase& item, const json& j, const Where& w) {
    item.name = Field<std::string>(j, "name", "", w);
    item.index = Field<int32_t>(j, "index", 0, w);
    item.isOwner = Field<bool>(j, "isOwner", false, w);
    item.itemThumb = Field<std::string>(j, "itemThumb", "", w);
    item.unlockType = EnumField(j, "unlockType", UnlockType::SoftCurrency, kUnlockTypes, w);
    item.unlockPrice = Field<int32_t>(j, "unlockPrice", 0, w);
    item.adsCount = Field<int32_t>(j, "adsCount", 0, w);
}

// Must list the same keys as ReadBase. The unlock type goes out as its name, which EnumField reads
// back.
json WriteBase(const ItemDataBase& i) {
    return {{"name", i.name},
            {"index", i.index},
            {"isOwner", i.isOwner},
            {"itemThumb", i.itemThumb},
            {"unlockType", EnumName(i.unlockType)},
            {"unlockPrice", i.unlockPrice},
            {"adsCount", i.adsCount}};
}

json ReadFile(const std::string& folder, const char* name) {
    std::string path = engine::files::Join(folder, name);
    auto text = engine::files::ReadText(path);
    Where w{name, "(file)"};
    if (!text) w.Fail("missing (looked in " + path + ")");
    // The last argument turns parse exceptions off; bad text comes back as a discarded value, so
    // that the failure can be reported with the file name like the others.
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded()) w.Fail("not valid JSON");
    if (!j.is_object()) w.Fail("must hold a JSON object");
    return j;
}

// Returns a reference into j, so the caller must keep the document alive while it uses the list.
// An absent key gives a shared empty list that lives for the whole run; any other type, null
// included, fails.
const json& List(const json& j, const char* key, const Where& w) {
    static const json empty = json::array();
    auto it = j.find(key);
    if (it == j.end()) return empty;
    if (!it->is_array()) w.Fail(std::string("'") + key + "' must be a list");
    return *it;
}

std::string EntryName(const char* kind, size_t i, const json& j) {
    std::string label = std::string(kind) + " #" + std::to_string(i + 1);
    // Entries are labelled before it is known that they are objects, so the type is tested first,
    // and contains comes before the const lookup, which needs the key to exist. The first bike
    // named Scout would read "bike #1 (Scout)".
    if (j.is_object() && j.contains("name") && j["name"].is_string())
        label += " (" + j["name"].get<std::string>() + ")";
    return label;
}

// Reads the list under key in file order, handing readOne a default-built item to fill in. Each
// entry gets its own label, so a failure deep inside readOne still names the entry, and a throw
// discards the items read so far.
template <class T, class Fn>
std::vector<T> ReadList(const json& root, const char* key, const char* file, const char* kind,
                        Fn readOne) {
    std::vector<T> out;
    const json& list = List(root, key, {file, key});
    for (size_t i = 0; i < list.size(); ++i) {
        Where w{file, EntryName(kind, i, list[i])};
        if (!list[i].is_object()) w.Fail("must be a JSON object");
        T item;
        readOne(item, list[i], w);
        out.push_back(std::move(item));
    }
    return out;
}

// A bike without the key gets no upgrade lines and is accepted here; CheckCatalogues later reports
// any bike that does not have exactly three.
std::vector<UpgradeItem> ReadUpgrades(const json& j, const Where& w) {
    std::vector<UpgradeItem> out;
    auto it = j.find("upgrade");
    if (it == j.end()) return out;
    if (!it->is_array()) w.Fail("'upgrade' must be a list");
    for (auto& u : *it)
        out.push_back({Field<std::string>(u, "name", "", w), Field<int32_t>(u, "id", 0, w),
                       Field<int32_t>(u, "level", 0, w), Field<int32_t>(u, "maxLevel", 0, w),
                       Field<float>(u, "valueBase", 0.0f, w)});
    return out;
}

void ReadBike(BikeData& b, const json& j, const Where& w) {
    ReadBase(b, j, w);
    b.garageTemplate = Field<std::string>(j, "garageTemplate", "", w);
    b.raceTemplate = Field<std::string>(j, "raceTemplate", "", w);
    b._defaultColorID = Field<int32_t>(j, "_defaultColorID", 0, w);
    // Without this block the prices keep the struct's own initial values; once the block is
    // present, each price it lacks is set to 0.
    if (auto p = j.find("itemsPrice"); p != j.end()) {
        b.itemsPrice.upgradePrice = Field<int32_t>(*p, "upgradePrice", 0, w);
        b.itemsPrice.colorPrice = Field<int32_t>(*p, "colorPrice", 0, w);
        b.itemsPrice.rimPrice = Field<int32_t>(*p, "rimPrice", 0, w);
        b.itemsPrice.wheelPrice = Field<int32_t>(*p, "wheelPrice", 0, w);
    }
    b.speedBase = Field<float>(j, "speedBase", 0.0f, w);
    b.accelBase = Field<float>(j, "accelBase", 0.0f, w);
    b.brakeBase = Field<float>(j, "brakeBase", 0.0f, w);
    b.upgrade = ReadUpgrades(j, w);
    // Tuning and look are kept as raw JSON and written back unchanged. An absent tuning becomes an
    // empty object, which means the preset as it is; a tuning of another type passes here and is
    // reported by TuningProblems.
    b.tuning = Field<json>(j, "tuning", json::object(), w);
    b.look = Field<json>(j, "look", json::object(), w);
}

void ReadCharacter(CharacterData& c, const json& j, const Where& w) {
    ReadBase(c, j, w);
    c.garageTemplate = Field<std::string>(j, "garageTemplate", "", w);
    c.raceTemplate = Field<std::string>(j, "raceTemplate", "", w);
    c.healthValue = Field<float>(j, "healthValue", 0.0f, w);
    c.skillValue = Field<float>(j, "skillValue", 0.0f, w);
    c.rotationValue = Field<float>(j, "rotationValue", 0.0f, w);
    c.look = Field<json>(j, "look", json::object(), w);
}

void ReadLevel(LevelData& l, const json& j, const Where& w) {
    ReadBase(l, j, w);
    l.levelTemplate = Field<std::string>(j, "levelTemplate", "", w);
    l.sceneName = Field<std::string>(j, "sceneName", "LevelDemo", w);
    l.star = Field<int32_t>(j, "star", 0, w);
    // A block that is present but lacks a star time sets it to 0, and CheckCatalogues then reports
    // the level, since its times must be above 0 and in order.
    if (auto s = j.find("levelStarConfig"); s != j.end()) {
        l.levelStarConfig.star3 = Field<float>(*s, "star3", 0.0f, w);
        l.levelStarConfig.star2 = Field<float>(*s, "star2", 0.0f, w);
        l.levelStarConfig.star1 = Field<float>(*s, "star1", 0.0f, w);
        l.levelStarConfig.timeMin = Field<float>(*s, "timeMin", 0.0f, w);
    }
}

const std::initializer_list<DailyRewardType> kDailyTypes{
    DailyRewardType::SOFT, DailyRewardType::HARD, DailyRewardType::NEWCAR,
    DailyRewardType::NEWCHARACTER};
const std::initializer_list<ClampType> kClampTypes{ClampType::CANCLAMP, ClampType::CLAMPED,
                                                   ClampType::LOCK};
const std::initializer_list<GachaType> kGachaTypes{GachaType::GOLD, GachaType::DIAMOND,
                                                   GachaType::NEWCAR, GachaType::NEWCHARACTER};

// The length is tested first because the first three components are indexed directly. With three
// numbers, alpha is 1: [0.5, 0.2, 0] is an opaque colour.
engine::Color ReadColor(const json& j, const char* key, engine::Color fallback, const Where& w) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_array() || it->size() < 3 || it->size() > 4)
        w.Fail(std::string("'") + key + "' must be [r, g, b] or [r, g, b, a]");
    auto v = it->get<std::vector<float>>();
    return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

}  // namespace

// The files are read in a fixed order and all eight must be present, so with several bad files
// only the first in this order is reported. A failure leaves the caller with no partly filled
// result. Relations between files, such as a day that gives a bike, are not looked at here; they
// need the complete set and belong to CheckCatalogues.
Catalogues ReadCatalogues(const std::string& folder) {
    namespace f = catalogue_file;
    Catalogues c;
    json bikes = ReadFile(folder, f::kBikes);
    c.bikes.numberBikeDefault =
        Field<int32_t>(bikes, "numberBikeDefault", 1, {f::kBikes, "(file)"});
    c.bikes.upgradeTime = Field<int32_t>(bikes, "upgradeTime", 3, {f::kBikes, "(file)"});
    c.bikes.listBike = ReadList<BikeData>(bikes, "listBike", f::kBikes, "bike", ReadBike);

    json chars = ReadFile(folder, f::kCharacters);
    c.characters.numberCharacterDefault =
        Field<int32_t>(chars, "numberCharacterDefault", 1, {f::kCharacters, "(file)"});
    c.characters.listCharacter =
        ReadList<CharacterData>(chars, "listCharacter", f::kCharacters, "rider", ReadCharacter);

    json colors = ReadFile(folder, f::kColors);
    // ReadList calls the lambda once for each entry, after making sure that the entry is an
    // object.
    c.colors.listItem = ReadList<ColorModel>(
        colors, "listItem", f::kColors, "colour", [](ColorModel& m, const json& j, const Where& w) {
            ReadBase(m, j, w);
            m.materialGara = Field<std::string>(j, "materialGara", "", w);
            m.materialOnRace = Field<std::string>(j, "materialOnRace", "", w);
        });
    json rims = ReadFile(folder, f::kRims);
    c.rims.listItem = ReadList<RimModel>(
        rims, "listItem", f::kRims, "rim", [](RimModel& m, const json& j, const Where& w) {
            ReadBase(m, j, w);
            m.rimTemplate = Field<std::string>(j, "rimTemplate", "", w);
        });
    json wheels = ReadFile(folder, f::kWheels);
    c.wheels.listItem = ReadList<WheelModel>(
        wheels, "listItem", f::kWheels, "wheel", [](WheelModel& m, const json& j, const Where& w) {
            ReadBase(m, j, w);
            m.materialWheel = Field<std::string>(j, "materialWheel", "", w);
        });

    json levels = ReadFile(folder, f::kLevels);
    c.levels.startLevel = Field<int32_t>(levels, "startLevel", 1, {f::kLevels, "(file)"});
    c.levels.listLevel = ReadList<LevelData>(levels, "listLevel", f::kLevels, "level", ReadLevel);

    json daily = ReadFile(folder, f::kDaily);
    c.daily.softSprite = Field<std::string>(daily, "softSprite", "", {f::kDaily, "(file)"});
    c.daily.hardSprite = Field<std::string>(daily, "hardSprite", "", {f::kDaily, "(file)"});
    // Days have no unlock data, so ReadBase is not used. For a bike or rider day the amount is the
    // item's index and not a quantity, which the checks rely on.
    c.daily.rewards = ReadList<DailyRewardItem>(
        daily, "rewards", f::kDaily, "day", [](DailyRewardItem& d, const json& j, const Where& w) {
            d.name = Field<std::string>(j, "name", "", w);
            d.index = Field<int32_t>(j, "index", 0, w);
            d.Type = EnumField(j, "Type", DailyRewardType::SOFT, kDailyTypes, w);
            d.amount = Field<int32_t>(j, "amount", 0, w);
            d.rewardSprite = Field<std::string>(j, "rewardSprite", "", w);
            d.clampType = EnumField(j, "clampType", ClampType::LOCK, kClampTypes, w);
        });

    json gacha = ReadFile(folder, f::kGacha);
    c.gacha.goldIcon = Field<std::string>(gacha, "goldIcon", "", {f::kGacha, "(file)"});
    c.gacha.diamondIcon = Field<std::string>(gacha, "diamondIcon", "", {f::kGacha, "(file)"});
    // An entry that gives nothing but its ID becomes a free prize of 100 gold in white. The ID is
    // read as 0 when absent, and CheckIdentity then reports it, as it does for an index.
    c.gacha.listGacha = ReadList<RewardModel>(
        gacha, "listGacha", f::kGacha, "prize", [](RewardModel& m, const json& j, const Where& w) {
            m.name = Field<std::string>(j, "name", "Gold", w);
            m.ID = Field<int32_t>(j, "ID", 0, w);
            m.type = EnumField(j, "type", GachaType::GOLD, kGachaTypes, w);
            m.value = Field<int32_t>(j, "value", 100, w);
            m.thumb = Field<std::string>(j, "thumb", "", w);
            m.icon = Field<std::string>(j, "icon", "", w);
            m.color = ReadColor(j, "color", engine::Color::white(), w);
            m.isFree = Field<bool>(j, "isFree", true, w);
        });
    return c;
}

// ---- writing -----------------------------------------------------------------------------

namespace {

// Write errors are turned into the same ContentError that reading uses, so a caller handles one
// exception type for both. The text is indented by two spaces and ends in a newline.
void Save(const std::string& folder, const char* name, const json& j) {
    std::string path = engine::files::Join(folder, name);
    std::string error;
    if (!engine::files::AtomicWrite(path, j.dump(2) + "\n", &error))
        throw ContentError({name, "(file)", error});
}

// Writes every key that ReadBike and ReadUpgrades look for, including those that hold their
// fallback value, so a file written here no longer depends on the reader's defaults.
json WriteBike(const BikeData& b) {
    json j = WriteBase(b);
    j["garageTemplate"] = b.garageTemplate;
    j["raceTemplate"] = b.raceTemplate;
    j["_defaultColorID"] = b._defaultColorID;
    j["itemsPrice"] = {{"upgradePrice", b.itemsPrice.upgradePrice},
                       {"colorPrice", b.itemsPrice.colorPrice},
                       {"rimPrice", b.itemsPrice.rimPrice},
                       {"wheelPrice", b.itemsPrice.wheelPrice}};
    j["speedBase"] = b.speedBase;
    j["accelBase"] = b.accelBase;
    j["brakeBase"] = b.brakeBase;
    json ups = json::array();
    for (auto& u : b.upgrade)
        ups.push_back({{"name", u.name},
                       {"id", u.id},
                       {"level", u.level},
                       {"maxLevel", u.maxLevel},
                       {"valueBase", u.valueBase}});
    j["upgrade"] = ups;
    j["tuning"] = b.tuning;
    j["look"] = b.look;
    return j;
}

}  // namespace

// Writes the catalogues as they are, without checking them. Each file is saved on its own as soon
// as it is built: if one fails, the exception leaves those before it written and those after it
// untouched.
void WriteCatalogues(const Catalogues& c, const std::string& folder) {
    namespace f = catalogue_file;
    // The list starts as json::array() so that a catalogue without entries is written as [] and
    // not as null, which List would refuse.
    json bikes{{"numberBikeDefault", c.bikes.numberBikeDefault},
               {"upgradeTime", c.bikes.upgradeTime},
               {"listBike", json::array()}};
    for (auto& b : c.bikes.listBike)
        bikes["listBike"].push_back(WriteBike(b));
    Save(folder, f::kBikes, bikes);

    json chars{{"numberCharacterDefault", c.characters.numberCharacterDefault},
               {"listCharacter", json::array()}};
    for (auto& ch : c.characters.listCharacter) {
        json j = WriteBase(ch);
        j["garageTemplate"] = ch.garageTemplate;
        j["raceTemplate"] = ch.raceTemplate;
        j["healthValue"] = ch.healthValue;
        j["skillValue"] = ch.skillValue;
        j["rotationValue"] = ch.rotationValue;
        j["look"] = ch.look;
        chars["listCharacter"].push_back(j);
    }
    Save(folder, f::kCharacters, chars);

    json colors{{"listItem", json::array()}};
    for (auto& m : c.colors.listItem) {
        json j = WriteBase(m);
        j["materialGara"] = m.materialGara;
        j["materialOnRace"] = m.materialOnRace;
        colors["listItem"].push_back(j);
    }
    Save(folder, f::kColors, colors);
    json rims{{"listItem", json::array()}};
    for (auto& m : c.rims.listItem) {
        json j = WriteBase(m);
        j["rimTemplate"] = m.rimTemplate;
        rims["listItem"].push_back(j);
    }
    Save(folder, f::kRims, rims);
    json wheels{{"listItem", json::array()}};
    for (auto& m : c.wheels.listItem) {
        json j = WriteBase(m);
        j["materialWheel"] = m.materialWheel;
        wheels["listItem"].push_back(j);
    }
    Save(folder, f::kWheels, wheels);

    json levels{{"startLevel", c.levels.startLevel}, {"listLevel", json::array()}};
    for (auto& l : c.levels.listLevel) {
        json j = WriteBase(l);
        j["levelTemplate"] = l.levelTemplate;
        j["sceneName"] = l.sceneName;
        j["star"] = l.star;
        // The star times are nested to match ReadLevel, which looks for them only inside
        // levelStarConfig.
        j["levelStarConfig"] = {{"star3", l.levelStarConfig.star3},
                                {"star2", l.levelStarConfig.star2},
                                {"star1", l.levelStarConfig.star1},
                                {"timeMin", l.levelStarConfig.timeMin}};
        levels["listLevel"].push_back(j);
    }
    Save(folder, f::kLevels, levels);

    json daily{{"softSprite", c.daily.softSprite},
               {"hardSprite", c.daily.hardSprite},
               {"rewards", json::array()}};
    for (auto& d : c.daily.rewards)
        daily["rewards"].push_back({{"name", d.name},
                                    {"index", d.index},
                                    {"Type", EnumName(d.Type)},
                                    {"amount", d.amount},
                                    {"rewardSprite", d.rewardSprite},
                                    {"clampType", EnumName(d.clampType)}});
    Save(folder, f::kDaily, daily);

    json gacha{{"goldIcon", c.gacha.goldIcon},
               {"diamondIcon", c.gacha.diamondIcon},
               {"listGacha", json::array()}};
    // The colour goes out as an array of four numbers, alpha included, one of the two lengths that
    // ReadColor accepts.
    for (auto& m : c.gacha.listGacha)
        gacha["listGacha"].push_back({{"name", m.name},
                                      {"ID", m.ID},
                                      {"type", EnumName(m.type)},
                                      {"value", m.value},
                                      {"thumb", m.thumb},
                                      {"icon", m.icon},
                                      {"color", {m.color.r, m.color.g, m.color.b, m.color.a}},
                                      {"isFree", m.isFree}});
    Save(folder, f::kGacha, gacha);
}

// ---- checking ----------------------------------------------------------------------------

namespace {

// Requires the indices 1, 2, 3 and so on in list order, because other code finds item n at
// position n - 1. The indices 1, 3 give "index 3 must equal its position 2". A repeat is reported
// only as a duplicate: in 1, 2, 2 the third entry gets that one message. IndexOf lets prizes use
// their ID instead.
template <class List, class IndexOf>
void CheckIdentity(const List& items, const char* file, const char* kind, IndexOf indexOf,
                   std::vector<ContentProblem>& out) {
    std::set<int32_t> seen;
    for (size_t i = 0; i < items.size(); ++i) {
        int32_t index = indexOf(items[i]);
        std::string entry = std::string(kind) + " #" + std::to_string(i + 1);
        if (!seen.insert(index).second)
            out.push_back({file, entry, "duplicate index " + std::to_string(index)});
        else if (index != static_cast<int32_t>(i + 1))
            out.push_back({file, entry,
                           "index " + std::to_string(index) + " must equal its position " +
                               std::to_string(i + 1)});
    }
}

// The first item must be owned. Every type except None and DailyLogin needs a price above 0, even
// for an item that is owned already. DailyLogin is left out because its unlockPrice holds a
// calendar day, which CheckDailyItems compares.
template <class Item>
void CheckUnlocks(const std::vector<Item>& items, const char* file, const char* kind,
                  std::vector<ContentProblem>& out) {
    if (!items.empty() && !items.front().isOwner)
        out.push_back(
            {file, std::string(kind) + " #1", "the first item must be owned from the start"});
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        std::string entry = std::string(kind) + " #" + std::to_string(i + 1);
        bool needsPrice =
            it.unlockType != UnlockType::None && it.unlockType != UnlockType::DailyLogin;
        if (needsPrice && it.unlockPrice <= 0)
            out.push_back(
                {file, entry,
                 "unlockPrice must be above 0 for " + std::string(EnumName(it.unlockType))});
    }
}

// Follows each login reward item to the day that gives it. Bike 3 with unlockPrice 7 needs a
// NEWCAR day with amount 3 and index 7. If day 5 gives it instead, the problem is filed against
// the daily file as "gives bike 3 but that item names day 7".
template <class Item>
void CheckDailyItems(const std::vector<Item>& items, const char* file, const char* kind,
                     DailyRewardType dayType, const DailyRewardDatabase& daily,
                     std::vector<ContentProblem>& out) {
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.unlockType != UnlockType::DailyLogin) continue;
        std::string entry = std::string(kind) + " #" + std::to_string(i + 1);
        const DailyRewardItem* day = nullptr;
        // The loop does not stop at a match, so when several days give the same item the last one
        // is compared.
        for (auto& d : daily.rewards)
            if (d.Type == dayType && d.amount == it.index) day = &d;
        if (!day)
            out.push_back({file, entry, "is a login reward but no calendar day gives it"});
        else if (day->index != it.unlockPrice)
            out.push_back({catalogue_file::kDaily, "day #" + std::to_string(day->index),
                           "gives " + std::string(kind) + " " + std::to_string(it.index) +
                               " but that item names day " + std::to_string(it.unlockPrice)});
    }
}

}  // namespace

// Gathers all problems in one pass and changes nothing. The order matters to
// LoadCheckedCatalogues, which reports only the first: identity comes first, then empty lists,
// unlocks, and the links between catalogues. A broken index does not stop the later checks, so
// they test a number's range before they use it as a position.
std::vector<ContentProblem> CheckCatalogues(const Catalogues& c) {
    namespace f = catalogue_file;
    std::vector<ContentProblem> out;
    auto byIndex = [](const auto& x) { return x.index; };
    CheckIdentity(c.bikes.listBike, f::kBikes, "bike", byIndex, out);
    CheckIdentity(c.characters.listCharacter, f::kCharacters, "rider", byIndex, out);
    CheckIdentity(c.colors.listItem, f::kColors, "colour", byIndex, out);
    CheckIdentity(c.rims.listItem, f::kRims, "rim", byIndex, out);
    CheckIdentity(c.wheels.listItem, f::kWheels, "wheel", byIndex, out);
    CheckIdentity(c.levels.listLevel, f::kLevels, "level", byIndex, out);
    CheckIdentity(c.daily.rewards, f::kDaily, "day", byIndex, out);
    CheckIdentity(
        c.gacha.listGacha, f::kGacha, "prize", [](const RewardModel& m) { return m.ID; }, out);

    // The flag in each tuple is true when that list is empty. Prizes have their own minimum
    // further down, and the reward calendar may be empty.
    for (auto [list, file, kind] :
         {std::tuple{c.bikes.listBike.empty(), f::kBikes, "bikes"},
          std::tuple{c.characters.listCharacter.empty(), f::kCharacters, "riders"},
          std::tuple{c.colors.listItem.empty(), f::kColors, "colours"},
          std::tuple{c.rims.listItem.empty(), f::kRims, "rims"},
          std::tuple{c.wheels.listItem.empty(), f::kWheels, "wheels"},
          std::tuple{c.levels.listLevel.empty(), f::kLevels, "levels"}})
        if (list) out.push_back({file, "(file)", std::string("needs at least one of the ") + kind});

    CheckUnlocks(c.bikes.listBike, f::kBikes, "bike", out);
    CheckUnlocks(c.characters.listCharacter, f::kCharacters, "rider", out);
    CheckDailyItems(c.bikes.listBike, f::kBikes, "bike", DailyRewardType::NEWCAR, c.daily, out);
    CheckDailyItems(c.characters.listCharacter, f::kCharacters, "rider",
                    DailyRewardType::NEWCHARACTER, c.daily, out);

    for (auto& b : c.bikes.listBike) {
        // From here on entries are labelled by their own index, not by position; the two agree
        // once CheckIdentity has found nothing.
        std::string entry = "bike #" + std::to_string(b.index);
        for (const std::string& problem : TuningProblems(b.tuning))
            out.push_back({f::kBikes, entry, problem});
        // Colour ids count from 1, so with 8 colours an id of 9 is reported. An absent id is read
        // as 0 and passes.
        if (b._defaultColorID > static_cast<int32_t>(c.colors.listItem.size()))
            out.push_back(
                {f::kBikes, entry,
                 "_defaultColorID " + std::to_string(b._defaultColorID) + " names no colour"});
        if (b.upgrade.size() != 3)
            out.push_back({f::kBikes, entry, "needs exactly three upgrade lines"});
    }
    // True for a 1-based number that points into a list of count items: with 5 bikes, 1 to 5 pass
    // while 0 and 6 do not.
    auto names = [&](int32_t amount, size_t count) {
        return amount >= 1 && amount <= int32_t(count);
    };
    for (auto& d : c.daily.rewards) {
        std::string entry = "day #" + std::to_string(d.index);
        if (d.Type == DailyRewardType::NEWCAR && !names(d.amount, c.bikes.listBike.size()))
            out.push_back(
                {f::kDaily, entry, "NEWCAR amount " + std::to_string(d.amount) + " names no bike"});
        if (d.Type == DailyRewardType::NEWCHARACTER &&
            !names(d.amount, c.characters.listCharacter.size()))
            out.push_back({f::kDaily, entry,
                           "NEWCHARACTER amount " + std::to_string(d.amount) + " names no rider"});
        if ((d.Type == DailyRewardType::SOFT || d.Type == DailyRewardType::HARD) && d.amount <= 0)
            out.push_back({f::kDaily, entry, "a gold or diamond day must give more than 0"});
        // The opposite direction to CheckDailyItems: that one starts from the item and looks for
        // its day, this one starts from the day and looks at its item. The range test must come
        // before the lookup at amount - 1, which would otherwise read outside the list.
        if (d.Type == DailyRewardType::NEWCAR && names(d.amount, c.bikes.listBike.size()) &&
            c.bikes.listBike[size_t(d.amount - 1)].unlockType != UnlockType::DailyLogin)
            out.push_back(
                {f::kDaily, entry,
                 "gives bike " + std::to_string(d.amount) + " which is not a login reward"});
        if (d.Type == DailyRewardType::NEWCHARACTER &&
            names(d.amount, c.characters.listCharacter.size()) &&
            c.characters.listCharacter[size_t(d.amount - 1)].unlockType != UnlockType::DailyLogin)
            out.push_back(
                {f::kDaily, entry,
                 "gives rider " + std::to_string(d.amount) + " which is not a login reward"});
    }
    // The wheel's pointer reads sectors by the angle of the second one.
    if (c.gacha.listGacha.size() < 2)
        out.push_back({f::kGacha, "(file)", "the wheel needs at least two prizes"});
    // A bike or rider prize holds the item's index in value, so it is tested like a day's amount.
    // Unlike a day, it may give an item of any unlock type.
    for (auto& m : c.gacha.listGacha) {
        std::string entry = "prize #" + std::to_string(m.ID);
        if (m.type == GachaType::NEWCAR && !names(m.value, c.bikes.listBike.size()))
            out.push_back(
                {f::kGacha, entry, "NEWCAR value " + std::to_string(m.value) + " names no bike"});
        if (m.type == GachaType::NEWCHARACTER && !names(m.value, c.characters.listCharacter.size()))
            out.push_back({f::kGacha, entry,
                           "NEWCHARACTER value " + std::to_string(m.value) + " names no rider"});
    }
    for (auto& l : c.levels.listLevel) {
        std::string entry = "level #" + std::to_string(l.index);
        const LevelStarConfig& s = l.levelStarConfig;
        // The times are upper limits that loosen from three stars to one: 30, 45, 60 passes, equal
        // times pass, and 45, 30, 60 does not. Written as a negated condition, it also reports a
        // NaN, for which every comparison is false.
        if (!(s.star3 > 0 && s.star3 <= s.star2 && s.star2 <= s.star1))
            out.push_back({f::kLevels, entry, "star times must rise: 0 < star3 <= star2 <= star1"});
        if (l.sceneName.empty()) out.push_back({f::kLevels, entry, "needs a sceneName"});
    }
    return out;
}

// Replaces the last path component: "game/data" gives "game/levels", and plain "data" gives
// "levels". The folder is expected without a trailing slash, since parent_path would then remove
// only the slash.
std::string LevelFolderBeside(const std::string& dataFolder) {
    return (std::filesystem::path(dataFolder).parent_path() / "levels").string();
}

// Adds to CheckCatalogues the one check that needs the disk: that each level's file exists. It
// therefore depends on the folder layout, while CheckCatalogues can run on data held only in
// memory.
std::vector<ContentProblem> CheckContent(const Catalogues& c, const std::string& dataFolder) {
    std::vector<ContentProblem> out = CheckCatalogues(c);
    std::string levels = LevelFolderBeside(dataFolder);
    for (auto& l : c.levels.listLevel) {
        std::string entry = "level #" + std::to_string(l.index);
        const std::string& t = l.levelTemplate;
        // Only ASCII-style names of letters, digits, '_' and '-' are looked up, so a template
        // cannot contain a slash or dot that leads out of the levels folder. "level_01" is looked
        // for as level_01.json. The cast is needed because isalnum is undefined for negative char
        // values.
        bool plain = !t.empty() && std::all_of(t.begin(), t.end(), [](char ch) {
            return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-';
        });
        // With an error code passed in, is_regular_file returns false on a file system error
        // instead of throwing, so an unreadable path is reported like a missing file.
        std::error_code ec;
        if (!plain)
            out.push_back({catalogue_file::kLevels, entry,
                           "levelTemplate '" + t + "' must be a plain file name"});
        else if (!std::filesystem::is_regular_file(levels + "/" + t + ".json", ec))
            out.push_back(
                {catalogue_file::kLevels, entry,
                 "levelTemplate '" + t + "' names no level file (" + levels + "/" + t + ".json)"});
    }
    return out;
}

// Either returns catalogues without any reported problem or throws. Only the first problem travels
// in the exception; a caller that wants the full list uses ReadCatalogues and CheckContent itself.
Catalogues LoadCheckedCatalogues(const std::string& folder) {
    Catalogues c = ReadCatalogues(folder);
    auto problems = CheckContent(c, folder);
    if (!problems.empty()) throw ContentError(problems.front());
    return c;
}

// The catalogues are named one by one, so one added to the struct needs its own line here.
void ForceAllData(Catalogues& c) {
    c.bikes.ForceData();
    c.characters.ForceData();
    c.colors.ForceData();
    c.rims.ForceData();
    c.wheels.ForceData();
    c.levels.ForceData();
    c.daily.ForceData();
    c.gacha.ForceData();
}

}  // namespace flipline
