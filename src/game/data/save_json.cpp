/*
 * Converts a GameData record to an ordered JSON tree and builds a record back from JSON, field by
 * field. Small paired helpers carry the work: what TextJson, FloatJson and LoginText write,
 * TextFromJson, FloatFromJson and LoginFromText read, so a change to one side of a pair needs the
 * same change on the other. On the way in, Get picks the reader by the C++ type of the field, and
 * a path such as GameData.bikeDatas[0] is passed down so that an error can say where it arose. The
 * helpers share no mutable state, and reading stops at the first exception, so no half-filled
 * record is returned.
 */
#include "game/data/save_json.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "engine/wall_time.h"

namespace flipline {

using nlohmann::json;

namespace {

using ojson = nlohmann::ordered_json;

// ---- texts: UTF-8 as it is, other bytes escaped --------------------------------------------

// Length of the well-formed UTF-8 sequence at `at` (RFC 3629: no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0 for a byte that starts none.
size_t Utf8SequenceAt(const std::string& s, size_t at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = byte(at);
    if (c < 0x80) return 1;
    // The lead byte gives the length. 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could
    // only start overlong forms, so they get 0 as well. The size test that follows must come
    // before the later bytes are read.
    size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (n == 0 || c > 0xF4 || at + n > s.size()) return 0;
    // Four lead bytes narrow the range of the second byte. E0 80 80 is refused because E0 needs at
    // least A0, ED A0 80 would be the surrogate U+D800, F0 80 would be overlong, and F4 90 would
    // pass U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
    if (byte(at + 1) < lo || byte(at + 1) > hi) return 0;
    for (size_t i = 2; i < n; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return n;
}

// Steps over whole sequences, so a continuation byte is only tested as a lead when it is stray. An
// empty text counts as UTF-8.
bool IsUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        size_t n = Utf8SequenceAt(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// A text that JSON cannot hold as it is: {"escaped": "..."} with its stray bytes as \xHH and
// its backslashes doubled.
ojson TextJson(const std::string& s) {
    if (IsUtf8(s)) return s;
    std::string out;
    for (size_t i = 0; i < s.size();) {
        size_t n = Utf8SequenceAt(s, i);
        // Only the one bad byte is escaped and the scan resumes right after it, so valid
        // characters that follow are kept. The bytes 41 FF 5C become A, then \xFF, then a doubled
        // backslash.
        if (n == 0) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(s[i]));
            out += hex;
            ++i;
        } else {
            out += s[i] == '\\' ? std::string("\\\\") : s.substr(i, n);
            i += n;
        }
    }
    return {{"escaped", out}};
}

// The -1 for other characters lets TextFromJson test both digits before it combines them. Lower
// case is accepted too, though TextJson writes upper case.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes TextJson. A plain JSON string is taken as it is, backslashes included; escapes have a
// meaning only inside the "escaped" object, which must hold that one key and nothing else.
std::string TextFromJson(const json& v, const std::string& where, const char* key) {
    if (v.is_string()) return v.get<std::string>();
    auto fail = [&](const std::string& why) {
        return std::runtime_error(where + ": field '" + key + "' " + why);
    };
    if (!v.is_object() || v.size() != 1 || !v.contains("escaped") || !v["escaped"].is_string())
        throw fail("must be a text or {\"escaped\": text}");
    std::string in = v["escaped"].get<std::string>(), out;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
        } else if (i + 1 < in.size() && in[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (i + 3 < in.size() && in[i + 1] == 'x' && HexDigit(in[i + 2]) >= 0 &&
                   HexDigit(in[i + 3]) >= 0) {
            out += static_cast<char>(HexDigit(in[i + 2]) * 16 + HexDigit(in[i + 3]));
            i += 3;
        } else {
            throw fail("has a lone backslash (write \\\\ or \\xHH)");
        }
    }
    return out;
}

// ---- numbers: every value of its field, nothing beyond ---------------------------------------

// A float as the shortest decimal that reads back as the same float; non-finite ones, which
// JSON has no number for, as texts ("Infinity", "-Infinity", "NaN(0x7fc00000)" with its bits).
ojson FloatJson(float f) {
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    if (std::isnan(f)) {
        char text[24];
        std::snprintf(text, sizeof text, "NaN(0x%08x)", std::bit_cast<uint32_t>(f));
        return text;
    }
    // The short digits are parsed again as a double because JSON numbers are stored as doubles.
    // 0.1f gives "0.1" and is written as 0.1, where widening the float directly would print
    // 0.10000000149011612. If rounding through the double would land on another float, the exact
    // widened value is used instead.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    double shortest = 0.0;
    std::from_chars(buf, end, shortest);
    // Read back through a double, the short text must still give this float.
    return static_cast<float>(shortest) == f && ec == std::errc() ? shortest
                                                                  : static_cast<double>(f);
}

float FloatFromJson(const json& v, const std::string& where, const char* key) {
    auto fail = [&](const std::string& why) {
        return std::runtime_error(where + ": field '" + key + "' " + why);
    };
    if (v.is_string()) {
        std::string t = v.get<std::string>();
        if (t == "Infinity") return std::numeric_limits<float>::infinity();
        if (t == "-Infinity") return -std::numeric_limits<float>::infinity();
        // The text must be 15 characters: 6 for "NaN(0x", 8 digits and the closing bracket. The
        // isnan test refuses bits that are some other float, such as 0x7f800000, which is
        // infinity.
        unsigned bits = 0;
        char close = 0;
        if (std::sscanf(t.c_str(), "NaN(0x%8x%c", &bits, &close) == 2 && close == ')' &&
            t.size() == 15 && std::isnan(std::bit_cast<float>(uint32_t(bits))))
            return std::bit_cast<float>(uint32_t(bits));
        throw fail("must be a number, \"Infinity\", \"-Infinity\" or \"NaN(0x...)\"");
    }
    if (!v.is_number()) throw fail("must be a number");
    // Whole numbers are accepted here as well as decimals. The range is tested before the cast,
    // since converting a double beyond a float's range is undefined; 1e39 is refused, while a
    // value between two floats is rounded.
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
        throw fail("is beyond the range of a float (" + v.dump() + ")");
    return static_cast<float>(d);
}

int32_t Int32FromJson(const json& v, const std::string& where, const char* key) {
    auto fail = [&](const std::string& why) {
        return std::runtime_error(where + ": field '" + key + "' " + why);
    };
    // This goes by how the number was written, so 3 passes and 3.0 does not.
    if (!v.is_number_integer()) throw fail("must be a whole number");
    // nlohmann keeps non-negative parsed integers as unsigned 64-bit, so those are compared
    // unsigned. Read as signed first, 18446744073709551615 would turn into -1 and seem to fit.
    bool fits = v.is_number_unsigned()
                    ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                    : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                          v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) throw fail("does not fit a 32-bit whole number (" + v.dump() + ")");
    return static_cast<int32_t>(v.get<int64_t>());
}

// ---- lastLogin: its ticks to the 100 ns, and its kind ---------------------------------------

constexpr engine::Ticks kMaxTicks = (engine::Ticks(1) << 62) - 1;
// The position of each name is the stored kind value. GameDataToJson indexes this table and
// LoginKindOf searches it, so the order and the four entries must stay in step with both.
constexpr const char* kKindNames[] = {"Unspecified", "Utc", "Local", "LocalAmbiguous"};

// "2026-12-23 08:30:00", with ".1234567" when it does not fall on a whole second.
std::string LoginText(engine::Ticks t) {
    int y, mo, d, h, mi, s, ms;
    engine::WallTime::ToCivil(t, y, mo, d, h, mi, s, ms);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    std::string text = buf;
    // The fraction comes from the ticks because ms is too coarse to hold 100 ns steps. The zero
    // padding keeps the place value: 1234 ticks are written as .0001234.
    if (engine::Ticks fraction = t % engine::kTicksPerSecond) {
        std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(fraction));
        text += buf;
    }
    return text;
}

