/*
 * Turns the game record into an NRBF object stream and back. Encoding builds a graph of objects
 * through Writer and then serialises it; decoding reads the graph, checks the root's class and
 * copies the fields into plain structs, so the result does not depend on the graph. Both halves
 * address fields by the same literal names, so a new field needs a matching line in the writer and
 * in the reader. Decoding gives a whole record or throws, never a partly filled one.
 */
#include "game/data/save_codec.h"

#include <map>

#include "nrbf/nrbf.h"

namespace flipline {

namespace {

using nrbf::Object;
using nrbf::TypeInfo;
using nrbf::Value;

// The low 62 bits of a stored DateTime are its ticks and the top two its kind.
constexpr uint64_t kTicksMask = (uint64_t(1) << 62) - 1;

// ---- writing -----------------------------------------------------------------------------

class Writer {
  public:
    explicit Writer(nrbf::Graph& g) : g_(g) {}

    // The add calls follow the order in which the fields are to appear in the stream; keep it when
    // adding or moving one.
    Object& Game(const GameData& d) {
        Object& o = g_.make_object("GameData", lib_);
        o.add("playerName", g_.make_string(d.playerName));
        o.add("canShowRate", d.canShowRate);
        o.add("softCurrency", d.softCurrency);
        o.add("hardCurrency", d.hardCurrency);
        o.add("currentLevelIndex", d.currentLevelIndex);
        o.add("playerLevel", d.playerLevel);
        o.add("currentBikeIndex", d.currentBikeIndex);
        o.add("currentCharacterIndex", d.currentCharacterIndex);
        o.add("chooseLang", d.chooseLang);
        o.add("chooseAge", d.chooseAge);
        o.add("dayLogin", d.dayLogin);
        o.add("lastLogin", LoginTime(d));
        o.add("freeSpin", d.freeSpin);
        o.add("interStartShow", d.interStartShow);
        o.add("indexCount", d.indexCount);
        // An enum is stored as an object of its own whose number sits in value__, which EnumValue
        // reads back.
        o.add("controlType",
              g_.make_enum("ControlType", lib_, static_cast<int32_t>(d.controlType)));
        o.add("bikeDatas",
              List("BikeModelSaveData", d.bikeDatas, [&](auto& b) { return Bike(b); }));
        o.add("characterDatas", List("CharacterSaveData", d.characterDatas,
                                     [&](auto& c) { return Item("CharacterSaveData", c); }));
        o.add("dailyRewards", List("DailyRewardSaveData", d.dailyRewards, [&](auto& r) {
                  Object& x = g_.make_object("DailyRewardSaveData", lib_);
                  x.add("index", r.index);
                  x.add("clampType",
                        g_.make_enum("ClampType", lib_, static_cast<int32_t>(r.clampType)));
                  return Value(x);
              }));
        o.add("levelSaveData", List("LevelSaveData", d.levelSaveData, [&](auto& l) {
                  Object& x = g_.make_object("LevelSaveData", lib_);
                  x.add("index", l.index);
                  x.add("star", l.star);
                  return Value(x);
              }));
        o.add("firstOpen", d.firstOpen);
        return o;
    }

  private:
    static nrbf::DateTime LoginTime(const GameData& d) {
        nrbf::DateTime t = nrbf::DateTime::from_ticks(d.lastLogin, nrbf::DateTimeKind::Utc);
        // from_ticks was given the UTC kind; this line swaps in the kind held in the record, so a
        // save that is read and written again keeps it. With lastLoginKind 2 the top two bits
        // become binary 10, and the shift by 62 in ReadGame gives 2 again.
        t.raw = (t.raw & kTicksMask) | (static_cast<uint64_t>(d.lastLoginKind & 3) << 62);
        return t;
    }

    // Each item is first turned into a graph value by make, and the list is then built from the
    // results; cls names the element type and must be the class that make creates.
    template <class T, class Make>
    Value List(const char* cls, const std::vector<T>& items, Make make) {
        std::vector<Value> values;
        values.reserve(items.size());
        for (const T& t : items)
            values.push_back(make(t));
        return g_.make_list(TypeInfo::of_class(cls, lib_), std::move(values));
    }

    // Riders, colours, wheels and rims share these three fields, so only the class name differs.
    Value Item(const char* cls, const ItemSavebase& s) {
        Object& o = g_.make_object(cls, lib_);
        o.add("index", s.index);
        o.add("isOwner", s.isOwner);
        o.add("adsCount", s.adsCount);
        return o;
    }

    // Literal texts are interned in the game, so equal names are one string object.
    nrbf::String& Interned(const std::string& s) {
        // The map points at strings made by the graph, so a Writer must not outlive its graph.
        // When two bikes both have a "max_speed" upgrade, the second gets the first one's string
        // object.
        auto it = strings_.find(s);
        if (it != strings_.end()) return *it->second;
        nrbf::String& str = g_.make_string(s);
        strings_[s] = &str;
        return str;
    }

