/*
 * Stores outlines in local space and, when shapes are built, places them in the body's frame,
 * splits them into convex pieces and hands each usable polygon to the sink. Edits replace the
 * stored outlines first and then call RebuildIfLive.
 */
#include "engine/physics/polygon_collider2d.h"

#include <algorithm>
#include <stdexcept>

#include <box2d/box2d.h>

#include "engine/physics/detail/polygon_shape.h"
#include "engine/physics/polygon_tools.h"

namespace engine {

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    // A negative index becomes a huge size_t, so at() throws std::out_of_range for it as well.
    return paths_.at(static_cast<size_t>(index));
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> outline) {
    paths_.assign(1, std::move(outline));
    RebuildIfLive();
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> outline) {
    if (index < 0) throw std::out_of_range("PolygonCollider2D::SetPath");
    // Gaps are filled with empty paths: setting index 3 when one path exists leaves 1 and 2 empty,
    // and those yield no pieces.
    if (static_cast<size_t>(index) >= paths_.size()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = std::move(outline);
    RebuildIfLive();
}

void PolygonCollider2D::setPathCount(int count) {
    paths_.resize(static_cast<size_t>(std::max(count, 0)));
    RebuildIfLive();
}

void PolygonCollider2D::BuildShapes(const LocalToBody& toBody, ShapeSink& sink) const {
    for (const auto& path : paths_) {
        std::vector<Vector2> placed;
        placed.reserve(path.size());
        for (Vector2 p : path)
            placed.push_back(toBody(p + offset()));
        // A mirrored scale flips the winding; ConvexPieces accepts either.
        for (const auto& piece : polygon::ConvexPieces(placed, b2_maxPolygonVertices)) {
            b2PolygonShape shape;
            // Pieces that MakePolygon refuses are left out, so there may be fewer shapes than
            // pieces.
            if (MakePolygon(piece.data(), static_cast<int>(piece.size()), shape)) sink.Add(shape);
        }
    }
}

}  // namespace engine