// "YYYY-MM-DD HH:MM:SS[.fffffff]" (a year of four digits or more, up to the 62 bits of
// ticks), or the shorter forms the clock reads ("2026-12-23", "2026-12-23 08:30").
std::optional<engine::Ticks> LoginFromText(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    // %n does not count towards the six results, and used is set only after the seconds have been
    // read. Shorter texts and years outside the range go to WallTime::Parse. Counted from year 1,
    // as .NET does, 2^62 ticks of 100 ns last about 14613.9 years, hence the limit of 14614.
    if (std::sscanf(text.c_str(), "%6d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) !=
            6 ||
        y < 1 || y > 14614)
        return engine::WallTime::Parse(text);
    std::string rest = text.substr(static_cast<size_t>(used));
    engine::Ticks fraction = 0;
    if (!rest.empty()) {
        // Whatever follows the seconds must be a point and one to seven digits.
        if (rest[0] != '.' || rest.size() < 2 || rest.size() > 8) return std::nullopt;
        // Missing places count as zero so that the result is always in ticks: .5 becomes 5000000
        // and .0001234 becomes 1234.
        for (size_t i = 1; i < 8; ++i) {
            int digit = i < rest.size() ? rest[i] - '0' : 0;
            if (digit < 0 || digit > 9) return std::nullopt;
            fraction = fraction * 10 + digit;
        }
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    engine::Ticks t = engine::WallTime::FromCivil(y, mo, d, h, mi, s) + fraction;
    // The limits above let 30 February through. Converting the ticks back and comparing the date
    // refuses a day that its month does not have.
    int cy, cm, cd, ch, cmi, cs, cms;
    engine::WallTime::ToCivil(t, cy, cm, cd, ch, cmi, cs, cms);
    if (cy != y || cm != mo || cd != d || t < 0 || t > kMaxTicks) return std::nullopt;
    return t;
}

// ---- the record's parts ---------------------------------------------------------------------

ojson Item(const ItemSavebase& s) {
    // Takes the base type, so it serves bikes as well as the plain item records and writes only
    // the three fields they share.
    return {{"index", s.index}, {"isOwner", s.isOwner}, {"adsCount", s.adsCount}};
}

template <class T>
ojson Items(const std::vector<T>& v) {
    // Starting from an explicit array makes an empty vector come out as [], which Array accepts; a
    // default JSON value would be null and be refused on reading.
    ojson a = ojson::array();
    for (auto& s : v)
        a.push_back(Item(s));
    return a;
}

// The reference points into j, so it is valid only as long as j is.
const json& Field(const json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) throw std::runtime_error(where + ": missing field '" + key + "'");
    return *it;
}

// The reader is chosen at compile time, and a type without one fails the static_assert. Booleans
// must be true or false; 0 and 1 are refused.
template <class T>
T Get(const json& j, const char* key, const std::string& where) {
    const json& v = Field(j, key, where);
    if constexpr (std::is_same_v<T, int32_t>) {
        return Int32FromJson(v, where, key);
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatFromJson(v, where, key);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return TextFromJson(v, where, key);
    } else {
        static_assert(std::is_same_v<T, bool>);
        if (!v.is_boolean())
            throw std::runtime_error(where + ": field '" + key + "' must be true or false");
        return v.get<bool>();
    }
}

const json& Array(const json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array())
        throw std::runtime_error(where + ": field '" + key + "' must be a list");
    return *it;
}

