/*
 * Turns the JSON text of a level into a LevelAsset, or throws LevelLoadError naming the file and,
 * where known, the object at fault. The text is parsed and its header checked, then the object
 * tree is rewritten with pieces expanded and layers numbered, indexed into nodes with parents and
 * paths, and checked component by component against the registered specs. Only then is the object
 * template built from the same rewritten tree. The order matters: references can point anywhere in
 * the tree, including into expanded pieces, so they can be followed only once the whole tree is
 * indexed.
 */
#include "game/race/level_file.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/physics/layer_mask.h"
#include "engine/resources.h"
#include "game/race/level_schema.h"
#include "game/race/race_components.h"

namespace flipline {

using nlohmann::json;

namespace {

// Limits pieces within pieces, not the object tree: only an expansion raises the depth, while
// ordinary children keep that of their parent.
constexpr int kMaxPieceDepth = 16;

// Completes the sentence "must be ..." in CheckComponent, so each text has to read on from those
// words.
const char* KindText(FieldKind k) {
    switch (k) {
        case FieldKind::Number:
            return "a number";
        case FieldKind::Integer:
            return "a whole number";
        case FieldKind::Bool:
            return "true or false";
        case FieldKind::String:
            return "a text";
        case FieldKind::Enum:
            return "one of its choices";
        case FieldKind::Vec2:
            return "[x, y]";
        case FieldKind::Vec3:
            return "[x, y] or [x, y, z]";
        case FieldKind::Color:
            return "a colour (\"#RRGGBB\" or [r, g, b])";
        case FieldKind::Points:
            return "a list of at least two [x, y]";
        case FieldKind::Strings:
            return "a list of texts";
        case FieldKind::Layers:
            return "a list of layer names";
        case FieldKind::Ref:
            return "an object path";
        case FieldKind::RefList:
            return "a list of object paths";
        case FieldKind::Any:
            return "a value";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new kind is left out.
    return "a value";
}

// Checks only the JSON shape of a value. Whether an enum choice, a layer or a referenced object
// exists is decided later in CheckComponent, which relies on this test having passed before it
// reads the value as a string.
bool KindMatches(FieldKind k, const json& v) {
    auto allStrings = [&] {
        if (!v.is_array()) return false;
        for (auto& s : v)
            if (!s.is_string()) return false;
        // An empty list passes, so Strings, Layers and RefList fields may be given as [].
        return true;
    };
    switch (k) {
        case FieldKind::Number:
            return v.is_number();
        case FieldKind::Integer:
            // Goes by how the number is written: 2 passes, 2.0 is parsed as a floating-point
            // number and is refused.
            return v.is_number_integer();
        case FieldKind::Bool:
            return v.is_boolean();
        case FieldKind::String:
        case FieldKind::Enum:
        case FieldKind::Ref:
            return v.is_string();
        case FieldKind::Vec2:
            return IsVecValue(v, 2, 2);
        case FieldKind::Vec3:
            return IsVecValue(v, 2, 3);
        case FieldKind::Color:
            return IsColorValue(v);
        case FieldKind::Points:
            if (!v.is_array() || v.size() < 2) return false;
            for (auto& p : v)
                if (!IsVecValue(p, 2, 2)) return false;
            return true;
        case FieldKind::Strings:
        case FieldKind::Layers:
        case FieldKind::RefList:
            return allStrings();
        case FieldKind::Any:
            return true;
    }
    return false;
}

// One object of the checked tree, for following references.
struct Node {
    std::string name;
    std::string path;
    // Points into the JSON tree given to Index, which must outlive the nodes and must not have its
    // lists or objects reshaped while they are in use.
    json* j = nullptr;
    // Non-owning, and null at the root. The address stays valid because each node is held by a
    // unique_ptr, so a growing children list moves the pointers and not the nodes.
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::string> types;
};

class Checker {
  public:
    Checker(std::string file, json pieces) : file_(std::move(file)), pieces_(std::move(pieces)) {}

    [[noreturn]] void Fail(const std::string& object, const std::string& message) const {
        throw LevelLoadError(file_, object, message);
    }

    // Pieces expanded, layers turned into numbers, object keys checked.
    json Normalize(const json& in, const std::string& parentPath, int depth) {
        // Worked out before anything is checked, so that even a value that is no object gets a
        // path in its error message.
        std::string where = PathOf(in, parentPath);
        if (!in.is_object()) Fail(where, "an object must be a JSON object");
        json node = in;
        if (auto p = node.find("piece"); p != node.end()) {
            if (!p->is_string()) Fail(where, "'piece' must be a piece name");
            // Stops a piece that contains itself. The level starts at depth 0 and each expansion
            // adds one, so depths 0 to 15 may expand and a piece met at depth 16 is refused
            // instead of recursing forever.
            if (depth >= kMaxPieceDepth) Fail(where, "pieces nest too deep (a piece uses itself?)");
            // The merged object replaces the original and then passes through all the checks
            // below, which is how overrides and added children get checked. What came from the
            // piece is normalized a second time, so the steps below must accept their own results.
            node = ExpandPiece(node, p->get<std::string>(), where, depth);
        }
        static const char* kKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                      "rotation", "scale", "components", "children", "note"};
        for (auto& [key, value] : node.items()) {
            bool known = std::find_if(std::begin(kKeys), std::end(kKeys),
                                      [&](const char* k) { return key == k; }) != std::end(kKeys);
            // Neither "piece" nor "set" is in the list: expansion consumes both, so a "set" on an
            // object that uses no piece is reported here as unknown.
            if (!known) Fail(where, "unknown key '" + key + "'");
        }
        if (node.contains("name") && !node["name"].is_string())
            Fail(where, "'name' must be a text");
        if (node.contains("tag") && !node["tag"].is_string()) Fail(where, "'tag' must be a text");
        if (node.contains("active") && !node["active"].is_boolean())
            Fail(where, "'active' must be true or false");
        if (auto l = node.find("layer"); l != node.end()) {
            if (l->is_string()) {
                int layer = engine::LayerMask::NameToLayer(l->get<std::string>());
                if (layer < 0) Fail(where, "unknown layer '" + l->get<std::string>() + "'");
                *l = layer;
            } else if (!l->is_number_integer()) {
                Fail(where, "'layer' must be a layer name");
            }
        }
        for (const char* key : {"position", "rotation", "scale"})
            if (auto v = node.find(key); v != node.end() && !IsVecValue(*v, 2, 3))
                Fail(where, std::string("'") + key + "' must be [x, y] or [x, y, z]");
        node.erase("note");
        if (auto c = node.find("components"); c != node.end()) {
            if (!c->is_array()) Fail(where, "'components' must be a list");
            for (auto& comp : *c) {
                if (!comp.is_object() || !comp.contains("type") || !comp["type"].is_string())
                    Fail(where, "every component needs a \"type\"");
                // Notes are dropped here because CheckComponent would refuse them as fields the
                // component doesn't have.
                comp.erase("note");
            }
        }
        if (auto k = node.find("children"); k != node.end()) {
            if (!k->is_array()) Fail(where, "'children' must be a list");
            json children = json::array();
            for (auto& child : *k)
                children.push_back(Normalize(child, where, depth));
            *k = std::move(children);
        }
        return node;
    }

    // Mirrors the normalized JSON as nodes and joins names into paths such as "Level/Track/Flag".
    // It reads names and component types without testing them, so it must run on the result of
    // Normalize. The "GameObject" default matches PathOf, which keeps paths alike in the messages
    // of both stages.
    std::unique_ptr<Node> Index(json& j, Node* parent) {
        auto n = std::make_unique<Node>();
        n->j = &j;
        n->parent = parent;
        n->name = j.value("name", std::string("GameObject"));
        n->path = parent ? parent->path + "/" + n->name : n->name;
        if (auto c = j.find("components"); c != j.end())
            for (auto& comp : *c)
                n->types.push_back(comp["type"].get<std::string>());
        if (auto k = j.find("children"); k != j.end())
            for (auto& child : *k)
                n->children.push_back(Index(child, n.get()));
        return n;
    }

    void CheckTree(Node& n, Node& root) {
        // Must be set before the walk, since references that start with '/' are resolved from it.
        root_ = &root;
        CheckNode(n);
    }

    // Follows a path from an object, or from the root when it starts with '/'. The root's own name
    // isn't part of such a path: "/Track" is a child of the root, and "/" alone is the root.
    // Returns null for an empty path, an unknown name or a step above the root. For "../Flag"
    // asked from Level/Bike, ".." leads to Level and "Flag" then picks Level/Flag.
    Node* Resolve(Node* from, const std::string& path) const {
        if (path.empty()) return nullptr;
        Node* at = from;
        size_t start = 0;
        if (path[0] == '/') {
            at = root_;
            start = 1;
        }
        // After the last name, start is one past the size, which ends the loop; a trailing '/'
        // leaves start equal to the size and gives one empty name, which is skipped.
        while (at && start <= path.size()) {
            size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            std::string name = path.substr(start, end - start);
            start = end + 1;
            if (name.empty() || name == ".") continue;
            if (name == "..") {
                at = at->parent;
                continue;
            }
            Node* next = nullptr;
            for (auto& c : at->children)
                if (c->name == name) {
                    next = c.get();
                    break;
                }
            at = next;
        }
        return at;
    }

  private:
    static std::string PathOf(const json& j, const std::string& parentPath) {
        std::string n = j.is_object() && j.contains("name") && j["name"].is_string()
                            ? j["name"].get<std::string>()
                            : "GameObject";
        return parentPath.empty() ? n : parentPath + "/" + n;
    }

    json FindPiece(const std::string& name, const std::string& where) const {
        // The level's own pieces come first and hide a file of the same name in the pieces folder.
        // A piece is checked only when it is used, as this is where its content enters Normalize.
        if (pieces_.is_object() && pieces_.contains(name)) return pieces_[name];
        auto path =
            engine::Resources::FindFile(std::string(kLevelFolder) + "/pieces/" + name + ".json");
        if (!path) Fail(where, "unknown piece '" + name + "'");
        std::ifstream in(*path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        try {
            return json::parse(text.str());
        } catch (const json::parse_error& e) {
            // Names the piece's file instead of the level's, because that is the one with the
            // broken text.
            throw LevelLoadError(*path, "", std::string("malformed JSON: ") + e.what());
        }
    }

    // Builds the merged object in a fixed order: the normalized piece, then the user's plain keys,
    // then its extra components and children, and last the "set" fields. The result still has to
    // go through the rest of Normalize, which is the caller.
    json ExpandPiece(const json& node, const std::string& name, const std::string& where,
                     int depth) {
        // The empty parent path makes errors inside the piece start at the piece's own name, not
        // at the object that uses it.
        json base = Normalize(FindPiece(name, where), "", depth + 1);
        for (const char* key : {"name", "tag", "layer", "active", "position", "rotation", "scale"})
            if (node.contains(key)) base[key] = node[key];
        if (auto c = node.find("components"); c != node.end()) {
            if (!c->is_array()) Fail(where, "'components' must be a list");
            for (auto& comp : *c)
                base["components"].push_back(comp);
        }
        if (auto k = node.find("children"); k != node.end()) {
            if (!k->is_array()) Fail(where, "'children' must be a list");
            for (auto& child : *k)
                base["children"].push_back(child);
        }
        // Runs after the additions, so it can also reach a component the user has just added. If a
        // type occurs twice, the first is changed, which is the piece's own when it has one.
        if (auto s = node.find("set"); s != node.end()) {
            if (!s->is_object()) Fail(where, "'set' must map component types to fields");
            for (auto& [type, fields] : s->items()) {
                if (!fields.is_object()) Fail(where, "'set' of " + type + " must be fields");
                json* target = nullptr;
                if (base.contains("components"))
                    for (auto& comp : base["components"])
                        if (comp.value("type", std::string()) == type) {
                            target = &comp;
                            break;
                        }
                if (!target) Fail(where, "piece '" + name + "' has no " + type + " to set");
                for (auto& [field, value] : fields.items())
                    (*target)[field] = value;
            }
        }
        return base;
    }

    // Handed to a spec's own check so that it can report errors and look up objects without
    // knowing the Checker. It keeps references to the checker, the node and the type name, so it
    // must not outlive the CheckComponent call that makes it.
    class Context : public SpecContext {
      public:
        Context(const Checker& c, Node& n, const std::string& type)
            : checker_(c), node_(n), type_(type) {}
        [[noreturn]] void Fail(const std::string& field, const std::string& message) override {
            checker_.Fail(node_.path,
                          type_ + ": " + (field.empty() ? "" : "'" + field + "' ") + message);
        }
        // Tests only that the object exists; what it must carry is tested by CheckRefField for
        // fields declared as references.
        void CheckRef(const std::string& field, const std::string& path) override {
            if (!checker_.Resolve(&node_, path)) Fail(field, "names no object: '" + path + "'");
        }
        std::vector<std::string> SiblingTypes() const override { return node_.types; }

      private:
        const Checker& checker_;
        Node& node_;
        const std::string& type_;
    };

    // A target is either a component type, matched by name, or "role:" and a role, which is met by
    // any component whose spec lists that role. For "role:x", substr(5) leaves "x". Unregistered
    // types are passed over here, as the target object may not have been checked yet.
    bool Carries(const Node& n, const std::string& target) const {
        if (target.rfind("role:", 0) == 0) {
            std::string role = target.substr(5);
            for (const std::string& t : n.types)
                if (const ComponentSpec* s = LevelComponents::Find(t))
                    if (std::find(s->roles.begin(), s->roles.end(), role) != s->roles.end())
                        return true;
            return false;
        }
        return std::find(n.types.begin(), n.types.end(), target) != n.types.end();
    }

    void CheckRefField(Node& n, Context& ctx, const FieldSpec& f, const std::string& path) {
        Node* target = Resolve(&n, path);
        // An empty path resolves to null as well, so a reference with no target has to be left out
        // and can't be written as "".
        if (!target) ctx.Fail(f.name, "names no object: '" + path + "'");
        if (!f.target.empty() && !Carries(*target, f.target)) {
            std::string what = f.target.rfind("role:", 0) == 0 ? "is no " + f.target.substr(5)
                                                               : "has no " + f.target;
            ctx.Fail(f.name, "names '" + path + "', which " + what);
        }
    }

    // Checks one component in stages: the type must be registered, each key must be a known field
    // with a fitting value, and required fields must be present. The spec's own check comes last,
    // so it can count on all of that.
    void CheckComponent(Node& n, json& comp) {
        std::string type = comp["type"].get<std::string>();
        const ComponentSpec* spec = LevelComponents::Find(type);
        if (!spec) Fail(n.path, "unknown component type '" + type + "'");
        Context ctx(*this, n, type);
        for (auto& [key, value] : comp.items()) {
            if (key == "type") continue;
            auto f = std::find_if(spec->fields.begin(), spec->fields.end(),
                                  [&](const FieldSpec& fs) { return fs.name == key; });
            if (f == spec->fields.end()) ctx.Fail(key, "is not a field");
            // Has to come before the checks below, whose get<std::string>() calls would throw a
            // JSON error instead of a LevelLoadError on another kind of value.
            if (!KindMatches(f->kind, value))
                ctx.Fail(key, std::string("must be ") + KindText(f->kind));
            if (f->kind == FieldKind::Enum &&
                std::find(f->choices.begin(), f->choices.end(), value.get<std::string>()) ==
                    f->choices.end())
                ctx.Fail(key, "must be one of its choices, not '" + value.get<std::string>() + "'");
            if (f->kind == FieldKind::Layers)
                for (auto& l : value)
                    if (engine::LayerMask::NameToLayer(l.get<std::string>()) < 0)
                        ctx.Fail(key, "unknown layer '" + l.get<std::string>() + "'");
            if (f->kind == FieldKind::Ref) CheckRefField(n, ctx, *f, value.get<std::string>());
            if (f->kind == FieldKind::RefList)
                for (auto& p : value)
                    CheckRefField(n, ctx, *f, p.get<std::string>());
        }
        for (const FieldSpec& f : spec->fields)
            if (f.required && !comp.contains(f.name)) ctx.Fail(f.name, "is missing");
        if (spec->check) spec->check(comp, ctx);
    }

    // Visits an object before its children, in file order, and the first problem found ends the
    // load.
    void CheckNode(Node& n) {
        if (auto c = n.j->find("components"); c != n.j->end())
            for (auto& comp : *c)
                CheckComponent(n, comp);
        for (auto& child : n.children)
            CheckNode(*child);
    }

    std::string file_;
    json pieces_;
    // Null until CheckTree sets it; until then a path starting with '/' resolves to nothing.
    Node* root_ = nullptr;
};

}  // namespace

std::optional<std::string> FindLevelFile(const std::string& levelTemplate) {
    return engine::Resources::FindFile(std::string(kLevelFolder) + "/" + levelTemplate + ".json");
}

LevelAsset ParseLevel(const std::string& file, const std::string& text) {
    // Comes first because the checks below look component types up in this registry.
    RegisterRaceComponents();
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw LevelLoadError(file, "", std::string("malformed JSON: ") + e.what());
    }
    if (!doc.is_object()) throw LevelLoadError(file, "", "a level file must be a JSON object");
    for (auto& [key, value] : doc.items())
        if (key != "format" && key != "version" && key != "pieces" && key != "root" &&
            key != "note")
            throw LevelLoadError(file, "", "unknown key '" + key + "'");
    if (doc.value("format", std::string()) != "flipline-level")
        throw LevelLoadError(file, "", "not a level file (\"format\": \"flipline-level\")");
    // The integer test comes first, so a version written as 1.0 is refused too.
    if (!doc.contains("version") || !doc["version"].is_number_integer() || doc["version"] != 1)
        throw LevelLoadError(file, "", "unsupported version (this game reads version 1)");
    if (!doc.contains("root") || !doc["root"].is_object())
        throw LevelLoadError(file, "", "no \"root\" object");
    json pieces = doc.value("pieces", json::object());
    if (!pieces.is_object()) throw LevelLoadError(file, "", "'pieces' must map names to objects");

