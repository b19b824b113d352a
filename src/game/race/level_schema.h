#pragma once
// The component types a level file may use, each with its fields, so a level is checked
// before anything is built: unknown types and fields, values of the wrong kind and references
// to objects that are not there are refused with the file and the object named.
//
// References are paths of object names: relative to the component's own object ("Carrier",
// "Carrier/Seat", ".." for the parent, "." for itself), or from the level's root with a
// leading '/' ("/Start/Spawn").
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object_template.h"

namespace flipline {

enum class FieldKind {
    Number,
    Integer,
    Bool,
    String,
    Enum,     // one of `choices`
    Vec2,     // [x, y]
    Vec3,     // [x, y] or [x, y, z]
    Color,    // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1
    Points,   // [[x, y], ...], at least two
    Strings,  // ["...", ...]
    Layers,   // layer names
    Ref,      // an object path
    RefList,  // object paths
    Any,      // checked by the component's own check
};

struct FieldSpec {
    std::string name;
    FieldKind kind = FieldKind::Number;
    bool required = false;
    std::vector<std::string> choices;
    // For references: the component type (or "role:<name>") the target object must carry.
    std::string target;
    // For numbers (and each number of a vector or points): the range they must lie in, for
    // counts whose cost grows with them (teeth, clouds, particles).
    double lowest = -std::numeric_limits<double>::infinity();
    double highest = std::numeric_limits<double>::infinity();
};

class SpecContext;

struct ComponentSpec {
    std::string type;
    std::vector<FieldSpec> fields;
    // What the component is for other checks ("trigger receiver").
    std::vector<std::string> roles;
    // Functions it takes from animator clip events on its object.
    std::vector<std::string> clipEvents;
    // Deeper checks of its fields (clips, spline points), after the field kinds passed.
    std::function<void(const nlohmann::json& component, SpecContext& context)> check;
    engine::ComponentTypes::Factory factory;
};

// What a component's own check may ask: fail on a field, and whether a path leads somewhere.
class SpecContext {
  public:
    virtual ~SpecContext() = default;
    [[noreturn]] virtual void Fail(const std::string& field, const std::string& message) = 0;
    // Fails when the path (from the component's object) leads to no object.
    virtual void CheckRef(const std::string& field, const std::string& path) = 0;
    // The component types on the component's own object.
    virtual std::vector<std::string> SiblingTypes() const = 0;
};

// The types of this run (registered by RegisterRaceComponents and by later kinds of pieces).
class LevelComponents {
  public:
    // Also registers the factory with the engine's templates.
    static void Register(ComponentSpec spec);
    static const ComponentSpec* Find(const std::string& type);
    static std::vector<std::string> Types();
};

// Reads the fields of one component description in a factory. The level check has already
// vouched for the kinds; a wrong kind still throws engine::TemplateError.
class FieldReader {
  public:
    explicit FieldReader(const nlohmann::json& fields) : j_(fields) {}
    bool Has(const char* name) const { return j_.contains(name); }
    float Number(const char* name, float fallback) const;
    int Integer(const char* name, int fallback) const;
    bool Bool(const char* name, bool fallback) const;
    std::string String(const char* name, const std::string& fallback = {}) const;
    engine::Vector2 Vec2(const char* name, engine::Vector2 fallback = {}) const;
    engine::Vector3 Vec3(const char* name, engine::Vector3 fallback = {}) const;
    engine::Color Color(const char* name, engine::Color fallback) const;
    std::vector<engine::Vector2> Points(const char* name) const;
    std::vector<std::string> Strings(const char* name) const;
    // A mask of the named layers; `fallback` when the field is absent.
    int Layers(const char* name, int fallback) const;
    const nlohmann::json* Raw(const char* name) const;

  private:
    const nlohmann::json& j_;
};

// Value checks shared by the level check and the reader.
bool IsColorValue(const nlohmann::json& v);
engine::Color ColorValue(const nlohmann::json& v);
bool IsVecValue(const nlohmann::json& v, size_t minSize, size_t maxSize);
engine::Vector3 VecValue(const nlohmann::json& v, engine::Vector3 fallback = {});

}  // namespace flipline
