/*
 * Builds a fixed outdoor scene for the graphics benchmarks: a sky with parallax layers, extruded
 * ground, crates, a simple bike, sparks, a light and a camera. BuildScene calls one helper per
 * part and scales ground, crates and particles by the given counts. The helpers share
 * GroundHeight, so whatever stands on the ground follows the same curve, and the constants and
 * seeds are fixed, so the same counts ask for the same geometry.
 */
#include "bench_scene.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/graphics/extrusion.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/parallax_layer.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/silhouette.h"
#include "engine/graphics/sky_gradient.h"

using namespace engine;

namespace bench_graphics {

namespace {

// A sum of three waves, within 2.55 of zero. Changing it moves the ground, crates, bike and sparks
// together.
float GroundHeight(float x) {
    return 1.6f * std::sin(x * 0.11f) + 0.7f * std::sin(x * 0.37f + 1.3f) +
           0.25f * std::sin(x * 1.7f);
}

// Mesh and material are shared pointers, so many objects can use one copy, as the crates do.
GameObject* MeshObject(const char* name, MeshPtr mesh, Vector3 at, MaterialPtr material) {
    GameObject* g = GameObject::Create(name);
    g->transform()->setPosition(at);
    g->AddComponent<MeshFilter>()->setSharedMesh(std::move(mesh));
    g->AddComponent<MeshRenderer>()->setSharedMaterial(std::move(material));
    return g;
}

void AddBackground() {
    GameObject* sky = GameObject::Create("Sky");
    auto* gradient = sky->AddComponent<SkyGradient>();
    gradient->topColor = Color::FromHex(0x3d7fd6);
    gradient->bottomColor = Color::FromHex(0xcfe6f5);

    // Holds each mesh by value until the loop below moves it into a shared pointer.
    struct Layer {
        const char* name;
        Mesh mesh;
        float z, factor, tile, y;
    };
    SilhouetteStyle mountains;
    mountains.width = 160;
    mountains.height = 22;
    mountains.seed = 7;
    mountains.color = Color::FromHex(0x8fa7c4);
    mountains.rimColor = Color::FromHex(0xdfe8f2);
    mountains.rimHeight = 1.2f;
    SilhouetteStyle hills;
    hills.width = 90;
    hills.height = 7;
    hills.seed = 3;
    hills.color = Color::FromHex(0x5f9a6a);
    hills.rimColor = Color::FromHex(0x7db87f);
    hills.rimHeight = 0.5f;
    SilhouetteStyle clouds;
    clouds.width = 120;
    clouds.height = 10;
    clouds.seed = 11;
    clouds.clouds = 5;
    clouds.color = Color(1, 1, 1, 0.9f);
    // Each tile width is the silhouette's own width, so repeats of a layer are spaced by exactly
    // one mesh width.
    Layer layers[] = {
        {"Mountains", Silhouettes::Mountains(mountains), 120.0f, 0.85f, mountains.width, -6.0f},
        {"Clouds", Silhouettes::Clouds(clouds), 100.0f, 0.9f, clouds.width, 22.0f},
        {"Hills", Silhouettes::Hills(hills), 45.0f, 0.55f, hills.width, -3.0f},
    };
    // By reference, because the mesh is moved out of the entry rather than copied.
    for (Layer& l : layers) {
        GameObject* g = GameObject::Create(l.name);
        g->transform()->setPosition({0, l.y, l.z});
        auto* layer = g->AddComponent<ParallaxLayer>();
        layer->mesh = std::make_shared<Mesh>(std::move(l.mesh));
        layer->setParallaxFactor(l.factor);
        layer->tileWidth = l.tile;
    }
}

void AddGround(int segments) {
    std::vector<Vector2> surface;
    // The inclusive bound gives segments + 1 points, 0.6 apart from x = -40: with 100 segments the
    // surface ends at x = 20.
    for (int i = 0; i <= segments; ++i) {
        float x = -40.0f + i * 0.6f;
        surface.push_back({x, GroundHeight(x)});
    }
    ExtrudedShape ground = ExtrudedShape::Ground(surface, -14.0f, -2.0f, 2.0f);
    ground.topBand = 0.35f;
    ground.backFace = false;
    MeshObject("Ground", Extrusion::BuildShared(ground), {}, std::make_shared<Material>());
}

void AddCrates(int count) {
    // The box's base is at y = 0, so a crate's position is the point where it stands.
    ExtrudedShape box = ExtrudedShape::Box(Rect(-0.5f, 0.0f, 1.0f, 1.0f), -0.5f, 0.5f);
    box.frontColor = Color::FromHex(0xb5834a);
    box.sideColor = Color::FromHex(0x8c6234);
    box.topColor = Color::FromHex(0xc99a5e);
    MeshPtr crate = Extrusion::BuildShared(box);
    auto wood = std::make_shared<Material>();
    for (int i = 0; i < count; ++i) {
        float x = -12.0f + i * 1.3f;
        // Cycles through three depth rows: -0.8, 0 and 0.8 for crates 0, 1 and 2.
        float z = (i % 3 - 1) * 0.8f;
        // Sunk by 0.05 to hide small gaps where the ground slopes under the flat base.
        MeshObject("Crate", crate, {x, GroundHeight(x) - 0.05f, z}, wood);
    }
}

void AddBike() {
    std::vector<Vector2> wheel;
    // Sixteen corners on a circle of radius 0.45, in counterclockwise order; the angle stops one
    // step short of a full turn, so the first corner is not repeated.
    for (int i = 0; i < 16; ++i) {
        float a = 2.0f * Mathf::PI * i / 16;
        wheel.push_back({0.45f * std::cos(a), 0.45f * std::sin(a)});
    }
    ExtrudedShape tyre = ExtrudedShape::Polygon(wheel, -0.12f, 0.12f);
    tyre.frontColor = tyre.sideColor = tyre.topColor = Color::FromHex(0x222222);
    MeshPtr tyreMesh = Extrusion::BuildShared(tyre);
    ExtrudedShape frame = ExtrudedShape::Polygon(
        {{-0.7f, 0.4f}, {0.7f, 0.4f}, {0.4f, 0.9f}, {-0.5f, 0.8f}}, -0.15f, 0.15f);
    frame.frontColor = frame.sideColor = frame.topColor = Color::FromHex(0xd83a2e);
    auto paint = std::make_shared<Material>();
    // Raised by the wheel radius, so a wheel centre at this height touches the ground level taken
    // at x = 2. Both wheels use that one height.
    float x = 2.0f, y = GroundHeight(x) + 0.45f;
    MeshObject("RearWheel", tyreMesh, {x - 0.75f, y, 0}, paint);
    MeshObject("FrontWheel", tyreMesh, {x + 0.75f, y, 0}, paint);
    MeshObject("Frame", Extrusion::BuildShared(frame), {x, y - 0.2f, 0}, paint);
}

void AddSparks(int count) {
    GameObject* g = GameObject::Create("Sparks");
    g->transform()->setPosition({4.0f, GroundHeight(4.0f) + 0.5f, -0.5f});
    auto* ps = g->AddComponent<ParticleSystem>();
    ParticleSettings& s = ps->settings;
    s.duration = 1.0f;
    // No steady emission: the whole count leaves in one burst at time 0. With lifetimes of 0.9 to
    // 1.0 in a duration of 1.0, nearly the full count is in flight at once.
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, count}};
    s.startLifetime = {0.9f, 1.0f};
    s.startSpeed = {2.0f, 6.0f};
    s.startSize = {0.12f, 0.3f};
    s.spreadAngle = 140.0f;
    s.gravityModifier = 0.6f;
    s.startColor = Color::FromHex(0xffd25a);
    s.endColor = Color(1.0f, 0.35f, 0.1f, 0.0f);
    s.sizeOverLifetime = {1.0f, 0.4f};
}

}  // namespace

Camera* BuildScene(const SceneCounts& counts) {
    RenderSettings::setAmbientLight(Color(0.45f, 0.47f, 0.52f));
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->setEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<Light>()->intensity = 0.75f;

    AddBackground();
    AddGround(counts.groundSegments);
    AddCrates(counts.crates);
    AddBike();
    AddSparks(counts.particles);

    GameObject* eye = GameObject::Create("Main Camera");
    eye->setTag("MainCamera");
    // In front of the scene on the negative z side, looking along positive z and tilted down 10
    // degrees.
    eye->transform()->setPosition({3.0f, 4.0f, -15.0f});
    eye->transform()->setEulerAngles({10.0f, 0.0f, 0.0f});
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    // The mountains sit at z = 120, about 135 from the camera, well inside this limit.
    camera->farClipPlane = 500.0f;
    return camera;
}

}  // namespace bench_graphics
