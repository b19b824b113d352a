/*
 * Geometry helpers that clean outlines and cut them into convex pieces. ConvexPieces calls
 * Triangulate, which clips ears off a counter-clockwise ring of indices, and then joins
 * neighbouring triangles while the result stays convex. Pieces hold indices into the outline until
 * the end, so shared edges are found by comparing integers instead of coordinates.
 */
#include "engine/physics/polygon_tools.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine::polygon {

namespace {

// Twice the signed area of triangle o, a, b: positive when the path turns left at a. (0, 0), (1,
// 0), (1, 1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Requires a, b, c in counter-clockwise order; clockwise corners would make interior points fail.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Points on the edges count as inside, so touching outlines are never cut through.
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

using Piece = std::vector<uint32_t>;

// Merges two counter-clockwise pieces sharing the edge a->b (in `first`) / b->a (in `second`).
Piece Merge(const Piece& first, const Piece& second, size_t edgeInFirst, size_t edgeInSecond) {
    Piece out;
    size_t n = first.size(), m = second.size();
    // Walk `first` from b all the way round to a, then `second` from a's successor to b's
    // predecessor.
    for (size_t k = 0; k < n; ++k)
        out.push_back(first[(edgeInFirst + 1 + k) % n]);
    // Starts at 2 because the first two vertices from edgeInSecond are b and a, already copied.
    // Joining {3, 0, 1} and {1, 2, 3} over the edge 1->3 gives {3, 0, 1, 2}.
    for (size_t k = 2; k < m; ++k)
        out.push_back(second[(edgeInSecond + k) % m]);
    return out;
}

bool ConvexIndices(const Piece& piece, const std::vector<Vector2>& pts) {
    size_t n = piece.size();
    // Each corner must turn left; the small negative tolerance lets straight corners and rounding
    // noise through.
    for (size_t i = 0; i < n; ++i)
        if (Cross(pts[piece[i]], pts[piece[(i + 1) % n]], pts[piece[(i + 2) % n]]) < -1e-6f)
            return false;
    return true;
}

}  // namespace

// Shoelace sum: positive for counter-clockwise, negative for clockwise, 0 for fewer than three
// points. Summed in double to limit rounding when large products nearly cancel.
float SignedArea(const std::vector<Vector2>& outline) {
    double sum = 0.0;
    size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = outline[i], b = outline[(i + 1) % n];
        sum += double(a.x) * b.y - double(b.x) * a.y;
    }
    return static_cast<float>(sum * 0.5);
}

std::vector<Vector2> Simplify(const std::vector<Vector2>& outline, float minDistance) {
    std::vector<Vector2> pts;
    for (Vector2 p : outline)
        if (pts.empty() || Vector2::Distance(pts.back(), p) >= minDistance) pts.push_back(p);
    // The outline is closed, so its tail is also compared with its first point.
    while (pts.size() > 1 && Vector2::Distance(pts.back(), pts.front()) < minDistance)
        pts.pop_back();
    bool changed = true;
    while (changed && pts.size() > 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() > 3; ++i) {
            Vector2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i],
                    c = pts[(i + 1) % pts.size()];
            float len = Vector2::Distance(a, c);
            // Cross divided by len is the distance of b from the line through a and c. With
            // minDistance 0.1, the point (1, 0.005) between (0, 0) and (2, 0) is 0.005 off, under
            // the 0.01 threshold, and goes. The len check avoids dividing by zero when a and c
            // coincide.
            if (len > 0.0f && std::fabs(Cross(a, b, c)) / len < minDistance * 0.1f) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
    return pts;
}