    Checker checker(file, pieces);
    json root = checker.Normalize(doc["root"], "", 0);
    std::unique_ptr<Node> tree = checker.Index(root, nullptr);
    // Tested after expansion, so the Level component may also come from a piece used by the root.
    if (std::find(tree->types.begin(), tree->types.end(), "Level") == tree->types.end())
        checker.Fail(tree->path, "the root object must carry the Level component");
    checker.CheckTree(*tree, *tree);

    LevelAsset asset;
    asset.file = file;
    asset.name = tree->name;
    try {
        asset.levelTemplate = engine::ObjectTemplate::FromDescription(root);
    } catch (const engine::TemplateError& e) {
        throw LevelLoadError(file, "", e.what());
    }
    // Moved only after the template is built from it. The nodes in the tree point into this JSON
    // and aren't used past here. The description kept is the normalized one, with pieces expanded
    // and notes removed.
    asset.description = std::move(root);
    return asset;
}

// An empty file opens normally and is then reported by ParseLevel as malformed JSON.
LevelAsset LoadLevelFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelLoadError(path, "", "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return ParseLevel(path, text.str());
}

LevelAsset LoadLevelAsset(const std::string& levelTemplate) {
    auto path = FindLevelFile(levelTemplate);
    if (!path)
        throw LevelLoadError(std::string(kLevelFolder) + "/" + levelTemplate + ".json", "",
                             "no such level file");
    return LoadLevelFile(*path);
}

}  // namespace flipline
