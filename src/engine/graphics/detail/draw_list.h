#pragma once
// Internal: the triangles of one camera's frame. Renderers add view-space triangles; the list
// clips them to the near and far planes, projects them to pixels, sorts them back to front
// (painter's algorithm) and sends them to the device in as few batches as it can.
#include <cstdint>
#include <vector>

#include "engine/graphics/detail/view.h"
#include "engine/graphics/render_stats.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/graphics_device.h"

namespace engine {
class Texture;
}

namespace engine::detail {

struct ViewVertex {
    Vector3 position;  // view space: x right, y up, z forward
    Color color = Color::white();
    Vector2 uv;  // device convention: 0..1 from the top-left
};

struct DrawState {
    Texture* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
    int sortingOrder = 0;
    float depthBias = 0.0f;
    bool cullBackFaces = false;
};

class DrawList {
  public:
    void Begin(const View& view);
    const View& view() const { return *view_; }

    // Sorted by the farthest corner unless a depth is given: a wall reaching deep into the
    // scene (the top of the ground) draws before the things standing on it, and faces of a
    // two-sided box stay in the right order. On equal depths faces seen from behind go first.
    void AddTriangle(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c,
                     const DrawState& state);
    void AddTriangle(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c,
                     const DrawState& state, float depth);
    // Corners in order around the quad; both halves sort together at `depth`.
    void AddQuad(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c, const ViewVertex& d,
                 const DrawState& state, float depth);

    // False when the view-space box of these corners is surely out of sight.
    bool MayBeVisible(const Vector3* viewCorners, int count) const;

    void Submit(GraphicsDevice& device, RenderStats& stats);

  private:
    struct Triangle {
        Vertex2D v[3];
        uint16_t state;
    };
    struct Key {
        int order;
        float depth;
        uint32_t index;
        bool backFacing;
    };
    struct Batch {
        Texture* texture;
        BlendMode blend;
    };
    uint16_t StateFor(Texture* texture, BlendMode blend);
    void Emit(const ViewVertex* poly, int count, uint16_t state, int order, float depth,
              bool backFacing);
    Vertex2D Project(const ViewVertex& v) const;

    const View* view_ = nullptr;
    std::vector<Triangle> triangles_;
    std::vector<Key> keys_;
    std::vector<Batch> states_;
    std::vector<Vertex2D> batch_;
    int submitted_ = 0;
};

}  // namespace engine::detail
