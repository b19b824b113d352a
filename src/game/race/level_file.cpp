/*
 * Turns a level's text into a checked object template, or refuses it with a LevelLoadError that
 * carries the file and, where known, the object. ParseLevel reads the text through a depth-limited
 * reader, tests the top-level keys and passes the root object to Checker. Normalize expands pieces
 * and settles layers in place, Index lays a tree of nodes over the result, and CheckTree tests
 * components, references and sizes with that tree. The nodes point into the JSON, so its structure
 * must not change between Index and the end of CheckTree. The template is built after these checks
 * have passed.
 */
#include "game/race/level_file.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/files.h"
#include "engine/physics/layer_mask.h"
#include "engine/resources.h"
#include "game/race/level_schema.h"
#include "game/race/race_components.h"

namespace flipline {

using nlohmann::json;

namespace {

// Bounds how many piece expansions may enclose one another. A piece that contains itself would
// expand without end, and this turns it into a refusal.
constexpr int kMaxPieceDepth = 16;

// Limits for any level file, far above what a level needs (the shipped ones nest JSON 14 deep,
// objects 6 deep after their pieces, and hold a few hundred objects), and low enough that a
// crafted file cannot exhaust the stack, the memory or the physics.
constexpr size_t kMaxJsonDepth = 64;
// The root has depth 0, so depths 0 to 31 are accepted.
constexpr int kMaxObjectDepth = 32;
// Counted by Normalize, which runs once for a placing object and once more for the piece put in
// its place, so a placed piece costs two for its top object.
constexpr long kMaxObjects = 20'000;
// JSON values copied from pieces into the level, over all their uses.
constexpr long kMaxPieceValues = 2'000'000;
// 8 shifted left by 20 bits is 8,388,608 bytes, or 8 MiB.
constexpr size_t kMaxLevelFileBytes = size_t(8) << 20;
// Any number in a level; places, sizes and reaches of the level's things in the world; the
// scale of an object (each axis, also multiplied down the tree).
constexpr double kMaxNumber = 1e6;
constexpr double kMaxReach = 1e5;
constexpr double kMinScale = 1e-3;
constexpr double kMaxScale = 1e3;

// A stream's default format has six significant digits, which keeps messages short: 0.001 stays as
// it is and a million reads 1e+06.
std::string NumberText(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Builds the document like json::parse, but stops at a nesting deeper than kMaxJsonDepth
// (before building it) and says in which object a parse error (a number out of range, a
// stray character) lies.
class LevelJsonReader : public nlohmann::json_sax<json> {
  public:
    // The open frames point into this value, so it has to stay where it is while the parse runs.
    json document;
    std::string problem;   // empty while all is well
    std::string location;  // object names down to the problem

    bool null() override { return Put(json()); }
    bool boolean(bool v) override { return Put(v); }
    bool number_integer(number_integer_t v) override { return Put(v); }
    bool number_unsigned(number_unsigned_t v) override { return Put(v); }
    bool number_float(number_float_t v, const string_t&) override { return Put(v); }
    bool string(string_t& v) override {
        // Kept for the location of a later problem. A problem that stands before the "name" in the
        // text is reported without this object's name.
        if (frames_.size() && frames_.back().value->is_object() && key_ == "name")
            frames_.back().name = v;
        return Put(std::move(v));
    }
    bool binary(binary_t&) override { return Stop("binary values are not JSON"); }
    bool start_object(std::size_t) override { return Open(json::object()); }
    // Held until the value arrives and Slot asks for it. A nested object overwrites it, which does
    // no harm because the outer object's next value brings its own key.
    bool key(string_t& k) override {
        key_ = std::move(k);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t at, const std::string& token,
                     const nlohmann::detail::exception& e) override {
        std::string what = "malformed JSON: " + std::string(e.what());
        // Id 406 is the JSON library's number overflow, as for 1e999. Such text is well formed, so
        // it gets a wording of its own.
        if (e.id == 406) what = "a number out of range ('" + token + "')";
        return Stop(what + " at byte " + std::to_string(at));
    }

  private:
    // An object or array still open. The pointer stays good because the parent gains no new entry
    // until this one is closed.
    struct Frame {
        json* value;
        std::string name;
    };

    // Finds where the next value belongs: the document itself at the top, a new element at the end
    // of an array, or the member under the last key. A key that appears twice leads to the same
    // member, so the later value wins.
    json* Slot() {
        if (frames_.empty()) return &document;
        json& top = *frames_.back().value;
        if (top.is_array()) {
            top.push_back(nullptr);
            return &top.back();
        }
        return &top[key_];
    }
    // True tells the parser to go on; Stop returns false, which ends the parse.
    bool Put(json v) {
        *Slot() = std::move(v);
        return true;
    }
    // Tests the depth before Slot adds anything. With 64 objects and arrays open, the next one
    // inside them is refused.
    bool Open(json empty) {
        if (frames_.size() >= kMaxJsonDepth)
            return Stop("it nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        json* slot = Slot();
        *slot = std::move(empty);
        frames_.push_back({slot, {}});
        return true;
    }
    bool Close() {
        frames_.pop_back();
        return true;
    }
    // Joins the names of the open objects into a path such as "Level/Ramp"; arrays and objects
    // without a name add nothing to it.
    bool Stop(const std::string& why) {
        problem = why;
        for (const Frame& f : frames_)
            if (!f.name.empty()) location += (location.empty() ? "" : "/") + f.name;
        return false;
    }

    std::vector<Frame> frames_;
    std::string key_;
};

std::string ReadLevelText(const std::string& path) {
    std::string why;
    // The size limit goes to the read itself instead of being tested on text that is already
    // loaded.
    std::optional<std::string> text = engine::files::ReadText(path, &why, kMaxLevelFileBytes);
    if (!text) throw LevelLoadError(path, "", "cannot be read (" + why + ")");
    return std::move(*text);
}

json ReadLevelJson(const std::string& file, const std::string& text) {
    LevelJsonReader reader;
    // Either sign of trouble refuses the file. A parse that fails without leaving a problem text
    // gets the plain wording.
    if (!json::sax_parse(text, &reader) || !reader.problem.empty())
        throw LevelLoadError(file, reader.location,
                             reader.problem.empty() ? "malformed JSON" : reader.problem);
    return std::move(reader.document);
}

// The JSON values in `j`, counted without recursion.
long CountValues(const json& j) {
    // A list of pointers still to visit takes the place of the call stack. Containers count as
    // well as their contents, so {"a": [1, 2]} gives 4.
    long n = 0;
    std::vector<const json*> todo{&j};
    while (!todo.empty()) {
        const json* v = todo.back();
        todo.pop_back();
        ++n;
        if (v->is_structured())
            for (const json& child : *v)
                todo.push_back(&child);
    }
    return n;
}

// The texts complete the "must be ..." message in CheckComponent. The return after the switch
// covers a value outside the enum.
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
    return "a value";
}

// Tests the shape of a value and nothing more; ranges, choices, layer names and references are
// left to CheckComponent, which can then read texts without testing their type again.
bool KindMatches(FieldKind k, const json& v) {
    // An empty list passes, since it holds nothing that is not a text.
    auto allStrings = [&] {
        if (!v.is_array()) return false;
        for (auto& s : v)
            if (!s.is_string()) return false;
        return true;
    };
    switch (k) {
        case FieldKind::Number:
            return v.is_number();
        case FieldKind::Integer:
            // Goes by the JSON type, so 3 is accepted and 3.0 is not.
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
    json* j = nullptr;
    Node* parent = nullptr;
    // Each child lives in its own allocation, so the parent pointers held by grandchildren stay
    // good while this list grows.
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::string> types;
};

// How far from the origin an object and what it holds may lie, and how much it is scaled: upper
// bounds taken down the tree (each turn keeps a length, each scale stretches it).
struct Placement {
    double reach = 0.0;
    // Both extremes are kept because an object may be stretched unevenly: a scale of [2, 0.5]
    // multiplies the largest by 2 and the smallest by 0.5.
    double largestScale = 1.0;
    double smallestScale = 1.0;
};

// Fields that give places and sizes in the object's own space.
bool IsGeometry(const std::string& field) {
    // Goes by the field's name, whatever the component type. Places stored under another name are
    // held to kMaxNumber but not to the level's reach.
    return field == "size" || field == "points" || field == "radius" || field == "offset" ||
           field == "handles";
}

// Holds the working state for one level: its own pieces, the shipped pieces read so far and the
// running totals of objects and copied values. The totals are not reset, so each level needs a new
// instance. Normalize, Index and CheckTree must be called in that order, and Resolve needs the
// root that CheckTree sets.
class Checker {
  public:
    Checker(std::string file, json pieces) : file_(std::move(file)), pieces_(std::move(pieces)) {}

    [[noreturn]] void Fail(const std::string& object, const std::string& message) const {
        throw LevelLoadError(file_, object, message);
    }

    // Pieces expanded, layers turned into numbers, object keys checked; in place, so a deep
    // tree is never copied level by level. `depth` counts objects from the root, `pieces` the
    // pieces being expanded around this one.
    void Normalize(json& node, const std::string& parentPath, int depth, int pieces) {
        // Worked out before the shape is tested, since PathOf copes with a value that is not an
        // object and every message below needs a path.
        std::string where = PathOf(node, parentPath);
        if (!node.is_object()) Fail(where, "an object must be a JSON object");
        if (depth >= kMaxObjectDepth)
            Fail(where, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        if (++objects_ > kMaxObjects)
            Fail(where, "the level holds more than " + std::to_string(kMaxObjects) + " objects");
        size_t normalizedChildren = 0;
        if (auto p = node.find("piece"); p != node.end()) {
            if (!p->is_string()) Fail(where, "'piece' must be a piece name");
            if (pieces >= kMaxPieceDepth)
                Fail(where, "pieces nest too deep (a piece uses itself?)");
            // The node is now the merged object, and the checks below run on that. "piece" and
            // "set" are gone from it, which is why the list of keys leaves them out; a "set"
            // without a "piece" is refused as an unknown key.
            normalizedChildren =
                ExpandPiece(node, p->get<std::string>(), parentPath, where, depth, pieces);
        }
        static const char* kKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                      "rotation", "scale", "components", "children", "note"};
        for (auto& item : node.items()) {
            const std::string& key = item.key();
            bool known = std::find_if(std::begin(kKeys), std::end(kKeys),
                                      [&](const char* k) { return key == k; }) != std::end(kKeys);
            if (!known) Fail(where, "unknown key '" + key + "'");
        }
        if (node.contains("name") && !node["name"].is_string())
            Fail(where, "'name' must be a text");
        if (node.contains("tag") && !node["tag"].is_string()) Fail(where, "'tag' must be a text");
        if (node.contains("active") && !node["active"].is_boolean())
            Fail(where, "'active' must be true or false");
        if (auto l = node.find("layer"); l != node.end()) {
            // A name is replaced by its number. A number from 0 to 31 has to pass as well, because
            // the top object of an expanded piece comes through here a second time with its layer
            // already turned.
            if (l->is_string()) {
                int layer = engine::LayerMask::NameToLayer(l->get<std::string>());
                if (layer < 0) Fail(where, "unknown layer '" + l->get<std::string>() + "'");
                *l = layer;
            } else if (!l->is_number_integer() || *l < 0 || *l > 31) {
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
                // Index and CheckComponent read the type as a text without testing it, relying on
                // this check.
                if (!comp.is_object() || !comp.contains("type") || !comp["type"].is_string())
                    Fail(where, "every component needs a \"type\"");
                // Taken out here because CheckComponent refuses keys that are not fields of the
                // component.
                comp.erase("note");
            }
        }
        if (auto k = node.find("children"); k != node.end()) {
            if (!k->is_array()) Fail(where, "'children' must be a list");
            // A piece's own children were normalized with it; the placement's follow them.
            for (size_t i = normalizedChildren; i < k->size(); ++i)
                Normalize((*k)[i], where, depth + 1, pieces);
        }
    }

    // Mirrors the normalized JSON as nodes that know their parent, path and component types, so
    // that references can be followed in both directions. It relies on Normalize having checked
    // names, lists and types. An object without a name is called GameObject, as in PathOf.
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
        // Set before the walk, since a reference that begins with a slash is followed from the
        // root.
        root_ = &root;
        CheckNode(n, Placement{});
    }

    // Follows a path from an object: a name goes down to a child, ".." goes up, "." and empty
    // parts stay put, and a leading slash starts at the root. From Level/Ramp/Wheel, "../Post"
    // leads to Level/Ramp/Post, and "/Ramp" names a child of the root. The result is null for an
    // empty path, an unknown name or a climb above the root.
    Node* Resolve(Node* from, const std::string& path) const {
        if (path.empty()) return nullptr;
        Node* at = from;
        size_t start = 0;
        if (path[0] == '/') {
            at = root_;
            start = 1;
        }
        // After the last part, start is one past the path's size, which ends the loop. A trailing
        // slash just adds an empty part.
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
            // Among children with the same name the first in file order is taken, so later ones
            // cannot be reached by name.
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
    // Called on JSON that has not been checked yet, so it tests each thing before reading it.
    static std::string PathOf(const json& j, const std::string& parentPath) {
        std::string n = j.is_object() && j.contains("name") && j["name"].is_string()
                            ? j["name"].get<std::string>()
                            : "GameObject";
        return parentPath.empty() ? n : parentPath + "/" + n;
    }

    // The file's own piece, else the shipped one (each file read once).
    const json& FindPiece(const std::string& name, const std::string& where) {
        if (pieces_.is_object() && pieces_.contains(name)) return pieces_[name];
        if (auto known = pieceFiles_.find(name); known != pieceFiles_.end()) return known->second;
        auto path =
            engine::Resources::FindFile(std::string(kLevelFolder) + "/pieces/" + name + ".json");
        if (!path) Fail(where, "unknown piece '" + name + "'");
        // Kept for further uses of the same piece. The piece's own path goes along, so malformed
        // text is reported against the piece's file and not the level's.
        return pieceFiles_[name] = ReadLevelJson(*path, ReadLevelText(*path));
    }

    // Replaces the placing object by the piece, normalized, with the placement's name, tag,
    // layer, active flag and pose, its components and children added and its "set" applied.
    // Returns how many children are the piece's own (already normalized).
    size_t ExpandPiece(json& node, const std::string& name, const std::string& parentPath,
                       const std::string& where, int depth, int pieces) {
        // A copy, because each placement changes it in its own way.
        json base = FindPiece(name, where);
        // Adds up over nested and repeated uses. Under this limit alone, a piece of 1,000 values
        // can be placed 2,000 times and the next placement is refused.
        pieceValues_ += CountValues(base);
        if (pieceValues_ > kMaxPieceValues)
            Fail(where, "its pieces copy more than " + std::to_string(kMaxPieceValues) +
                            " values into the level");
        // Named as placed, so what is wrong inside the piece is found where it stands.
        if (base.is_object() && node.contains("name")) base["name"] = node["name"];
        // The piece stands where the placement stood, so the object depth is unchanged, while the
        // piece count goes up by one and so catches a piece that uses itself.
        Normalize(base, parentPath, depth, pieces + 1);
        // The placement's value replaces the piece's whole value: a placed "position" is not added
        // to the piece's own. The moved values are still unchecked, and the rest of the caller's
        // Normalize tests them on the merged object.
        for (const char* key : {"name", "tag", "layer", "active", "position", "rotation", "scale"})
            if (node.contains(key)) base[key] = std::move(node[key]);
        // Added after the piece's own components. If the piece has none, the first push_back
        // starts the list.
        if (auto c = node.find("components"); c != node.end()) {
            if (!c->is_array()) Fail(where, "'components' must be a list");
            for (auto& comp : *c)
                base["components"].push_back(std::move(comp));
        }
        // Counted before the placement's children join, so Normalize knows where to go on. A piece
        // with 3 children and a placement that adds 2 gives 3, and the children at index 3 and 4
        // are normalized next.
        size_t own = base.contains("children") ? base["children"].size() : 0;
        if (auto k = node.find("children"); k != node.end()) {
            if (!k->is_array()) Fail(where, "'children' must be a list");
            for (auto& child : *k)
                base["children"].push_back(std::move(child));
        }
        if (auto s = node.find("set"); s != node.end()) {
            if (!s->is_object()) Fail(where, "'set' must map component types to fields");
            for (auto& [type, fields] : s->items()) {
                if (!fields.is_object()) Fail(where, "'set' of " + type + " must be fields");
                json* target = nullptr;
                // The first component of the type is the one that is set. The piece's own come
                // first in the list, so an added component of the same type does not take their
                // place.
                if (base.contains("components"))
                    for (auto& comp : base["components"])
                        if (comp.value("type", std::string()) == type) {
                            target = &comp;
                            break;
                        }
                if (!target) Fail(where, "piece '" + name + "' has no " + type + " to set");
                // Overwrites or adds field by field. Whether a field exists and its value fits is
                // found out later by CheckComponent.
                for (auto& [field, value] : fields.items())
                    (*target)[field] = std::move(value);
            }
        }
        node = std::move(base);
        return own;
    }

    // The view of the checker that a component's own check function gets: it can report a problem,
    // test a path and see which types share the object. It holds references to the checker, the
    // node and the type name, so it must not outlive them; CheckComponent makes one on its stack
    // for each component.
    class Context : public SpecContext {
      public:
        Context(const Checker& c, Node& n, const std::string& type)
            : checker_(c), node_(n), type_(type) {}
        [[noreturn]] void Fail(const std::string& field, const std::string& message) override {
            checker_.Fail(node_.path,
                          type_ + ": " + (field.empty() ? "" : "'" + field + "' ") + message);
        }
        void CheckRef(const std::string& field, const std::string& path) override {
            if (!checker_.Resolve(&node_, path)) Fail(field, "names no object: '" + path + "'");
        }
        std::vector<std::string> SiblingTypes() const override { return node_.types; }

      private:
        const Checker& checker_;
        Node& node_;
        const std::string& type_;
    };

    // A plain target has to match a component type on the object. A target such as "role:trigger"
    // is met by a component whose spec lists the role "trigger"; the 5 is the length of the
    // "role:" prefix.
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

    // The target must exist, and it must also carry what the field asks for when the field names a
    // target.
    void CheckRefField(Node& n, Context& ctx, const FieldSpec& f, const std::string& path) {
        Node* target = Resolve(&n, path);
        if (!target) ctx.Fail(f.name, "names no object: '" + path + "'");
        if (!f.target.empty() && !Carries(*target, f.target)) {
            std::string what = f.target.rfind("role:", 0) == 0 ? "is no " + f.target.substr(5)
                                                               : "has no " + f.target;
            ctx.Fail(f.name, "names '" + path + "', which " + what);
        }
    }

    // One pair of bounds applies to each number inside the value, however deep in vectors or
    // lists, and texts are passed over. A field with both bounds infinite needs no walk. The test
    // is written as "not inside the range", so a NaN, which fails both comparisons, is refused
    // too.
    static void CheckRange(Context& ctx, const FieldSpec& f, const json& value) {
        if (f.lowest == -std::numeric_limits<double>::infinity() &&
            f.highest == std::numeric_limits<double>::infinity())
            return;
        std::vector<const json*> todo{&value};
        while (!todo.empty()) {
            const json* v = todo.back();
            todo.pop_back();
            if (v->is_structured())
                for (const json& e : *v)
                    todo.push_back(&e);
            else if (v->is_number() &&
                     !(v->get<double>() >= f.lowest && v->get<double>() <= f.highest))
                ctx.Fail(f.name, "must be from " + NumberText(f.lowest) + " to " +
                                     NumberText(f.highest) + ", not " +
                                     NumberText(v->get<double>()));
        }
    }

    // The order matters: a field must be known before its kind can be tested, and of the right
    // kind before its choices, layers or references are read as texts.
    void CheckComponent(Node& n, json& comp) {
        std::string type = comp["type"].get<std::string>();
        const ComponentSpec* spec = LevelComponents::Find(type);
        if (!spec) Fail(n.path, "unknown component type '" + type + "'");
        Context ctx(*this, n, type);
        for (auto& item : comp.items()) {
            const std::string& key = item.key();
            json& value = item.value();
            if (key == "type") continue;
            auto f = std::find_if(spec->fields.begin(), spec->fields.end(),
                                  [&](const FieldSpec& fs) { return fs.name == key; });
            if (f == spec->fields.end()) ctx.Fail(key, "is not a field");
            if (!KindMatches(f->kind, value))
                ctx.Fail(key, std::string("must be ") + KindText(f->kind));
            CheckRange(ctx, *f, value);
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
        // Looked for after the fields that are present, so a misspelt required field is reported
        // as no field of the component and not as missing.
        for (const FieldSpec& f : spec->fields)
            if (f.required && !comp.contains(f.name)) ctx.Fail(f.name, "is missing");
        // Runs last, when the required fields are there and each value has the right kind and
        // range.
        if (spec->check) spec->check(comp, ctx);
    }

    void CheckNode(Node& n, const Placement& parent) {
        // Worked out before the components, whose sizes are measured against it, and handed on to
        // the children as their starting point.
        Placement at = Place(n, parent);
        if (auto c = n.j->find("components"); c != n.j->end())
            for (auto& comp : *c) {
                CheckComponent(n, comp);
                CheckNumbers(n, at, comp);
            }
        for (auto& child : n.children)
            CheckNode(*child, at);
    }

    // The object's pose: finite, within reach of the origin, and never scaled to nothing.
    Placement Place(const Node& n, const Placement& parent) const {
        // Begins with the parent's bounds, so an object without a position or scale passes them on
        // unchanged.
        Placement at = parent;
        for (const char* key : {"position", "rotation", "scale"})
            if (auto v = n.j->find(key); v != n.j->end())
                for (const json& x : *v)
                    if (!std::isfinite(x.get<double>()) || std::fabs(x.get<double>()) > kMaxNumber)
                        Fail(n.path, std::string("'") + key + "' holds " +
                                         NumberText(x.get<double>()) + ", beyond " +
                                         NumberText(kMaxNumber));
        if (auto v = n.j->find("scale"); v != n.j->end()) {
            // The smallest starts at the upper limit, which no accepted axis exceeds, so the first
            // axis always sets it.
            double largest = 0.0, smallest = kMaxScale;
            for (const json& x : *v) {
                // The sign is dropped because a negative scale mirrors without changing lengths.
                // Zero lies below kMinScale and is refused.
                double s = std::fabs(x.get<double>());
                if (s < kMinScale || s > kMaxScale)
                    Fail(n.path, "'scale' " + NumberText(x.get<double>()) +
                                     " is out of range: a scale lies between " +
                                     NumberText(kMinScale) + " and " + NumberText(kMaxScale) +
                                     " (or their negatives)");
                largest = std::max(largest, s);
                smallest = std::min(smallest, s);
            }
            // Scales multiply down the tree: a parent at 50 with a child at 30 makes 1500, which
            // is refused although each passes alone.
            at.largestScale *= largest;
            at.smallestScale *= smallest;
            if (at.largestScale > kMaxScale || at.smallestScale < kMinScale)
                Fail(n.path, "its scale, with its parents', is out of range (between " +
                                 NumberText(kMinScale) + " and " + NumberText(kMaxScale) + ")");
        }
        if (auto v = n.j->find("position"); v != n.j->end()) {
            double length = 0.0;
            for (const json& x : *v)
                length += x.get<double>() * x.get<double>();
            // The parent's scale stretches the position, not the object's own. With a parent reach
            // of 10 and scale of 2, a position of [3, 4] has length 5 and gives 10 + 2 * 5 = 20.
            at.reach = parent.reach + parent.largestScale * std::sqrt(length);
            if (at.reach > kMaxReach)
                Fail(n.path, "it lies " + NumberText(at.reach) + " m from the origin, beyond the " +
                                 NumberText(kMaxReach) + " m a level may reach");
        }
        return at;
    }

    // Every number of a component finite and within kMaxNumber; its places and sizes within
    // the level's reach once placed in the world.
    void CheckNumbers(const Node& n, const Placement& at, const json& comp) const {
        const std::string type = comp["type"].get<std::string>();
        for (auto& [field, value] : comp.items()) {
            bool geometry = IsGeometry(field);
            std::vector<const json*> todo{&value};
            // Walks to the bottom of the value, so numbers nested in a field of kind Any are
            // tested too.
            while (!todo.empty()) {
                const json* v = todo.back();
                todo.pop_back();
                if (v->is_structured()) {
                    for (const json& e : *v)
                        todo.push_back(&e);
                    continue;
                }
                if (!v->is_number()) continue;
                double x = v->get<double>();
                if (!std::isfinite(x) || std::fabs(x) > kMaxNumber)
                    Fail(n.path, type + ": '" + field + "' holds " + NumberText(x) + ", beyond " +
                                     NumberText(kMaxNumber));
                // Stretches the number by the object's full scale and adds it to the reach. At
                // reach 99,990 and scale 2, a size of 5 gives exactly 100,000 and passes, while 6
                // gives 100,002 and is refused.
                if (geometry && at.reach + at.largestScale * std::fabs(x) > kMaxReach)
                    Fail(n.path, type + ": '" + field + "' reaches beyond the " +
                                     NumberText(kMaxReach) + " m a level may reach");
            }
        }
    }

    std::string file_;
    json pieces_;
    std::map<std::string, json> pieceFiles_;
    Node* root_ = nullptr;
    long objects_ = 0;
    long pieceValues_ = 0;
};

}  // namespace

std::optional<std::string> FindLevelFile(const std::string& levelTemplate) {
    return engine::Resources::FindFile(std::string(kLevelFolder) + "/" + levelTemplate + ".json");
}

LevelAsset ParseLevel(const std::string& file, const std::string& text) {
    // Comes before the checks, which look each component type up in LevelComponents.
    RegisterRaceComponents();
    json doc = ReadLevelJson(file, text);
    if (!doc.is_object()) throw LevelLoadError(file, "", "a level file must be a JSON object");
    for (auto& [key, value] : doc.items())
        if (key != "format" && key != "version" && key != "pieces" && key != "root" &&
            key != "note")
            throw LevelLoadError(file, "", "unknown key '" + key + "'");
    auto format = doc.find("format");
    if (format == doc.end() || *format != "flipline-level")
        throw LevelLoadError(file, "", "not a level file (\"format\": \"flipline-level\")");
    // Asks for a whole number first, so 1.0 and "1" are refused as well as other versions.
    if (!doc.contains("version") || !doc["version"].is_number_integer() || doc["version"] != 1)
        throw LevelLoadError(file, "", "unsupported version (this game reads version 1)");
    if (!doc.contains("root") || !doc["root"].is_object())
        throw LevelLoadError(file, "", "no \"root\" object");
    json pieces = doc.value("pieces", json::object());
    if (!pieces.is_object()) throw LevelLoadError(file, "", "'pieces' must map names to objects");

    Checker checker(file, std::move(pieces));
    // Moved out and not copied; from here on the checker works in place on this one tree, and doc
    // is not read again.
    json root = std::move(doc["root"]);
    checker.Normalize(root, "", 0, 0);
    std::unique_ptr<Node> tree = checker.Index(root, nullptr);
    // SpawnLevel fetches the Level component from the top object of the instantiated template, so
    // it has to sit on the root itself and not on a child.
    if (std::find(tree->types.begin(), tree->types.end(), "Level") == tree->types.end())
        checker.Fail(tree->path, "the root object must carry the Level component");
    checker.CheckTree(*tree, *tree);

    LevelAsset asset;
    asset.file = file;
    asset.name = tree->name;
    try {
        // A description that the template refuses becomes a LevelLoadError too, so the message
        // carries the level's file.
        asset.levelTemplate = engine::ObjectTemplate::FromDescription(root);
    } catch (const engine::TemplateError& e) {
        throw LevelLoadError(file, "", e.what());
    }
    // Moved away last, since both the node tree and the building of the template read from it.
    asset.description = std::move(root);
    return asset;
}

LevelAsset LoadLevelFile(const std::string& path) {
    return ParseLevel(path, ReadLevelText(path));
}

LevelAsset LoadLevelAsset(const std::string& levelTemplate) {
    auto path = FindLevelFile(levelTemplate);
    // There is no found path to name, so the error gives the path the file would have in the level
    // folder.
    if (!path)
        throw LevelLoadError(std::string(kLevelFolder) + "/" + levelTemplate + ".json", "",
                             "no such level file");
    return LoadLevelFile(*path);
}

}  // namespace flipline
