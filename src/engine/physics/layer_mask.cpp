/*
 * Translates between layer names and numbers through PhysicsWorld, checking number ranges here,
 * and combines names into bit masks.
 */
#include "engine/physics/layer_mask.h"

#include "engine/physics/detail/physics_world.h"

namespace engine {

int LayerMask::NameToLayer(const std::string& name) {
    return PhysicsWorld::Get().LayerOf(name);
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return PhysicsWorld::Get().LayerName(layer);
}

bool LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= kLayerCount) return false;
    PhysicsWorld::Get().SetLayerName(layer, name);
    return true;
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    unsigned mask = 0;
    for (const std::string& n : names) {
        int layer = NameToLayer(n);
        // Unknown names come back as -1 and are skipped. Layers 1 and 3 give 2 | 8 = 10; the
        // unsigned shift also covers layer 31.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace engine