    Value Bike(const BikeModelSaveData& b) {
        Object& o = g_.make_object("BikeModelSaveData", lib_);
        o.add("currentColorIndex", b.currentColorIndex);
        o.add("currentWheelIndex", b.currentWheelIndex);
        o.add("currentRimIndex", b.currentRimIndex);
        o.add("upgrade", List("UpgradeSaveItem", b.upgrade, [&](const UpgradeSaveItem& u) {
                  Object& x = g_.make_object("UpgradeSaveItem", lib_);
                  x.add("name", Interned(u.name));
                  x.add("id", u.id);
                  x.add("level", u.level);
                  x.add("maxLevel", u.maxLevel);
                  x.add("valueBase", u.valueBase);
                  return Value(x);
              }));
        o.add("color",
              List("ColorSaveData", b.color, [&](auto& s) { return Item("ColorSaveData", s); }));
        o.add("wheel",
              List("WheelSaveData", b.wheel, [&](auto& s) { return Item("WheelSaveData", s); }));
        o.add("rim", List("RimSaveData", b.rim, [&](auto& s) { return Item("RimSaveData", s); }));
        // The formatter writes a class's own fields first, then the inherited ones.
        o.add("index", b.index);
        o.add("isOwner", b.isOwner);
        o.add("adsCount", b.adsCount);
        return o;
    }

