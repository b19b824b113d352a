/*
 * Builds object trees from a callback or a JSON description, using component factories and named
 * templates kept per runtime. A description has its shape, vectors and component types checked
 * when the template is made; Instantiate later walks the same JSON inside a World batch. Factories
 * read their own fields only at that second stage, so bad fields surface there. A component type
 * must be registered before a description naming it is accepted.
 */
#include "engine/object_template.h"

#include <map>

#include "engine/detail/world.h"
#include "engine/game_object.h"
#include "engine/runtime.h"

namespace engine {

using nlohmann::json;

namespace {

struct Registries {
    std::map<std::string, ComponentTypes::Factory> components;
    std::map<std::string, ObjectTemplate> templates;
};

// One set per runtime: a test's runtime starts with none registered.
Registries& Reg() {
    return Runtime::Current().Service<Registries>();
}

// A missing key gives the fallback whole, and a two-number array takes its z from it: scale [2, 3]
// with fallback one gives (2, 3, 1).
Vector3 ReadVec(const json& j, const char* key, Vector3 fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_array() || it->size() < 2 || it->size() > 3)
        throw TemplateError(where + ": '" + key + "' must be [x, y] or [x, y, z]");
    for (auto& v : *it)
        if (!v.is_number()) throw TemplateError(where + ": '" + key + "' must hold numbers");
    return {(*it)[0].get<float>(), (*it)[1].get<float>(),
            it->size() == 3 ? (*it)[2].get<float>() : fallback.z};
}

// Builds the path used in error messages, such as "Car/Wheel" for a child "Wheel" of "Car". It
// also accepts a value that is not an object, because Validate needs a path before it has checked
// that.
std::string NameOf(const json& j, const std::string& parentPath) {
    std::string n = j.is_object() && j.contains("name") && j["name"].is_string()
                        ? j["name"].get<std::string>()
                        : "GameObject";
    return parentPath.empty() ? n : parentPath + "/" + n;
}

void Validate(const json& j, const std::string& parentPath) {
    std::string where = NameOf(j, parentPath);
    if (!j.is_object())
        throw TemplateError(where + ": an object description must be a JSON object");
    // The results are dropped; these calls are made for the exceptions they throw.
    ReadVec(j, "position", {}, where);
    ReadVec(j, "rotation", {}, where);
    ReadVec(j, "scale", Vector3::one(), where);
    if (auto c = j.find("components"); c != j.end()) {
        if (!c->is_array()) throw TemplateError(where + ": 'components' must be a list");
        for (auto& comp : *c) {
            if (!comp.is_object() || !comp.contains("type") || !comp["type"].is_string())
                throw TemplateError(where + ": every component needs a \"type\"");
            std::string type = comp["type"].get<std::string>();
            if (!ComponentTypes::Has(type))
                throw TemplateError(where + ": unknown component type '" + type + "'");
        }
    }
    if (auto k = j.find("children"); k != j.end()) {
        if (!k->is_array()) throw TemplateError(where + ": 'children' must be a list");
        for (auto& child : *k)
            Validate(child, where);
    }
}

// Relies on Validate having passed, so each component's "type" is read without a check. Recursion
// hands down the object's transform and path.
GameObject* Build(const json& j, Transform* parent, const std::string& parentPath) {
    std::string where = NameOf(j, parentPath);
    GameObject* g = GameObject::Create(j.value("name", std::string("GameObject")), parent);
    g->setTag(j.value("tag", std::string("Untagged")));
    g->setLayer(j.value("layer", 0));
    Transform* t = g->transform();
    t->setLocalPosition(ReadVec(j, "position", {}, where));
    t->setLocalEulerAngles(ReadVec(j, "rotation", {}, where));
    t->setLocalScale(ReadVec(j, "scale", Vector3::one(), where));
    if (auto c = j.find("components"); c != j.end())
        for (auto& comp : *c) {
            try {
                ComponentTypes::Create(comp["type"].get<std::string>(), *g, comp);
            } catch (const TemplateError& e) {
                throw TemplateError(where + ": " + e.what());
            } catch (const json::exception& e) {
                // The JSON library's message does not know the component, so its type is added
                // after the path.
                throw TemplateError(where + ": " + comp["type"].get<std::string>() + ": " +
                                    e.what());
            }
        }
    // Children are built outside the try above, so an error that already carries the child's full
    // path is not prefixed again.
    if (auto k = j.find("children"); k != j.end())
        for (auto& child : *k)
            Build(child, t, where);
    if (!j.value("active", true)) g->SetActive(false);
    return g;
}

}  // namespace

void ComponentTypes::Register(const std::string& type, Factory factory) {
    Reg().components[type] = std::move(factory);
}

bool ComponentTypes::Has(const std::string& type) {
    return Reg().components.count(type) > 0;
}

Component* ComponentTypes::Create(const std::string& type, GameObject& g, const json& fields) {
    auto& map = Reg().components;
    auto it = map.find(type);
    // Checked again although Validate did so, because Reg() follows the current runtime and a
    // description may be built under another one than it was checked in.
    if (it == map.end()) throw TemplateError("unknown component type '" + type + "'");
    return it->second(g, fields);
}

ObjectTemplate ObjectTemplate::FromFactory(std::string name, Builder build) {
    ObjectTemplate t;
    t.name_ = std::move(name);
    t.build_ = std::move(build);
    return t;
}

ObjectTemplate ObjectTemplate::FromDescription(json description) {
    Validate(description, "");
    ObjectTemplate t;
    // The name is read before the next line moves the description away.
    t.name_ = NameOf(description, "");
    t.description_ = std::move(description);
    return t;
}

GameObject* ObjectTemplate::Instantiate(Transform* parent) const {
    if (!valid()) return nullptr;
    World& w = World::Get();
    w.BeginBatch();
    GameObject* root = nullptr;
    try {
        if (build_) {
            // root is set before the callback runs, so the catch below can destroy it if the
            // callback throws.
            root = GameObject::Create(name_, parent);
            build_(*root);
        } else {
            root = Build(description_, parent, "");
        }
    } catch (...) {
        if (root) Object::DestroyImmediate(root);
        w.EndBatch();
        throw;
    }
    w.EndBatch();
    return root;
}

void TemplateLibrary::Add(const std::string& name, ObjectTemplate t) {
    Reg().templates[name] = std::move(t);
}

// Map nodes stay put, so the pointer survives later Adds of other names; an Add under the same
// name replaces the template it points to.
const ObjectTemplate* TemplateLibrary::Find(const std::string& name) {
    auto& map = Reg().templates;
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace engine
