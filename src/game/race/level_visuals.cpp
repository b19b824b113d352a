/*
 * Builds the level's visible scenery: meshes for props, flags and finish arches, and the objects
 * of the backdrop. Almost every mesh is made by extruding flat outlines in z through Swept and
 * appending the parts into one, with smaller z nearer the viewer. PropMesh either hands a style to
 * a builder of its own or extrudes what PropOutline returns, and PutMesh then hangs a finished
 * mesh on an object. BuildBackdrop works apart from these, creating child objects under a holder.
 * Variation comes only from the style's seed, so equal styles give equal shapes.
 */
#include "game/race/level_visuals.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/game_object.h"
#include "engine/graphics/extrusion.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/parallax_layer.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/silhouette.h"
#include "engine/graphics/sky_gradient.h"
#include "engine/math/quaternion.h"
#include "engine/transform.h"

namespace flipline {

using engine::Color;
using engine::ExtrudedShape;
using engine::Mesh;
using engine::Vector2;

namespace {

constexpr float kTau = 6.28318530718f;

// A small deterministic hash stream for the shapes of trees and rocks.
struct ShapeNoise {
    uint32_t state;
    // Steps the state, which wraps at 32 bits, and maps bits 8 to 23 to 0..1 with both ends
    // possible. Each call moves the stream on, so adding, removing or reordering calls in a
    // builder reshapes every prop that uses it.
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>((state >> 8) & 0xFFFFu) / 65535.0f;
    }
};

Mesh Swept(std::vector<Vector2> outline, float z0, float z1, Color front, Color side, Color top) {
    ExtrudedShape s = ExtrudedShape::Polygon(std::move(outline), z0, z1);
    s.frontColor = front;
    s.sideColor = side;
    s.topColor = top;
    return engine::Extrusion::Build(s);
}

// Walks once round the circle from angle 0, giving each point its own radius within half of
// `roughness` either way: 0.45 gives 0.775 to 1.225 times `radius`. Points below `flatBottom` are
// lifted onto it rather than dropped, so the count stays `points` and the shape sits flat.
std::vector<Vector2> Blob(Vector2 centre, float radius, int points, float roughness,
                          ShapeNoise& noise, float flatBottom) {
    std::vector<Vector2> out;
    for (int i = 0; i < points; ++i) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(points);
        float r = radius * (1.0f - roughness * 0.5f + roughness * noise.Next());
        Vector2 p{centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
        if (p.y < flatBottom) p.y = flatBottom;
        out.push_back(p);
    }
    return out;
}

Mesh TreeMesh(const PropStyle& s) {
    ShapeNoise noise{s.seed * 2654435761u + 7u};
    float h = s.size.y;
    // This is half the trunk's width at the foot. The 0.12 minimum takes over for trees lower than
    // about 1.7.
    float trunkW = std::max(0.12f, h * 0.07f);
    Mesh m = Swept(
        {{-trunkW, 0.0f}, {trunkW, 0.0f}, {trunkW * 0.7f, h * 0.55f}, {-trunkW * 0.7f, h * 0.55f}},
        s.z0 * 0.4f, s.z1 * 0.4f, s.side, s.side * 0.8f, s.side);
    // Three stacked crowns, each a little smaller and darker towards the top.
    for (int i = 0; i < 3; ++i) {
        float w = s.size.x * (0.5f - 0.11f * static_cast<float>(i)) * (0.9f + 0.2f * noise.Next());
        // Bases lie at 0.28, 0.50 and 0.72 of h and each tip is 0.42 h higher, so neighbouring
        // crowns overlap and the last tip reaches 1.14 h, above `size.y`.
        float base = h * (0.28f + 0.22f * static_cast<float>(i));
        float tip = base + h * 0.42f;
        // The crowns blend from the front colour towards the top colour by 0, 25 and 50 percent.
        Color c = Color::Lerp(s.front, s.top, 0.25f * static_cast<float>(i));
        m.Append(Swept({{-w, base}, {w, base}, {0.0f, tip}}, s.z0, s.z1, c, c * 0.8f, s.top));
    }
    return m;
}

// Darker or lighter, as opaque as before.
Color Dim(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// A column with a flat foot and a round top, `width` wide, standing at `foot` up to `top`.
std::vector<Vector2> RoundTopped(Vector2 foot, float width, float top) {
    float r = width * 0.5f;
    std::vector<Vector2> out{{foot.x - r, foot.y}, {foot.x + r, foot.y}};
    const int steps = 8;
    // Nine points from the right edge over the peak to the left edge, continuing the order of the
    // two foot points. With width 1 and top 3 they run from (0.5, 2.5) through (0, 3) to (-0.5,
    // 2.5). `top` must be at least half the width above the foot, or the arc starts below it.
    for (int i = 0; i <= steps; ++i) {
        float a = kTau * 0.5f * static_cast<float>(i) / steps;
        out.push_back({foot.x + r * std::cos(a), top - r + r * std::sin(a)});
    }
    return out;
}

// A saguaro: a ribbed trunk with one or two arms that turn upwards.
Mesh CactusMesh(const PropStyle& s) {
    ShapeNoise noise{s.seed * 2654435761u + 11u};
    float w = s.size.x, h = s.size.y;
    Color rib = Dim(s.front, 0.8f);
    Mesh m = Swept(RoundTopped({0.0f, 0.0f}, w, h), s.z0, s.z1, s.front, s.side, s.top);
    int arms = noise.Next() < 0.5f ? 1 : 2;
    float side = noise.Next() < 0.5f ? -1.0f : 1.0f;
    // The side flips after each arm, so two arms always stand on opposite sides. Elbows lie at
    // 0.35 to 0.5 h and tips 0.25 to 0.4 h above them, which keeps an arm at or below 0.9 h, under
    // the trunk's top.
    for (int i = 0; i < arms; ++i, side = -side) {
        float aw = w * 0.62f;
        float elbow = h * (0.35f + 0.15f * noise.Next());
        float reach = w * (0.75f + 0.25f * noise.Next());
        float x = side * reach;
        float za = s.z0 * 0.7f, zb = s.z1 * 0.7f;
        // Out from the trunk, then up.
        m.Append(Swept({{0.0f, elbow}, {x, elbow}, {x, elbow + aw}, {0.0f, elbow + aw}}, za, zb,
                       s.front, s.side, s.top));
        m.Append(Swept(RoundTopped({x, elbow}, aw, elbow + h * (0.25f + 0.15f * noise.Next())), za,
                       zb, s.front, s.side, s.top));
    }
    // Ribs down the trunk's face.
    for (float f : {-0.28f, 0.0f, 0.28f})
        m.Append(Swept({{w * f - 0.02f, 0.05f},
                        {w * f + 0.02f, 0.05f},
                        {w * f + 0.02f, h - w * 0.45f},
                        {w * f - 0.02f, h - w * 0.45f}},
                       s.z0 - 0.02f, s.z0 - 0.005f, rib, rib, rib));
    return m;
}

// A wooden fence: posts about 1.6 m apart and two rails, `size.x` long from x = 0.
Mesh FenceMesh(const PropStyle& s) {
    float length = s.size.x, h = s.size.y;
    // A length of 8 gives 6 posts 1.6 apart; a length of 5 gives 4 posts about 1.67 apart, since
    // posts are spread evenly to both ends. The minimum of two also keeps the division by `posts -
    // 1` below from being by zero.
    int posts = std::max(2, static_cast<int>(std::round(length / 1.6f)) + 1);
    float zm = (s.z0 + s.z1) * 0.5f;
    Mesh m;
    for (int i = 0; i < posts; ++i) {
        float x = length * static_cast<float>(i) / static_cast<float>(posts - 1);
        m.Append(Swept(
            {{x - 0.07f, 0.0f}, {x + 0.07f, 0.0f}, {x + 0.07f, h}, {x, h + 0.06f}, {x - 0.07f, h}},
            zm - 0.07f, zm + 0.07f, s.front, s.side, s.top));
    }
    // The rails lie against the posts' front faces and run 0.05 past the end posts' centres, which
    // is less than a post's half width of 0.07.
    for (float y : {h * 0.42f, h * 0.8f})
        m.Append(Swept({{-0.05f, y - 0.06f},
                        {length + 0.05f, y - 0.06f},
                        {length + 0.05f, y + 0.06f},
                        {-0.05f, y + 0.06f}},
                       zm - 0.12f, zm - 0.07f, Dim(s.front, 0.92f), s.side, s.top));
    return m;
}

// A rock or bush with a lit upper face and a shaded foot on its front, so it reads as round.
Mesh LumpMesh(const PropStyle& s, std::vector<Vector2> outline) {
    Mesh m = Swept(outline, s.z0, s.z1, s.front, s.side, s.top);
    Vector2 centre;
    for (Vector2 p : outline)
        centre = centre + p;
    centre = centre * (1.0f / static_cast<float>(outline.size()));
    float r = s.shape == "rock" ? 0.68f : 0.6f;
    std::vector<Vector2> lit;
    // Keeps the upper points, shrinks them towards the centre and shifts them up and to the left,
    // which leaves a rim of the front colour around the lit patch.
    for (Vector2 p : outline)
        if (p.y > centre.y - 0.05f)
            lit.push_back(centre + (p - centre) * r + Vector2{-0.05f, 0.08f} * s.size.y);
    if (lit.size() >= 3) {
        // A point just below the centre closes the patch's lower edge. It goes first because the
        // kept points run from right to left over the top.
        lit.insert(lit.begin(), centre + Vector2{0.0f, -0.05f} * s.size.y);
        m.Append(Swept(lit, s.z0 - 0.015f, s.z0 - 0.005f, s.top, s.top, s.top));
    }
    return m;
}

}  // namespace

// The flat front of a prop, in its own coordinates with the ground at y = 0. A cactus gives its
// trunk without arms and a fence its full rectangle. A tree, like an unknown shape name, gives an
// empty outline.
std::vector<Vector2> PropOutline(const PropStyle& s) {
    float w = s.size.x, h = s.size.y;
    if (s.shape == "box")
        return {{-w * 0.5f, 0.0f}, {w * 0.5f, 0.0f}, {w * 0.5f, h}, {-w * 0.5f, h}};
    if (s.shape == "post")
        return {{-w * 0.5f, 0.0f}, {w * 0.5f, 0.0f}, {w * 0.35f, h}, {-w * 0.35f, h}};
    if (s.shape == "ramp") {
        // A wedge from x = 0 up to its height at x = w, with a short flat top for a clean
        // take-off, and the back dropping straight down.
        std::vector<Vector2> pts;
        const int steps = 10;
        for (int i = 0; i <= steps; ++i) {
            float t = static_cast<float>(i) / steps;
            // A gentle curve: flat at the foot, steepest at the lip.
            pts.push_back({w * t, h * t * t * (0.4f + 0.6f * t) / 1.0f});
        }
        pts.push_back({w, 0.0f});
        std::vector<Vector2> out;
        out.push_back({0.0f, 0.0f});
        // Takes the curve points 1 to 10, ending on the lip at (w, h). The foot and the lower back
        // corner are added outside the loop, so neither appears twice.
        for (size_t i = 1; i + 1 < pts.size(); ++i)
            out.push_back(pts[i]);
        out.push_back({w, 0.0f});
        // Mirrors about x = 0, not about the ramp's middle: a ramp of width 4 then has its lip at
        // x = -4.
        if (s.flip)
            for (Vector2& p : out)
                p.x = -p.x;
        return out;
    }
    if (s.shape == "polygon") return s.points;
    if (s.shape == "cactus") return RoundTopped({0.0f, 0.0f}, w, h);
    if (s.shape == "fence") return {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
    if (s.shape == "rock" || s.shape == "bush") {
        ShapeNoise noise{s.seed * 2246822519u + 3u};
        // The larger side sets the radius for both directions, so the proportions of `size` are
        // not kept: a rock of 2 by 1 has radius 1 and can stand about 1.75 high.
        float r = std::max(w, h) * 0.5f;
        return Blob({0.0f, r * 0.55f}, r, s.shape == "rock" ? 9 : 14,
                    s.shape == "rock" ? 0.45f : 0.3f, noise, 0.0f);
    }
    return {};
}

Mesh PropMesh(const PropStyle& s) {
    // These three have builders of their own and must be caught before the outline is asked for; a
    // tree would otherwise end as an empty mesh.
    if (s.shape == "tree") return TreeMesh(s);
    if (s.shape == "cactus") return CactusMesh(s);
    if (s.shape == "fence") return FenceMesh(s);
    std::vector<Vector2> outline = PropOutline(s);
    // Too few points to enclose an area, from an unknown shape or a short polygon, gives an empty
    // mesh rather than an error.
    if (outline.size() < 3) return {};
    if (s.shape == "rock" || s.shape == "bush") return LumpMesh(s, std::move(outline));
    return Swept(std::move(outline), s.z0, s.z1, s.front, s.side, s.top);
}

Mesh FlagMesh(const FlagStyle& f) {
    float z0 = f.z - 0.06f, z1 = f.z + 0.06f;
    Mesh m = Swept({{-0.05f, 0.0f}, {0.05f, 0.0f}, {0.05f, f.height}, {-0.05f, f.height}}, z0, z1,
                   f.pole, f.pole * 0.8f, f.pole);
    // The pennant starts at the pole's right edge. With height 3 its corners are at 2.95 and 2.33
    // and its tip at 2.65.
    float top = f.height - 0.05f;
    m.Append(Swept({{0.05f, top}, {0.95f, top - 0.3f}, {0.05f, top - 0.62f}}, f.z - 0.02f,
                   f.z + 0.02f, f.cloth, f.cloth * 0.8f, f.cloth));
    // A small foot so the pole stands on something.
    m.Append(Swept({{-0.22f, 0.0f}, {0.22f, 0.0f}, {0.12f, 0.12f}, {-0.12f, 0.12f}}, f.z - 0.2f,
                   f.z + 0.2f, f.pole * 0.6f, f.pole * 0.5f, f.pole * 0.7f));
    return m;
}

Mesh FinishArchMesh(const ArchStyle& a) {
    float half = a.width * 0.5f;
    float z0 = a.z - 0.15f, z1 = a.z + 0.15f;
    Mesh m;
    for (float x : {-half, half})
        m.Append(Swept(
            {{x - 0.12f, 0.0f}, {x + 0.12f, 0.0f}, {x + 0.12f, a.height}, {x - 0.12f, a.height}},
            z0, z1, a.posts, a.posts * 0.8f, a.posts));
    // The banner: a chequer of two rows across the top.
    const int columns = 10;
    // The banner spans the posts' outer edges, hence the extra 0.24: width 4 gives cells 0.424
    // wide. Its two rows of 0.35 fill the 0.7 from `bottom` up to the arch's height.
    float cell = (a.width + 0.24f) / columns;
    float bottom = a.height - 0.7f;
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < columns; ++c) {
            float x0 = -half - 0.12f + cell * static_cast<float>(c);
            float y0 = bottom + 0.35f * static_cast<float>(row);
            Color col = (row + c) % 2 == 0 ? a.light : a.dark;
            // The banner's front lies 0.05 ahead of the posts' front, so the posts do not show
            // through the chequer.
            m.Append(Swept({{x0, y0}, {x0 + cell, y0}, {x0 + cell, y0 + 0.35f}, {x0, y0 + 0.35f}},
                           a.z - 0.2f, a.z - 0.1f, col, col * 0.8f, col));
        }
    return m;
}

// Takes the mesh over and gives each object a mesh and a material of its own, so changing one
// prop's material leaves the others alone.
void PutMesh(engine::GameObject& g, Mesh mesh) {
    g.AddComponent<engine::MeshFilter>()->setSharedMesh(std::make_shared<Mesh>(std::move(mesh)));
    auto* renderer = g.AddComponent<engine::MeshRenderer>();
    renderer->setSharedMaterial(std::make_shared<engine::Material>());
    // Props are closed extrusions seen from the front: their far faces never show.
    renderer->cullBackFaces = true;
}

void BuildBackdrop(engine::GameObject& holder, const BackdropStyle& style) {
    // Ambient light is a global render setting, not part of the holder, so the latest backdrop
    // built decides it.
    engine::RenderSettings::setAmbientLight(style.ambient);
    auto* sky =
        engine::GameObject::Create("Sky", holder.transform())->AddComponent<engine::SkyGradient>();
    sky->topColor = style.skyTop;
    sky->bottomColor = style.skyBottom;
    engine::GameObject* sun = engine::GameObject::Create("Sun", holder.transform());
    sun->transform()->setEulerAngles(style.sunAngles);
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = style.sunIntensity;
    light->color = style.sunColor;
    // Lower qualities leave out the farthest layers first: a layer's detail is how many
    // layers are nearer than it (a smaller parallax share).
    auto nearer = [&style](const BackdropLayer& layer) {
        return int(std::count_if(
            style.layers.begin(), style.layers.end(),
            [&layer](const BackdropLayer& o) { return o.parallax < layer.parallax; }));
    };
    int n = 0;
    for (const BackdropLayer& l : style.layers) {
        engine::SilhouetteStyle s;
        s.width = l.width;
        s.height = l.height;
        s.seed = l.seed;
        s.color = l.color;
        s.rimColor = l.rim;
        s.rimHeight = l.rimHeight;
        s.clouds = l.clouds;
        // Any kind other than mountains or clouds becomes hills.
        Mesh mesh = l.kind == "mountains" ? engine::Silhouettes::Mountains(s)
                    : l.kind == "clouds"  ? engine::Silhouettes::Clouds(s)
                                          : engine::Silhouettes::Hills(s);
        engine::GameObject* g = engine::GameObject::Create(
            "Layer" + std::to_string(n++) + "_" + l.kind, holder.transform());
        g->transform()->setPosition(l.position);
        auto* layer = g->AddComponent<engine::ParallaxLayer>();
        layer->mesh = std::make_shared<Mesh>(std::move(mesh));
        layer->setParallaxFactor(l.parallax);
        // Must stay the width the silhouette was built with, so that repeated tiles meet.
        layer->tileWidth = l.width;
        layer->detail = nearer(l);
    }
}

}  // namespace flipline