// Called on list elements before their fields are read, so that a wrong element is reported as
// such and not as a missing field.
void NeedObject(const json& j, const std::string& where) {
    if (!j.is_object()) throw std::runtime_error(where + " must be a JSON object");
}

// Serves the item types that add nothing to ItemSavebase. A type with more fields would keep its
// defaults for them, which is why bikes are read separately.
template <class T>
std::vector<T> ReadItems(const json& j, const char* key, const std::string& where) {
    std::vector<T> out;
    const json& a = Array(j, key, where);
    for (size_t i = 0; i < a.size(); ++i) {
        // Nested calls extend the path, for example GameData.bikeDatas[0].color[2].
        std::string at = where + "." + key + "[" + std::to_string(i) + "]";
        NeedObject(a[i], at);
        T t;
        t.index = Get<int32_t>(a[i], "index", at);
        t.isOwner = Get<bool>(a[i], "isOwner", at);
        t.adsCount = Get<int32_t>(a[i], "adsCount", at);
        out.push_back(t);
    }
    return out;
}

// Accepts the name or the number. Values are tried from 0 to count - 1, so the enum must be
// contiguous from 0, and a new enumerator needs a larger count at the call.
template <class E>
E EnumOf(const json& j, const char* key, const std::string& where, int count) {
    const json& v = Field(j, key, where);
    for (int e = 0; e < count; ++e)
        if ((v.is_string() && v.get<std::string>() == EnumName(static_cast<E>(e))) ||
            (v.is_number_integer() && v.get<int64_t>() == e))
            return static_cast<E>(e);
    throw std::runtime_error(where + ": field '" + key + "' is not a known value");
}

int32_t LoginKindOf(const json& j, const std::string& where) {
    auto it = j.find("lastLoginKind");
    if (it == j.end()) return kLastLoginUtc;  // records written by hand say nothing
    // Unlike EnumOf, this takes names only; a present field that is a number or null is an error,
    // not a fallback to Utc.
    for (int32_t k = 0; k < 4; ++k)
        if (it->is_string() && it->get<std::string>() == kKindNames[k]) return k;
    throw std::runtime_error(where +
                             ": field 'lastLoginKind' must be Unspecified, Utc, Local or "
                             "LocalAmbiguous");
}

}  // namespace

