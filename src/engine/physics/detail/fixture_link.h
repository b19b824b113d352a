#pragma once
// Internal: what a Box2D fixture's user data points at.
#include <box2d/box2d.h>

namespace engine {

class Collider2D;

struct FixtureLinkData {
    Collider2D* collider = nullptr;
    // The object's layer as the contact filter last saw it (refreshed before each step).
    int layer = 0;
    int colliderId = 0;
};

// The object's layer now, for queries made between steps.
int CurrentLayer(const FixtureLinkData& link);

inline const FixtureLinkData* LinkOf(const b2Fixture* f) {
    // Box2D offers the user data only through a non-const accessor.
    return reinterpret_cast<const FixtureLinkData*>(
        const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

}  // namespace engine
