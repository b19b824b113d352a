#pragma once
// Who touched a level piece. The bike's colliders are tagged "bike", the rider's "Player"
// (on the collider's own object or on the object of the body it belongs to).
#include <string>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine
namespace bike {
class BikePhysics;
}

namespace flipline {

class LevelController;

inline constexpr const char* kBikeTag = "bike";
inline constexpr const char* kRiderTag = "Player";

bool HasTag(const engine::Collider2D& c, const std::string& tag);
bool IsBikeCollider(const engine::Collider2D& c);
bool IsBikeOrRider(const engine::Collider2D& c);
// The bike-and-rider component in the parents of the collider, if any.
bike::BikePhysics* BikeOf(const engine::Collider2D& c);
// The live race controller while it is racing (also during the settling after the end).
LevelController* RacingController();
// A point of the level plane (z = 0).
inline engine::Vector3 OnPlane(engine::Vector2 p) {
    return {p.x, p.y, 0.0f};
}
// Puts the bike under `parent` keeping its world pose; null parent: the scene root.
void Carry(bike::BikePhysics& bike, engine::Transform* parent);

}  // namespace flipline