std::vector<std::array<uint32_t, 3>> Triangulate(const std::vector<Vector2>& outline) {
    std::vector<std::array<uint32_t, 3>> tris;
    size_t n = outline.size();
    if (n < 3) return tris;
    std::vector<uint32_t> ring(n);
    std::iota(ring.begin(), ring.end(), 0u);
    // Reversing the indices rather than the points makes the ring counter-clockwise while the
    // results still refer to the caller's outline.
    if (SignedArea(outline) < 0.0f) std::reverse(ring.begin(), ring.end());

    size_t guard = 0;
    size_t i = 0;
    while (ring.size() > 3) {
        size_t m = ring.size();
        // i may equal the ring size after an erase at the end, hence the modulo on each access.
        uint32_t ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
        Vector2 a = outline[ia], b = outline[ib], c = outline[ic];
        float turn = Cross(a, b, c);
        bool ear = false;
        if (std::fabs(turn) <= 1e-9f) {
            // Straight through: the point adds nothing.
            ring.erase(ring.begin() + static_cast<long>(i % m));
            guard = 0;
            continue;
        }
        if (turn > 0.0f) {
            ear = true;
            for (uint32_t k : ring) {
                if (k == ia || k == ib || k == ic) continue;
                Vector2 p = outline[k];
                // Outlines may visit the same position twice under different indices; such a twin
                // of a corner must not block the ear.
                if (p == a || p == b || p == c) continue;
                if (InTriangle(p, a, b, c)) {
                    ear = false;
                    break;
                }
            }
        }
        if (ear) {
            tris.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(i % m));
            guard = 0;
            // Removing b changes the angle at the vertex before it, so that one is tried again
            // next.
            if (i > 0) --i;
            continue;
        }
        i = (i + 1) % m;
        // guard counts failed corners in a row and restarts after each removal. Giving up also
        // discards the triangles found so far, so the caller gets an empty result rather than a
        // partial one.
        if (++guard > m) return {};  // no ear left: the outline crosses itself
    }
    if (Cross(outline[ring[0]], outline[ring[1]], outline[ring[2]]) > 0.0f)
        tris.push_back({ring[0], ring[1], ring[2]});
    return tris;
}

std::vector<std::vector<Vector2>> ConvexPieces(const std::vector<Vector2>& outline,
                                               int maxVertices) {
    std::vector<std::vector<Vector2>> out;
    auto tris = Triangulate(outline);
    std::vector<Piece> pieces;
    pieces.reserve(tris.size());
    for (auto& t : tris)
        pieces.push_back({t[0], t[1], t[2]});

    // Greedy merging across shared edges while the result stays convex and small enough.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t p = 0; p < pieces.size() && !merged; ++p) {
            for (size_t q = p + 1; q < pieces.size() && !merged; ++q) {
                const Piece &a = pieces[p], &b = pieces[q];
                // Two pieces share two vertices: with a maximum of 8, sizes 5 and 5 join to 8,
                // while 5 and 6 would make 9.
                if (static_cast<int>(a.size() + b.size()) - 2 > maxVertices) continue;
                for (size_t ea = 0; ea < a.size() && !merged; ++ea) {
                    uint32_t from = a[ea], to = a[(ea + 1) % a.size()];
                    for (size_t eb = 0; eb < b.size(); ++eb) {
                        if (b[eb] != to || b[(eb + 1) % b.size()] != from) continue;
                        Piece joined = Merge(a, b, ea, eb);
                        if (ConvexIndices(joined, outline)) {
                            pieces[p] = std::move(joined);
                            // The erase leaves b stale, so merged ends the inner loops and the
                            // search starts over. Each merge removes one piece, which bounds the
                            // outer loop.
                            pieces.erase(pieces.begin() + static_cast<long>(q));
                            merged = true;
                        }
                        break;
                    }
                }
            }
        }
    }
    for (const Piece& piece : pieces) {
        std::vector<Vector2> pts;
        for (uint32_t k : piece)
            pts.push_back(outline[k]);
        out.push_back(std::move(pts));
    }
    return out;
}

// A clockwise outline of a real shape fails here because its corners turn right; fewer than three
// points also give false.
bool IsConvex(const std::vector<Vector2>& ccwOutline) {
    Piece all(ccwOutline.size());
    std::iota(all.begin(), all.end(), 0u);
    return ccwOutline.size() >= 3 && ConvexIndices(all, ccwOutline);
}

}  // namespace engine::polygon