    nrbf::Graph& g_;
    const nrbf::LibraryName lib_{kGameLibrary};
    std::map<std::string, nrbf::String*> strings_;
};

// ---- reading -----------------------------------------------------------------------------

const Object& ExpectClass(const Value& v, const char* cls) {
    const Object& o = v.as_object();
    // Refuses an object of another class before its fields are looked up by name.
    if (o.class_name() != cls)
        throw SaveFormatError(std::string("expected ") + cls + ", found " + o.class_name());
    return o;
}

int32_t Int(const Object& o, const char* m) {
    return o.at(m).as<int32_t>();
}
bool Bool(const Object& o, const char* m) {
    return o.at(m).as<bool>();
}
int32_t EnumValue(const Object& o, const char* m) {
    return o.at(m).as_object().at("value__").as<int32_t>();
}

// A generic list: the first `_size` slots of `_items`.
template <class T, class Read>
std::vector<T> ReadList(const Object& owner, const char* member, Read read) {
    const Value& v = owner.at(member);
    std::vector<T> out;
    if (v.is_null()) return out;
    const Object& list = v.as_object();
    int32_t size = list.at("_size").as<int32_t>();
    const Value& items = list.at("_items");
    if (size < 0) throw SaveFormatError(std::string(member) + ": negative list size");
    // An empty list returns before _items is taken as an array, so what that field holds does not
    // matter.
    if (size == 0) return out;
    const nrbf::Array& arr = items.as_array();
    // The array may have more slots than the list uses, as a .NET list grows ahead of need: size 5
    // with 8 slots reads five entries, while size 9 with 8 slots is refused before the loop could
    // run past the end.
    if (static_cast<size_t>(size) > arr.size())
        throw SaveFormatError(std::string(member) + ": list size beyond its items");
    for (int32_t i = 0; i < size; ++i) {
        const Value& e = arr[static_cast<size_t>(i)];
        // The readers expect an object in every used slot; one null entry rejects the whole
        // record.
        if (e.is_null()) throw SaveFormatError(std::string(member) + ": null entry");
        out.push_back(read(e));
    }
    return out;
}

// T is a save item with index, isOwner and adsCount; cls must be the name Writer gives the same
// type.
template <class T>
T ReadItem(const Value& v, const char* cls) {
    const Object& o = ExpectClass(v, cls);
    T t;
    t.index = Int(o, "index");
    t.isOwner = Bool(o, "isOwner");
    t.adsCount = Int(o, "adsCount");
    return t;
}

BikeModelSaveData ReadBike(const Value& v) {
    const Object& o = ExpectClass(v, "BikeModelSaveData");
    BikeModelSaveData b;
    b.currentColorIndex = Int(o, "currentColorIndex");
    b.currentWheelIndex = Int(o, "currentWheelIndex");
    b.currentRimIndex = Int(o, "currentRimIndex");
    b.upgrade = ReadList<UpgradeSaveItem>(o, "upgrade", [](const Value& e) {
        const Object& u = ExpectClass(e, "UpgradeSaveItem");
        const Value& name = u.at("name");
        // The values fill UpgradeSaveItem in the order its members are declared. Three of them are
        // integers, so a swapped pair would still compile and mix up the levels. A null name
        // becomes an empty text.
        return UpgradeSaveItem{name.is_null() ? std::string() : std::string(name.as_string()),
                               Int(u, "id"), Int(u, "level"), Int(u, "maxLevel"),
                               u.at("valueBase").as<float>()};
    });
    b.color = ReadList<ColorSaveData>(
        o, "color", [](const Value& e) { return ReadItem<ColorSaveData>(e, "ColorSaveData"); });
    b.wheel = ReadList<WheelSaveData>(
        o, "wheel", [](const Value& e) { return ReadItem<WheelSaveData>(e, "WheelSaveData"); });
    b.rim = ReadList<RimSaveData>(
        o, "rim", [](const Value& e) { return ReadItem<RimSaveData>(e, "RimSaveData"); });
    b.index = Int(o, "index");
    b.isOwner = Bool(o, "isOwner");
    b.adsCount = Int(o, "adsCount");
    return b;
}

GameData ReadGame(const Object& o) {
    GameData d;
    const Value& name = o.at("playerName");
    d.playerName = name.is_null() ? std::string() : std::string(name.as_string());
    d.canShowRate = Bool(o, "canShowRate");
    d.softCurrency = Int(o, "softCurrency");
    d.hardCurrency = Int(o, "hardCurrency");
    d.currentLevelIndex = Int(o, "currentLevelIndex");
    d.playerLevel = Int(o, "playerLevel");
    d.currentBikeIndex = Int(o, "currentBikeIndex");
    d.currentCharacterIndex = Int(o, "currentCharacterIndex");
    d.chooseLang = Bool(o, "chooseLang");
    d.chooseAge = Bool(o, "chooseAge");
    d.dayLogin = Int(o, "dayLogin");
    nrbf::DateTime login = o.at("lastLogin").as<nrbf::DateTime>();
    // Splits the stored value into time and kind, the reverse of LoginTime.
    d.lastLogin = login.ticks();
    d.lastLoginKind = static_cast<int32_t>(login.raw >> 62);
    d.freeSpin = Int(o, "freeSpin");
    d.interStartShow = Bool(o, "interStartShow");
    d.indexCount = Int(o, "indexCount");
    int32_t control = EnumValue(o, "controlType");
    // Only 1 means tilt; an unknown number falls back to buttons instead of costing the player the
    // record.
    d.controlType = control == 1 ? ControlType::Tilt : ControlType::Button;
    d.bikeDatas = ReadList<BikeModelSaveData>(o, "bikeDatas", ReadBike);
    d.characterDatas = ReadList<CharacterSaveData>(o, "characterDatas", [](const Value& e) {
        return ReadItem<CharacterSaveData>(e, "CharacterSaveData");
    });
    d.dailyRewards = ReadList<DailyRewardSaveData>(o, "dailyRewards", [](const Value& e) {
        const Object& r = ExpectClass(e, "DailyRewardSaveData");
        int32_t clamp = EnumValue(r, "clampType");
        // There is no fallback for a calendar state: 0 to 2 pass, and a 3 rejects the whole record
        // before the cast could make an invalid state of it.
        if (clamp < 0 || clamp > 2) throw SaveFormatError("clampType out of range");
        return DailyRewardSaveData{Int(r, "index"), static_cast<ClampType>(clamp)};
    });
    d.levelSaveData = ReadList<LevelSaveData>(o, "levelSaveData", [](const Value& e) {
        const Object& l = ExpectClass(e, "LevelSaveData");
        return LevelSaveData{Int(l, "index"), Int(l, "star")};
    });
    d.firstOpen = Bool(o, "firstOpen");
    return d;
}

}  // namespace

std::vector<uint8_t> EncodeGameData(const GameData& data) {
    nrbf::Graph g;
    Writer w(g);
    // The root is set once the whole graph beneath it exists, and it must be set before the graph
    // is written.
    g.set_root(w.Game(data));
    return nrbf::write(g);
}

GameData DecodeGameData(std::span<const uint8_t> bytes) {
    try {
        nrbf::Graph g = nrbf::read(bytes);
        if (!g.root()) throw SaveFormatError("the stream holds no object");
        // The root may be another kind of record, such as a string or an array, and the cast then
        // gives null.
        nrbf::Object* root = dynamic_cast<nrbf::Object*>(g.root());
        if (!root) throw SaveFormatError("the root is not an object");
        if (root->class_name() != "GameData")
            throw SaveFormatError("the root is a " + root->class_name() + ", not a GameData");
        return ReadGame(*root);
    } catch (const nrbf::Error& e) {
        // Library errors change type here, so that callers have one exception to handle for a
        // malformed save.
        throw SaveFormatError(e.what());
    }
}

}  // namespace flipline
