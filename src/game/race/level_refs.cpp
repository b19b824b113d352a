/*
 * Walks the transform tree by object name to turn a level reference into a transform. ResolveRef
 * has SplitRefPath cut the path into names, then takes one step per name from the current object,
 * and LevelRootOf supplies the start of an absolute path. A step that finds nothing ends the walk
 * with null, and nothing is cached, so a result reflects the tree as it stands at the call.
 */
#include "game/race/level_refs.h"

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/race/level.h"

namespace flipline {

// Empty names are dropped, so "/a//b/" gives "/", "a", "b".
std::vector<std::string> SplitRefPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    if (!path.empty() && path[0] == '/') {
        parts.push_back("/");
        start = 1;
    }
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        // The last name has no slash after it. Ending it at the text's size puts start one past
        // the size, which stops the loop.
        if (end == std::string::npos) end = path.size();
        std::string name = path.substr(start, end - start);
        if (!name.empty()) parts.push_back(name);
        start = end + 1;
    }
    return parts;
}

// A Level on the starting object itself counts, and a null start gives null.
engine::Transform* LevelRootOf(const engine::Transform* t) {
    engine::Transform* at = const_cast<engine::Transform*>(t);
    engine::Transform* top = at;
    for (; at; at = at->parent()) {
        if (at->gameObject()->GetComponent<Level>()) return at;
        top = at;
    }
    return top;
}

engine::Transform* ResolveRef(const engine::Transform* from, const std::string& path) {
    if (!from || path.empty()) return nullptr;
    engine::Transform* at = const_cast<engine::Transform*>(from);
    for (const std::string& name : SplitRefPath(path)) {
        if (!at) return nullptr;
        // The split puts "/" only in first place, so this jump happens before any other step.
        if (name == "/") {
            at = LevelRootOf(at);
        } else if (name == ".") {
            continue;
        } else if (name == "..") {
            // Going above the topmost object gives null.
            at = at->parent();
        } else {
            engine::Transform* next = nullptr;
            // Among children with the same name the first in child order wins.
            for (engine::Transform* child : at->children())
                if (child->gameObject()->name() == name) {
                    next = child;
                    break;
                }
            at = next;
        }
    }
    return at;
}

engine::Transform* ResolveRef(const engine::Component& from, const std::string& path) {
    return ResolveRef(from.transform(), path);
}

}  // namespace flipline