// The ordered JSON type keeps keys in the order they are added. The nested lists are built first
// and then placed among the plain fields.
ojson GameDataToJson(const GameData& d) {
    ojson bikes = ojson::array();
    for (auto& b : d.bikeDatas) {
        ojson j = Item(b);
        j["currentColorIndex"] = b.currentColorIndex;
        j["currentWheelIndex"] = b.currentWheelIndex;
        j["currentRimIndex"] = b.currentRimIndex;
        ojson ups = ojson::array();
        // nlohmann turns a braced list into an object when each element is a pair starting with a
        // string, so each upgrade becomes one object.
        for (auto& u : b.upgrade)
            ups.push_back({{"name", TextJson(u.name)},
                           {"id", u.id},
                           {"level", u.level},
                           {"maxLevel", u.maxLevel},
                           {"valueBase", FloatJson(u.valueBase)}});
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
    // The mask on lastLoginKind keeps the index within the four entries of kKindNames.
    return {{"playerName", TextJson(d.playerName)},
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
            {"lastLogin", LoginText(d.lastLogin)},
            {"lastLoginKind", kKindNames[d.lastLoginKind & 3]},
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

// Fields are read in the record's order, which decides which of several errors is reported. Keys
// that are not asked for are ignored.
GameData GameDataFromJson(const json& j) {
    const std::string w = "GameData";
    if (!j.is_object()) throw std::runtime_error("the record must be a JSON object");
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
    const json& login = Field(j, "lastLogin", w);
    // A value that is not a string becomes an empty optional, so a wrong type and an unreadable
    // date end in the same error.
    std::optional<engine::Ticks> ticks =
        login.is_string() ? LoginFromText(login.get<std::string>()) : std::nullopt;
    if (!ticks)
        throw std::runtime_error(w +
                                 ": field 'lastLogin' must be \"YYYY-MM-DD HH:MM:SS[.fffffff]\"");
    d.lastLogin = *ticks;
    d.lastLoginKind = LoginKindOf(j, w);
    d.freeSpin = Get<int32_t>(j, "freeSpin", w);
    d.interStartShow = Get<bool>(j, "interStartShow", w);
    d.indexCount = Get<int32_t>(j, "indexCount", w);
    d.controlType = EnumOf<ControlType>(j, "controlType", w, 2);
    const json& bikes = Array(j, "bikeDatas", w);
    for (size_t i = 0; i < bikes.size(); ++i) {
        std::string at = w + ".bikeDatas[" + std::to_string(i) + "]";
        const json& b = bikes[i];
        NeedObject(b, at);
        // Declared inside the loop, so each bike starts from the defaults with empty lists and can
        // be moved into the record at the end.
        BikeModelSaveData s;
        s.index = Get<int32_t>(b, "index", at);
        s.isOwner = Get<bool>(b, "isOwner", at);
        s.adsCount = Get<int32_t>(b, "adsCount", at);
        s.currentColorIndex = Get<int32_t>(b, "currentColorIndex", at);
        s.currentWheelIndex = Get<int32_t>(b, "currentWheelIndex", at);
        s.currentRimIndex = Get<int32_t>(b, "currentRimIndex", at);
        const json& ups = Array(b, "upgrade", at);
        for (size_t u = 0; u < ups.size(); ++u) {
            std::string up = at + ".upgrade[" + std::to_string(u) + "]";
            NeedObject(ups[u], up);
            // The values fill UpgradeSaveItem by position, so they must follow its member order;
            // swapping id, level and maxLevel there would still compile. Braced lists are
            // evaluated left to right, so the first bad field is the one named.
            s.upgrade.push_back({Get<std::string>(ups[u], "name", up),
                                 Get<int32_t>(ups[u], "id", up), Get<int32_t>(ups[u], "level", up),
                                 Get<int32_t>(ups[u], "maxLevel", up),
                                 Get<float>(ups[u], "valueBase", up)});
        }
        s.color = ReadItems<ColorSaveData>(b, "color", at);
        s.wheel = ReadItems<WheelSaveData>(b, "wheel", at);
        s.rim = ReadItems<RimSaveData>(b, "rim", at);
        d.bikeDatas.push_back(std::move(s));
    }
    d.characterDatas = ReadItems<CharacterSaveData>(j, "characterDatas", w);
    const json& days = Array(j, "dailyRewards", w);
    for (size_t i = 0; i < days.size(); ++i) {
        std::string at = w + ".dailyRewards[" + std::to_string(i) + "]";
        NeedObject(days[i], at);
        // Also filled by position, index then clampType. The 3 covers CANCLAMP, CLAMPED and LOCK.
        d.dailyRewards.push_back(
            {Get<int32_t>(days[i], "index", at), EnumOf<ClampType>(days[i], "clampType", at, 3)});
    }
    const json& levels = Array(j, "levelSaveData", w);
    for (size_t i = 0; i < levels.size(); ++i) {
        std::string at = w + ".levelSaveData[" + std::to_string(i) + "]";
        NeedObject(levels[i], at);
        // Both members are int32_t, so only the order of the two reads keeps index and star apart.
        d.levelSaveData.push_back(
            {Get<int32_t>(levels[i], "index", at), Get<int32_t>(levels[i], "star", at)});
    }
    d.firstOpen = Get<bool>(j, "firstOpen", w);
    return d;
}

}  // namespace flipline
