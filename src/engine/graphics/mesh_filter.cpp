/*
 * Copies the mesh on the first call of mesh(), or makes an empty one, until another is set.
 */
#include "engine/graphics/mesh_filter.h"

namespace engine {

void MeshFilter::setSharedMesh(MeshPtr m) {
    mesh_ = std::move(m);
    own_ = false;
}

Mesh* MeshFilter::mesh() {
    if (!own_) {
        mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
        own_ = true;
    }
    return mesh_.get();
}

}  // namespace engine
