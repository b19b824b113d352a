/*
 * Keeps the component specs by type name and converts JSON values to engine values. Register
 * stores a spec and passes its factory to the engine, and a factory then reads its description
 * through FieldReader. An absent field yields the fallback, or an empty result where there is
 * none, while a present field of the wrong kind throws. ColorValue and VecValue index without
 * checking, so IsColorValue or IsVecValue has to pass first.
 */
#include "game/race/level_schema.h"

#include <map>

#include "engine/physics/layer_mask.h"
#include "engine/runtime.h"

namespace flipline {

using nlohmann::json;

namespace {

// Reached through the current runtime on each call instead of a static, so lookups see the specs
// of whichever runtime is current.
struct SpecRegistry {
    std::map<std::string, ComponentSpec> specs;
};

SpecRegistry& Registry() {
    return engine::Runtime::Current().Service<SpecRegistry>();
}

// Gives -1 for a character that is not a hex digit, which IsColorValue relies on to refuse a text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

[[noreturn]] void WrongKind(const char* name, const char* what) {
    throw engine::TemplateError(std::string("field '") + name + "' must be " + what);
}

}  // namespace

// Registering a type again replaces its spec. The name is copied first so that the key does not
// depend on a spec being moved from.
void LevelComponents::Register(ComponentSpec spec) {
    engine::ComponentTypes::Register(spec.type, spec.factory);
    std::string type = spec.type;
    Registry().specs[type] = std::move(spec);
}

// The pointer leads into a std::map node, so registering other types leaves it valid. Registering
// the same type again overwrites what it points to.
const ComponentSpec* LevelComponents::Find(const std::string& type) {
    auto& specs = Registry().specs;
    auto it = specs.find(type);
    return it == specs.end() ? nullptr : &it->second;
}

// The names come out sorted, because the map is ordered by key.
std::vector<std::string> LevelComponents::Types() {
    std::vector<std::string> out;
    for (auto& [name, spec] : Registry().specs)
        out.push_back(name);
    return out;
}

// The '#' is optional in a text. Array entries only have to be numbers, and their range is not
// checked.
bool IsColorValue(const json& v) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) return false;
        for (char c : s)
            if (HexDigit(c) < 0) return false;
        return true;
    }
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    for (auto& c : v)
        if (!c.is_number()) return false;
    return true;
}

// Needs a value that passed IsColorValue. "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and
// 0, with alpha 1 because there are only six digits.
engine::Color ColorValue(const json& v) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        auto byte = [&](size_t i) {
            return static_cast<float>(HexDigit(s[i]) * 16 + HexDigit(s[i + 1])) / 255.0f;
        };
        return {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.0f};
    }
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
            v.size() == 4 ? v[3].get<float>() : 1.0f};
}

bool IsVecValue(const json& v, size_t minSize, size_t maxSize) {
    if (!v.is_array() || v.size() < minSize || v.size() > maxSize) return false;
    for (auto& c : v)
        if (!c.is_number()) return false;
    return true;
}

// Needs at least two numbers. Only z can come from the fallback: [3, 1] with a fallback z of 5
// gives (3, 1, 5).
engine::Vector3 VecValue(const json& v, engine::Vector3 fallback) {
    return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : fallback.z};
}

float FieldReader::Number(const char* name, float fallback) const {
    auto it = j_.find(name);
    if (it == j_.end()) return fallback;
    if (!it->is_number()) WrongKind(name, "a number");
    return it->get<float>();
}

int FieldReader::Integer(const char* name, int fallback) const {
    auto it = j_.find(name);
    if (it == j_.end()) return fallback;
    // A number written as 3.0 is parsed as floating point, so it is refused here although its
    // value is whole.
    if (!it->is_number_integer()) WrongKind(name, "a whole number");
    return it->get<int>();
}

bool FieldReader::Bool(const char* name, bool fallback) const {
    auto it = j_.find(name);
    if (it == j_.end()) return fallback;
    if (!it->is_boolean()) WrongKind(name, "true or false");
    return it->get<bool>();
}

std::string FieldReader::String(const char* name, const std::string& fallback) const {
    auto it = j_.find(name);
    if (it == j_.end()) return fallback;
    if (!it->is_string()) WrongKind(name, "a text");
    return it->get<std::string>();
}

engine::Vector2 FieldReader::Vec2(const char* name, engine::Vector2 fallback) const {
    auto it = j_.find(name);
    if (it == j_.end()) return fallback;
    if (!IsVecValue(*it, 2, 2)) WrongKind(name, "[x, y]");
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

engine::Vector3 FieldReader::Vec3(const char* name, engine::Vector3 fallback) const {
    auto it = j_.find(name);
    if (it == j_.end()) return fallback;
    if (!IsVecValue(*it, 2, 3)) WrongKind(name, "[x, y] or [x, y, z]");
    return VecValue(*it, fallback);
}

engine::Color FieldReader::Color(const char* name, engine::Color fallback) const {
    auto it = j_.find(name);
    if (it == j_.end()) return fallback;
    if (!IsColorValue(*it)) WrongKind(name, "a colour");
    return ColorValue(*it);
}

// An absent field and an empty list both give an empty result, so a caller cannot tell them apart
// without Has.
std::vector<engine::Vector2> FieldReader::Points(const char* name) const {
    std::vector<engine::Vector2> out;
    auto it = j_.find(name);
    if (it == j_.end()) return out;
    if (!it->is_array()) WrongKind(name, "a list of [x, y]");
    for (auto& p : *it) {
        if (!IsVecValue(p, 2, 2)) WrongKind(name, "a list of [x, y]");
        out.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return out;
}

std::vector<std::string> FieldReader::Strings(const char* name) const {
    std::vector<std::string> out;
    auto it = j_.find(name);
    if (it == j_.end()) return out;
    // A single text counts as a list of one, so "Carrier" reads the same as ["Carrier"]. Layers
    // gets this short form too, since it reads through here.
    if (it->is_string()) return {it->get<std::string>()};
    if (!it->is_array()) WrongKind(name, "a list of texts");
    for (auto& s : *it) {
        if (!s.is_string()) WrongKind(name, "a list of texts");
        out.push_back(s.get<std::string>());
    }
    return out;
}

// The fallback is for an absent field only, and an empty list gives the mask 0. Layers numbered 3
// and 5 give 8 | 32 = 40.
int FieldReader::Layers(const char* name, int fallback) const {
    if (!Has(name)) return fallback;
    int mask = 0;
    for (const std::string& layer : Strings(name)) {
        int l = engine::LayerMask::NameToLayer(layer);
        if (l < 0) throw engine::TemplateError("unknown layer '" + layer + "'");
        mask |= 1 << l;
    }
    return mask;
}

// No kind is checked here. The pointer leads into the description, so it is good only while that
// lives unchanged.
const json* FieldReader::Raw(const char* name) const {
    auto it = j_.find(name);
    return it == j_.end() ? nullptr : &*it;
}

}  // namespace flipline
