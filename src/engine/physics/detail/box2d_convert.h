#pragma once
// Internal: between engine vectors and Box2D's.
#include <box2d/box2d.h>

#include "engine/math/vector2.h"

namespace engine {

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

}  // namespace engine
