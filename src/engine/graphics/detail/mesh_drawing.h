#pragma once
// Internal: a mesh's triangles lit and added to the frame (mesh renderers, background layers).
#include "engine/graphics/detail/graphics_world.h"
#include "engine/graphics/mesh.h"
#include "engine/math/matrix4x4.h"

namespace engine::detail {

struct MeshLook {
    Color color = Color::white();
    Color emission = Color::clear();
    bool lit = true;
    Texture* texture = nullptr;  // drawn with the mesh's texture coordinates
    BlendMode blend = BlendMode::Alpha;
    bool cullBackFaces = false;
    int sortingOrder = 0;
    float depthBias = 0.0f;
};

// Face colour = look colour x vertex colour x (ambient + diffuse) + emission, with the face
// normal averaged from its vertex normals; unlit faces skip the light.
void DrawMesh(RenderContext& context, const Mesh& mesh, const Matrix4x4& localToWorld,
              const MeshLook& look);

}  // namespace engine::detail
