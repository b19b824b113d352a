#include "engine/graphics/triangulation.h"

#include <cmath>

namespace engine {

namespace {

float Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Inside or on the edge of the counter-clockwise triangle abc.
// A corner turning by next to nothing (or with a zero-length side), relative to its sides.
bool Straight(Vector2 a, Vector2 b, Vector2 c) {
    float sides = (b - a).magnitude() * (c - b).magnitude();
    return sides <= 0.0f || std::fabs(Cross(a, b, c)) <= 1e-5f * sides;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

struct Ring {
    std::span<const Vector2> pts;
    std::vector<int> prev, next;
    int size;

    Vector2 at(int i) const { return pts[static_cast<size_t>(i)]; }
    void Remove(int i) {
        next[prev[i]] = next[i];
        prev[next[i]] = prev[i];
        --size;
    }
};

bool IsEar(const Ring& r, int i) {
    int p = r.prev[i], n = r.next[i];
    Vector2 a = r.at(p), b = r.at(i), c = r.at(n);
    if (Cross(a, b, c) <= 0.0f || Straight(a, b, c)) return false;  // reflex or straight
    // No other corner may sit in (or on) the ear; corners at the ear's own points do not count.
    for (int j = r.next[n]; j != p; j = r.next[j]) {
        Vector2 q = r.at(j);
        if (q == a || q == b || q == c) continue;
        if (InTriangle(q, a, b, c)) return false;
    }
    return true;
}

}  // namespace

float SignedArea(std::span<const Vector2> polygon) {
    double sum = 0.0;
    for (size_t i = 0, n = polygon.size(); i < n; ++i) {
        Vector2 a = polygon[i], b = polygon[(i + 1) % n];
        sum += double(a.x) * b.y - double(b.x) * a.y;
    }
    return static_cast<float>(sum * 0.5);
}

std::vector<int> Triangulate(std::span<const Vector2> polygon) {
    std::vector<int> out;
    const int n = static_cast<int>(polygon.size());
    if (n < 3) return out;
    Ring r{polygon, std::vector<int>(n), std::vector<int>(n), n};
    // Walk the corners counter-clockwise whatever the input's winding.
    const bool ccw = SignedArea(polygon) >= 0.0f;
    for (int i = 0; i < n; ++i) {
        int fwd = (i + 1) % n, back = (i + n - 1) % n;
        r.next[i] = ccw ? fwd : back;
        r.prev[i] = ccw ? back : fwd;
    }
    auto area = [&](int k) { return Cross(r.at(r.prev[k]), r.at(k), r.at(r.next[k])); };
    auto flat = [&](int k) { return Straight(r.at(r.prev[k]), r.at(k), r.at(r.next[k])); };
    auto emit = [&](int k) {
        // Counter-clockwise even when a crossing outline hands over a turned-round corner.
        if (area(k) >= 0.0f)
            out.insert(out.end(), {r.prev[k], k, r.next[k]});
        else
            out.insert(out.end(), {r.next[k], k, r.prev[k]});
    };

    // Corners with no area (repeats, straight runs) first: they can never be ears.
    int i = 0;
    for (int steps = 0; steps < r.size && r.size > 3;) {
        if (flat(i)) {
            int back = r.prev[i];
            r.Remove(i);
            i = back;
            steps = 0;
        } else {
            i = r.next[i];
            ++steps;
        }
    }

    out.reserve(static_cast<size_t>(n - 2) * 3);
    int sinceEar = 0;
    while (r.size > 3) {
        if (IsEar(r, i)) {
            emit(i);
            int after = r.next[i];
            r.Remove(i);
            i = after;
            sinceEar = 0;
        } else if (++sinceEar > r.size) {
            // No ear left (a crossing outline): clip one anyway so the walk always ends.
            int after = r.next[i];
            if (!flat(i)) emit(i);
            r.Remove(i);
            i = after;
            sinceEar = 0;
        } else {
            i = r.next[i];
        }
    }
    if (!flat(i)) emit(i);
    return out;
}

}  // namespace engine
