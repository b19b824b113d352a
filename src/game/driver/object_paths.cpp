/*
 * Turns a written path into one object, and an object back into a path. A lookup splits the text
 * into segments, collects the objects not marked for destruction, and tests each of them by
 * climbing from the object towards its root. Both directions number same-named siblings with the
 * same helper, so an index written by PathOf means the same thing to FindObject.
 */
#include "game/driver/object_paths.h"

#include <charconv>
#include <optional>
#include <vector>

#include "engine/game_object.h"

namespace flipline::driver {

using engine::GameObject;

namespace {

struct Segment {
    std::string name;
    std::optional<int> index;  // among siblings of the same name
};

// An empty name between, before or after slashes is an error, so "", "/", "A//B" and "A/" are
// refused. One leading slash is skipped here; FindObject looks at it separately.
std::optional<std::vector<Segment>> Segments(const std::string& path, std::string& error) {
    std::vector<Segment> out;
    size_t start = path.empty() || path[0] != '/' ? 0 : 1;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? slash : slash - start);
        Segment s{part, std::nullopt};
        size_t open = part.rfind('[');
        // "Item[2]" becomes the name Item with index 2. Brackets that hold no whole non-negative
        // number stay part of the name, as in "Item[x]", and so does a bracket at the very start.
        if (open != std::string::npos && open > 0 && part.back() == ']') {
            int i = -1;
            const char* b = part.data() + open + 1;
            const char* e = part.data() + part.size() - 1;
            auto [end, ec] = std::from_chars(b, e, i);
            if (ec == std::errc() && end == e && i >= 0) s = {part.substr(0, open), i};
        }
        if (s.name.empty()) {
            error = "'" + path + "' has an empty name in it";
            return std::nullopt;
        }
        out.push_back(std::move(s));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return out;
}

// Position among the siblings (or roots) that share its name.
int SameNameIndex(const GameObject* g, const std::vector<GameObject*>& roots) {
    // Counts the same-named siblings met before g, so the first one gets 0. The roots list matters
    // just for an object without a parent.
    int i = 0;
    if (engine::Transform* parent = g->transform()->parent()) {
        for (engine::Transform* t : parent->children()) {
            if (t->gameObject() == g) return i;
            if (t->gameObject()->name() == g->name()) ++i;
        }
        return i;
    }
    for (GameObject* r : roots) {
        if (r == g) return i;
        if (r->name() == g->name()) ++i;
    }
    return i;
}

GameObject* ParentOf(const GameObject* g) {
    engine::Transform* p = g->transform()->parent();
    return p ? p->gameObject() : nullptr;
}

// Compares from the last segment upwards. For Garage/Play and the object Canvas/Garage/Play, both
// names match and g ends at Canvas: that passes unanchored, but fails anchored, which needs the
// climb to have gone past a root.
bool Matches(const GameObject* g, const std::vector<Segment>& path, bool anchored,
             const std::vector<GameObject*>& roots) {
    for (size_t k = path.size(); k-- > 0;) {
        if (!g || g->name() != path[k].name) return false;
        if (path[k].index && SameNameIndex(g, roots) != *path[k].index) return false;
        g = ParentOf(g);
    }
    return !anchored || g == nullptr;
}

std::vector<GameObject*> Live() {
    std::vector<GameObject*> out;
    for (GameObject* g : engine::detail::AllObjects())
        if (!g->destroyRequested()) out.push_back(g);
    return out;
}

// Names at most four matches, to keep the message short.
std::string Listed(const std::vector<GameObject*>& found) {
    std::string s;
    for (size_t i = 0; i < found.size() && i < 4; ++i)
        s += (i ? ", " : "") + PathOf(found[i]);
    if (found.size() > 4) s += ", ...";
    return s;
}

}  // namespace

ObjectLookup FindObject(const std::string& path) {
    std::string error;
    auto segments = Segments(path, error);
    if (!segments) return {nullptr, error};
    std::vector<GameObject*> all = Live();
    std::vector<GameObject*> roots;
    for (GameObject* g : all)
        if (!g->transform()->parent()) roots.push_back(g);
    bool fromRootOnly = !path.empty() && path[0] == '/';
    std::vector<GameObject*> found;
    // Whole paths from a root are tried first, and the looser match on the end of a path runs just
    // when that finds nothing. So with a root Play and a Canvas/Play, "Play" means the root one
    // and is not ambiguous. A leading slash stops after the first pass.
    for (bool anchored : {true, false}) {
        for (GameObject* g : all)
            if (Matches(g, *segments, anchored, roots)) found.push_back(g);
        if (!found.empty() || fromRootOnly) break;
    }
    if (found.size() == 1) return {found.front(), ""};
    if (found.empty()) return {nullptr, "no object at '" + path + "'"};
    return {nullptr, std::to_string(found.size()) + " objects match '" + path + "' (" +
                         Listed(found) + "); say which with a longer path or [index]"};
}

std::string PathOf(const GameObject* object) {
    // Filled when the climb reaches an object without a parent; below that, SameNameIndex uses the
    // parent's children and does not need it.
    std::vector<GameObject*> roots;
    bool rootsRead = false;
    std::string path;
    for (const GameObject* g = object; g; g = ParentOf(g)) {
        std::string part = g->name();
        int twins = 0;
        if (engine::Transform* parent = g->transform()->parent()) {
            for (engine::Transform* t : parent->children())
                twins += t->gameObject()->name() == g->name();
        } else {
            if (!rootsRead) {
                for (GameObject* r : Live())
                    if (!r->transform()->parent()) roots.push_back(r);
                rootsRead = true;
            }
            for (GameObject* r : roots)
                twins += r->name() == g->name();
        }
        // The count includes g itself, so 2 or more means the name alone is ambiguous. The second
        // of three Items is written Item[1].
        if (twins > 1) part.append("[").append(std::to_string(SameNameIndex(g, roots))).append("]");
        path = path.empty() ? part : part + "/" + path;
    }
    return path;
}

}  // namespace flipline::driver
