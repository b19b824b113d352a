#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include "engine/component.h"
#include "engine/graphics/mesh.h"

namespace engine {

class MeshFilter : public Component {
  public:
    // The mesh as given, possibly shared with other filters.
    const MeshPtr& sharedMesh() const { return mesh_; }
    void setSharedMesh(MeshPtr m);
    // This filter's own copy, made from the shared mesh on first use and then kept; changing
    // it leaves the other users of the shared mesh alone.
    Mesh* mesh();
    bool hasOwnMesh() const { return own_; }

  private:
    MeshPtr mesh_;
    bool own_ = false;
};

}  // namespace engine
