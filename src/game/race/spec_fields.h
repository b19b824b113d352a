#pragma once
// Short forms for declaring the fields of a level component type.
#include <string>
#include <utility>
#include <vector>

#include "game/race/level_schema.h"

namespace flipline::spec {

inline FieldSpec Field(std::string name, FieldKind kind, bool required = false) {
    FieldSpec f;
    f.name = std::move(name);
    f.kind = kind;
    f.required = required;
    return f;
}

// A number field whose values must lie in [lowest, highest].
inline FieldSpec Ranged(FieldSpec f, double lowest, double highest) {
    f.lowest = lowest;
    f.highest = highest;
    return f;
}

inline FieldSpec Choice(std::string name, std::vector<std::string> choices) {
    FieldSpec f = Field(std::move(name), FieldKind::Enum);
    f.choices = std::move(choices);
    return f;
}

// `target`: the component type (or "role:<name>") the named object must carry; empty: any.
inline FieldSpec RefTo(std::string name, std::string target, bool required = false) {
    FieldSpec f = Field(std::move(name), FieldKind::Ref, required);
    f.target = std::move(target);
    return f;
}

inline FieldSpec RefsTo(std::string name, std::string target) {
    FieldSpec f = Field(std::move(name), FieldKind::RefList);
    f.target = std::move(target);
    return f;
}

// Pieces that hear the engine's own contacts need a collider on their object.
inline void NeedsCollider(SpecContext& ctx) {
    for (const std::string& t : ctx.SiblingTypes())
        if (t == "BoxCollider2D" || t == "CircleCollider2D" || t == "PolygonCollider2D") return;
    ctx.Fail("",
             "needs a collider (BoxCollider2D, CircleCollider2D or PolygonCollider2D) on the "
             "same object");
}

}  // namespace flipline::spec
