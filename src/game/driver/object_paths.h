#pragma once
// Finding objects by the paths scripts write, active or not:
//   Canvas/Garage/Play   names from a root object down (or, when no root matches, the end of
//                        a path: Garage/Play is any Play under a Garage)
//   /Canvas/Garage/Play  from a root only
//   Play                 the one object with that name
//   Item[2]              the third child named Item of its parent (roots: in creation order)
// A path must name exactly one object.
#include <string>

namespace engine {
class GameObject;
}

namespace flipline::driver {

struct ObjectLookup {
    engine::GameObject* object = nullptr;
    std::string error;  // when there is no object: why
};

ObjectLookup FindObject(const std::string& path);

// The path from the root, e.g. "Canvas/Garage/Play" (an index only where names repeat).
std::string PathOf(const engine::GameObject* object);

}  // namespace flipline::driver
