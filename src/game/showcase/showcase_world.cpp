/*
 * Assembles a small side-view scene in code and hands back its camera. BuildWorld is the one
 * function visible outside; it sets the ambient light and a sun, then runs the helpers for
 * background, terrain, bike and sparks. Ground(x) ties these together: the terrain samples it for
 * its surface, and the ramp, crates, bike and sparks take their heights from it, so a change to
 * the curve moves them too. Solid props share one path: an outline becomes an ExtrudedShape, its
 * colours are set, Extrusion makes the mesh and MeshObject puts it in the scene.
 */
#include "game/showcase/showcase_world.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/extrusion.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/parallax_layer.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/silhouette.h"
#include "engine/graphics/sky_gradient.h"
#include "engine/time.h"

using namespace engine;

namespace flipline::showcase {

namespace {

// Height of the course at x, as a sum of three sine waves. The amplitudes add up to 1.85, so the
// result stays between -1.85 and 1.85. At x = 0 only the phase-shifted second wave counts, which
// gives about 0.45.
float Ground(float x) {
    return 1.2f * std::sin(x * 0.09f) + 0.5f * std::sin(x * 0.31f + 1.1f) +
           0.15f * std::sin(x * 1.3f);
}

GameObject* MeshObject(const char* name, MeshPtr mesh, Vector3 at, MaterialPtr material) {
    GameObject* g = GameObject::Create(name);
    g->transform()->setPosition(at);
    g->AddComponent<MeshFilter>()->setSharedMesh(std::move(mesh));
    g->AddComponent<MeshRenderer>()->setSharedMaterial(std::move(material));
    return g;
}

// Takes the mesh by value and moves it into a shared pointer, so a freshly built silhouette can be
// passed straight in. The tile width should equal the width the mesh was built with, which is why
// Background passes the style's own width.
void Layer(const char* name, Mesh mesh, Vector3 at, float factor, float tile) {
    GameObject* g = GameObject::Create(name);
    g->transform()->setPosition(at);
    auto* layer = g->AddComponent<ParallaxLayer>();
    layer->mesh = std::make_shared<Mesh>(std::move(mesh));
    layer->setParallaxFactor(factor);
    layer->tileWidth = tile;
}

void Background() {
    auto* sky = GameObject::Create("Sky")->AddComponent<SkyGradient>();
    sky->topColor = Color::FromHex(0x2f6fd0);
    sky->bottomColor = Color::FromHex(0xf6d7a8);
    SilhouetteStyle mountains;
    mountains.width = 150;
    mountains.height = 20;
    mountains.seed = 5;
    mountains.color = Color::FromHex(0x7f93b8);
    mountains.rimColor = Color::FromHex(0xe8eef6);
    mountains.rimHeight = 1.4f;
    SilhouetteStyle clouds;
    clouds.width = 110;
    clouds.height = 8;
    clouds.seed = 9;
    clouds.color = Color(1, 1, 1, 0.85f);
    clouds.clouds = 5;
    SilhouetteStyle hills;
    hills.width = 80;
    hills.height = 6;
    hills.seed = 2;
    hills.color = Color::FromHex(0x4f8f5c);
    hills.rimColor = Color::FromHex(0x76b66f);
    hills.rimHeight = 0.45f;
    // The factors do not simply follow depth: the clouds stand nearer than the mountains (z 100
    // against 120) but get the larger factor, 0.9 against 0.85.
    Layer("Mountains", Silhouettes::Mountains(mountains), {0, -5, 120}, 0.85f, mountains.width);
    Layer("Clouds", Silhouettes::Clouds(clouds), {0, 20, 100}, 0.9f, clouds.width);
    Layer("Hills", Silhouettes::Hills(hills), {0, -3, 40}, 0.55f, hills.width);
}

void Terrain() {
    std::vector<Vector2> surface;
    // The upper bound is inclusive: 301 samples, half a unit apart, cover x from -40 to 110.
    for (int i = 0; i <= 300; ++i) {
        float x = -40.0f + i * 0.5f;
        surface.push_back({x, Ground(x)});
    }
    ExtrudedShape ground = ExtrudedShape::Ground(surface, -12.0f, -2.5f, 2.5f);
    ground.topBand = 0.4f;
    ground.backFace = false;
    ground.frontColor = Color::FromHex(0x8a5a3b);
    ground.sideColor = Color::FromHex(0x6f4630);
    ground.topColor = Color::FromHex(0x5cb547);
    // The surface points are already world coordinates, so the object stays at the origin. Any
    // other position would part the visible ground from the heights Ground returns to the other
    // props.
    MeshObject("Ground", Extrusion::BuildShared(ground), {}, std::make_shared<Material>());

    // A right triangle that rises to 1.8 at its right end. Placed at 4.5 it covers x from 4.5 to
    // 8.5, half a unit short of the first crate's left side at 9.
    ExtrudedShape ramp = ExtrudedShape::Polygon({{0, 0}, {4, 0}, {4, 1.8f}}, -1.2f, 1.2f);
    ramp.frontColor = Color::FromHex(0xd9a441);
    ramp.sideColor = Color::FromHex(0xb07f2a);
    ramp.topColor = Color::FromHex(0xf0c060);
    MeshObject("Ramp", Extrusion::BuildShared(ramp), {4.5f, Ground(4.5f) - 0.1f, 0},
               std::make_shared<Material>());

    ExtrudedShape box = ExtrudedShape::Box(Rect(-0.5f, 0, 1, 1), -0.5f, 0.5f);
    box.frontColor = Color::FromHex(0xb5834a);
    box.sideColor = Color::FromHex(0x8c6234);
    box.topColor = Color::FromHex(0xc99a5e);
    // One mesh and one material are shared by all six crates, so a later change to either shows on
    // each of them.
    MeshPtr crate = Extrusion::BuildShared(box);
    auto wood = std::make_shared<Material>();
    for (int i = 0; i < 6; ++i) {
        // Two rows of three: i % 3 is the column, i / 3 the row. For i = 4 that is column 1, row
        // 1, so x is 9.5 + 1.05 + 0.5 = 11.05 and the base is 1.0 above the lower row. The height
        // is taken at 9.5 for every crate, which keeps the rows level where the ground slopes.
        float x = 9.5f + (i % 3) * 1.05f;
        float y = Ground(9.5f) - 0.05f + (i / 3) * 1.0f;
        MeshObject("Crate", crate, {x + (i / 3) * 0.5f, y, 0}, wood);
    }
    ExtrudedShape tnt = ExtrudedShape::Box(Rect(-0.45f, 0, 0.9f, 0.9f), -0.45f, 0.45f);
    tnt.frontColor = Color::FromHex(0xd8342a);
    tnt.sideColor = Color::FromHex(0xa0231c);
    tnt.topColor = Color::FromHex(0xee5a4a);
    MeshObject("TNT", Extrusion::BuildShared(tnt), {13.0f, Ground(13.0f) - 0.05f, 0},
               std::make_shared<Material>());
}

void Bike(float x) {
    std::vector<Vector2> wheel;
    // Twenty points, 18 degrees apart, running counter-clockwise like the other outlines here. The
    // loop stops before a full turn, so the starting point is not repeated.
    for (int i = 0; i < 20; ++i) {
        float a = 2.0f * Mathf::PI * i / 20;
        wheel.push_back({0.42f * std::cos(a), 0.42f * std::sin(a)});
    }
    ExtrudedShape tyre = ExtrudedShape::Polygon(wheel, -0.14f, 0.14f);
    tyre.frontColor = tyre.sideColor = tyre.topColor = Color::FromHex(0x1e1e22);
    MeshPtr tyreMesh = Extrusion::BuildShared(tyre);
    ExtrudedShape frame = ExtrudedShape::Polygon(
        {{-0.75f, 0.35f}, {0.55f, 0.35f}, {0.8f, 0.95f}, {0.2f, 0.8f}, {-0.6f, 0.8f}}, -0.16f,
        0.16f);
    frame.frontColor = frame.topColor = Color::FromHex(0xe23b2e);
    frame.sideColor = Color::FromHex(0xa8261c);
    ExtrudedShape rider = ExtrudedShape::Polygon(
        {{-0.25f, 0.8f}, {0.1f, 0.8f}, {0.25f, 1.5f}, {-0.05f, 1.6f}}, -0.12f, 0.12f);
    rider.frontColor = rider.topColor = Color::FromHex(0x2456c9);
    rider.sideColor = Color::FromHex(0x173a8a);
    std::vector<Vector2> helmet;
    for (int i = 0; i < 14; ++i) {
        float a = 2.0f * Mathf::PI * i / 14;
        helmet.push_back({0.2f * std::cos(a), 0.2f * std::sin(a)});
    }
    ExtrudedShape head = ExtrudedShape::Polygon(helmet, -0.15f, 0.15f);
    head.frontColor = head.topColor = Color::FromHex(0xf4f4f4);
    head.sideColor = Color::FromHex(0xc9c9c9);
    auto paint = std::make_shared<Material>();
    // The root sits one wheel radius above the ground, and the wheels have a local height of 0. A
    // new radius must be changed both in the outline above and here.
    float y = Ground(x) + 0.42f;
    GameObject* bike = GameObject::Create("Bike");
    bike->transform()->setPosition({x, y, 0});
    bike->transform()->setEulerAngles({0, 0, 8});
    // The positions are offsets from the bike: they are set before parenting, and the false
    // argument keeps them as local values, so the 8 degree tilt turns the whole group. Every tuple
    // has to deduce to the same type, or the braced list does not compile.
    for (auto [name, mesh, at] :
         {std::tuple{"RearWheel", tyreMesh, Vector3(-0.75f, 0, 0)},
          std::tuple{"FrontWheel", tyreMesh, Vector3(0.8f, 0, 0)},
          std::tuple{"Frame", Extrusion::BuildShared(frame), Vector3(0, -0.25f, 0)},
          std::tuple{"Rider", Extrusion::BuildShared(rider), Vector3(0, -0.2f, 0)},
          std::tuple{"Helmet", Extrusion::BuildShared(head), Vector3(0.12f, 1.5f, 0)}})
        MeshObject(name, mesh, at, paint)->transform()->SetParent(bike->transform(), false);
}

void Sparks(Vector3 at) {
    auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    ps->transform()->setPosition(at);
    // A reference, so the assignments below reach the component's own settings; a copy would lose
    // them.
    ParticleSettings& s = ps->settings;
    s.duration = 1.2f;
    s.rateOverTime = 40.0f;
    s.bursts = {{0.0f, 40}};
    s.startLifetime = {0.6f, 1.1f};
    s.startSpeed = {2.5f, 6.0f};
    s.startSize = {0.12f, 0.32f};
    s.spreadAngle = 120.0f;
    s.gravityModifier = 0.5f;
    s.startColor = Color::FromHex(0xffe066);
    // The alpha of 0 makes a spark fade out as it cools from yellow to orange.
    s.endColor = Color(1.0f, 0.3f, 0.05f, 0.0f);
    s.sizeOverLifetime = {1.0f, 0.3f};
}

// Drifts the camera along the course so the parallax layers show their depth.
class CameraPan : public Behaviour {
  protected:
    void Update() override {
        Vector3 p = transform()->position();
        // Computed from the clock rather than added up frame by frame, so no error builds up. x
        // swings between 6 and 12, about 25 seconds for a full cycle, while y and z keep the
        // values BuildWorld gave them.
        p.x = 9.0f + 3.0f * std::sin(Time::time() * 0.25f);
        transform()->setPosition(p);
    }
};

}  // namespace

Camera* BuildWorld() {
    RenderSettings::setAmbientLight(Color(0.5f, 0.5f, 0.56f));
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->setEulerAngles({45.0f, -35.0f, 0.0f});
    sun->AddComponent<Light>()->intensity = 0.8f;
    Background();
    Terrain();
    Bike(2.2f);
    // The TNT box starts 0.05 below the ground line and is 0.9 high, so its top is at ground +
    // 0.85 and the sparks start just above it. Its front face is at z -0.45; -0.6 puts them on the
    // camera's side.
    Sparks({13.0f, Ground(13.0f) + 0.9f, -0.6f});
    GameObject* eye = GameObject::Create("Main Camera");
    eye->setTag("MainCamera");
    eye->transform()->setPosition({9.0f, 3.5f, -14.0f});
    eye->transform()->setEulerAngles({8.0f, 0.0f, 0.0f});
    eye->AddComponent<CameraPan>();
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    // Has to reach past the mountains, which at z 120 are about 134 units from the camera at z
    // -14.
    camera->farClipPlane = 500.0f;
    return camera;
}

}  // namespace flipline::showcase
