#include "terrain/terrain_face.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "terrain/detail/mesh_writer.h"

namespace terrain {

using detail::MeshWriter;
using engine::Vector2;

namespace {

// Columns of the face are about this wide.
constexpr float kColumn = 0.5f;
// The lit edge's height.
constexpr float kEdge = 0.07f;
// Details sit a hair nearer than the face, so they draw over it.
constexpr float kNearer = 0.004f;

// A point of the surface with how far along it lies.
struct Column {
    Vector2 at;
    float along;
};

// The surface resampled at about kColumn along its length, keeping every sampled corner.
std::vector<Column> Columns(const std::vector<Vector2>& surface) {
    std::vector<Column> out;
    float along = 0.0f;
    out.push_back({surface.front(), 0.0f});
    for (size_t i = 0; i + 1 < surface.size(); ++i) {
        Vector2 a = surface[i], b = surface[i + 1];
        float length = (b - a).magnitude();
        int steps = std::max(1, static_cast<int>(std::ceil(length / kColumn)));
        for (int k = 1; k <= steps; ++k) {
            float t = float(k) / float(steps);
            out.push_back({a + (b - a) * t, along + length * t});
        }
        along += length;
    }
    return out;
}

// A small hash of a column's index: the same ground always gets the same details.
float Noise(uint32_t n, uint32_t salt) {
    uint32_t h = n * 2654435761u ^ (salt * 2246822519u + 374761393u);
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return float(h & 0xFFFFu) / 65535.0f;
}

// The surface layer's thickness along the ground: a gentle wave, shallow for rock.
float LayerThickness(const MeshSettings& s, float along) {
    float wave = s.surface == Surface::Rock ? 0.08f : 0.14f;
    return s.lipHeight *
           (1.0f + wave * std::sin(along * 0.9f) + 0.5f * wave * std::sin(along * 2.3f + 1.0f));
}

float Clamp(float y, float base) {
    return std::max(y, base);
}

// What hangs below the surface layer between two columns (a and b are on its lower edge).
void Hanging(MeshWriter& w, const MeshSettings& s, Vector2 a, Vector2 b, uint32_t column,
             float base, float z) {
    Vector2 d = b - a;
    auto down = [&](Vector2 p, float by) { return Vector2{p.x, Clamp(p.y - by, base)}; };
    switch (s.surface) {
        case Surface::Grass:
            // Two tufts a column.
            for (int k = 0; k < 2; ++k) {
                Vector2 l = a + d * (0.5f * float(k)), r = a + d * (0.5f * float(k + 1));
                float h = s.lipHeight * (0.25f + 0.3f * Noise(column * 2u + uint32_t(k), 1));
                w.FrontTriangle(l, down((l + r) * 0.5f, h), r, z, Shade::Hanging);
            }
            break;
        case Surface::Snow: {
            // A rounded drift now and then.
            if (Noise(column, 2) < 0.55f) break;
            float h = s.lipHeight * (0.25f + 0.35f * Noise(column, 3));
            Vector2 m = (a + b) * 0.5f;
            w.FrontQuad(a, down(a + d * 0.2f, h * 0.6f), down(m, h), m, z, Shade::Hanging);
            w.FrontQuad(m, down(m, h), down(b - d * 0.2f, h * 0.6f), b, z, Shade::Hanging);
            break;
        }
        case Surface::Rock: {
            // Angular shards.
            if (Noise(column, 4) < 0.5f) break;
            float h = s.lipHeight * (0.3f + 0.5f * Noise(column, 5));
            w.FrontTriangle(a, down(a + d * (0.3f + 0.4f * Noise(column, 6)), h), b, z,
                            Shade::Hanging);
            break;
        }
        case Surface::Lava: {
            // The glow under the crust, and a crack up into it now and then.
            float h = s.lipHeight * 0.35f;
            w.FrontQuad(a, down(a, h), down(b, h), b, z, Shade::Glow);
            if (Noise(column, 7) > 0.7f) {
                Vector2 m = a + d * (0.3f + 0.4f * Noise(column, 8));
                w.FrontTriangle(m - d * 0.08f, m + d * 0.08f,
                                Vector2{m.x + d.x * 0.1f, m.y + s.lipHeight * 0.5f}, z - kNearer,
                                Shade::Glow);
            }
            break;
        }
        case Surface::Sand:
            // Smooth sand: its wave is enough.
            break;
    }
}

// A flattened stone in the upper strata now and then.
void Stone(MeshWriter& w, Vector2 surface, float along, uint32_t column, float base,
           float topThickness, float z) {
    if (Noise(column, 9) < 0.8f) return;
    float depth = topThickness + 0.15f +
                  (StratumDepth(1, along, topThickness) - topThickness) * Noise(column, 10);
    Vector2 c{surface.x + kColumn * (Noise(column, 11) - 0.5f), surface.y - depth};
    float r = 0.07f + 0.13f * Noise(column, 12);
    if (c.y - r < base) return;
    Shade shade = Noise(column, 13) < 0.6f ? Shade::StoneDark : Shade::StoneLight;
    const int corners = 6;
    Vector2 prev;
    for (int k = 0; k <= corners; ++k) {
        float a = 6.2831853f * float(k % corners) / corners + Noise(column, 14);
        float rr = r * (0.8f + 0.3f * Noise(column * 7u + uint32_t(k % corners), 15));
        Vector2 p{c.x + rr * std::cos(a), c.y + rr * 0.6f * std::sin(a)};
        if (k > 0) w.FrontTriangle(c, prev, p, z, shade);
        prev = p;
    }
}

}  // namespace

float StratumDepth(int stratum, float along, float topThickness) {
    float d = topThickness;
    const float thickness[3] = {0.55f, 0.8f, 1.1f};
    for (int k = 0; k < std::min(stratum, 3); ++k)
        d +=
            thickness[k] * (1.0f + 0.35f * std::sin(along * (0.21f - 0.05f * float(k)) + float(k)));
    return d;
}

void BuildFrontFace(const std::vector<Vector2>& surface, float base, const MeshSettings& s,
                    TerrainMesh& mesh) {
    if (surface.size() < 2) return;
    MeshWriter w(mesh);
    std::vector<Column> columns = Columns(surface);
    const float z = s.zFront;
    const Shade strata[] = {Shade::Stratum1, Shade::Stratum2, Shade::Stratum3};
    for (size_t i = 0; i + 1 < columns.size(); ++i) {
        const Column &l = columns[i], &r = columns[i + 1];
        // The boundaries from the surface down, at both sides of the column.
        auto at = [&](const Column& c, float depth) {
            return Vector2{c.at.x, Clamp(c.at.y - depth, base)};
        };
        float tl = LayerThickness(s, l.along), tr = LayerThickness(s, r.along);
        float edge = std::min(kEdge, s.lipHeight * 0.4f);
        w.FrontQuad(at(l, edge), at(r, edge), r.at, l.at, z, Shade::Edge);
        w.FrontQuad(at(l, tl), at(r, tr), at(r, edge), at(l, edge), z, Shade::Layer);
        float upperL = tl, upperR = tr;
        for (int k = 0; k < 3; ++k) {
            float dl = StratumDepth(k + 1, l.along, tl), dr = StratumDepth(k + 1, r.along, tr);
            w.FrontQuad(at(l, dl), at(r, dr), at(r, upperR), at(l, upperL), z, strata[k]);
            upperL = dl;
            upperR = dr;
        }
        if (at(l, upperL).y > base || at(r, upperR).y > base)
            w.FrontQuad({l.at.x, base}, {r.at.x, base}, at(r, upperR), at(l, upperL), z,
                        Shade::Deep);
        uint32_t index = static_cast<uint32_t>(i);
        Hanging(w, s, at(l, tl), at(r, tr), index, base, z - kNearer);
        Stone(w, l.at, l.along, index, base, tl, z - kNearer);
    }
}

}  // namespace terrain
