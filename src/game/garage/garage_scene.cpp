/*
 * Builds the garage showroom entirely in code: light, backdrop, three coloured boxes, a bike with
 * its rider, the garage controller and the camera. BuildGarageScene runs once and creates it all;
 * afterwards ShowroomDrift moves the camera every frame, with the bike standing still at the
 * origin.
 */
#include "game/garage/garage_scene.h"

#include "bike/bike_physics.h"
#include "bike/bike_tuning.h"
#include "bike/rider_look.h"
#include "engine/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/extrusion.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/sky_gradient.h"
#include "engine/time.h"

#include <cmath>
#include "game/garage/gara_controller.h"

using namespace engine;

namespace flipline {

namespace {

// Makes a box whose front face is r, reaching from z0 to z1 in depth. The sides take a darker
// shade of the front colour, so only front and top need choosing.
GameObject* Slab(const char* name, Rect r, float z0, float z1, Color front, Color top) {
    ExtrudedShape shape = ExtrudedShape::Box(r, z0, z1);
    shape.frontColor = front;
    shape.sideColor = front * 0.8f;
    // Keeps the sides opaque, whatever the scaling above did to alpha.
    shape.sideColor.a = 1;
    shape.topColor = top;
    GameObject* g = GameObject::Create(name);
    g->AddComponent<MeshFilter>()->setSharedMesh(Extrusion::BuildShared(shape));
    g->AddComponent<MeshRenderer>()->setSharedMaterial(std::make_shared<Material>());
    return g;
}

// Swings the showroom camera gently round the bike.
class ShowroomDrift : public Behaviour {
  protected:
    void Update() override {
        // At 0.2 radians per second one full swing takes about 31 seconds (2 pi / 0.2).
        float t = Time::time() * 0.2f;
        transform()->setPosition({0.6f * std::sin(t), 1.6f, -6.5f});
        // The turn runs against the sideways shift: at x = 0.6 the yaw is -4 degrees, which keeps
        // the bike near the middle of the view.
        transform()->setEulerAngles({8.0f, -4.0f * std::sin(t), 0.0f});
    }
};

}  // namespace

void BuildGarageScene(Scene) {
    RenderSettings::setAmbientLight(Color(0.42f, 0.44f, 0.5f));
    GameObject* key = GameObject::Create("KeyLight");
    key->transform()->setEulerAngles({40.0f, -25.0f, 0.0f});
    key->AddComponent<Light>()->intensity = 0.85f;

    auto* sky = GameObject::Create("Backdrop")->AddComponent<SkyGradient>();
    sky->topColor = Color::FromHex(0x141b2b);
    sky->bottomColor = Color::FromHex(0x3a4a68);
    // Floor and wall run well past the view so their edges never show as the camera drifts.
    Slab("Floor", Rect(-40, -1.5f, 80, 1.5f), -30, 6, Color::FromHex(0x2b3345),
         Color::FromHex(0x55627d));
    // The wall begins at z = 6, where the floor ends, and stands on y = 0, the floor's top (-1.5 +
    // 1.5).
    Slab("BackWall", Rect(-40, 0, 80, 30), 6, 6.6f, Color::FromHex(0x222a3b),
         Color::FromHex(0x2e3850));
    Slab("Plinth", Rect(-2.2f, 0, 4.4f, 0.25f), -1.4f, 1.4f, Color::FromHex(0xe0a23a),
         Color::FromHex(0xf3c35c));

    GameObject* bikeObject = GameObject::Create("ShowroomBike");
    // The plinth's top is at 0.25 and the bike's origin sits 0.45 above it. Changing the plinth's
    // height means changing the first number too.
    bikeObject->transform()->setPosition({0, 0.25f + 0.45f, 0});
    auto* bike = bikeObject->AddComponent<bike::BikePhysics>();
    bike->Setup(bike::BikeTuning::Trail());
    // The bike is for display only: with its bodies not dynamic and the bike paused, it keeps its
    // place on the plinth.
    bike->SetBodiesDynamic(false);
    bike->SetPaused(true);
    bike->DressRider(bike::MakeRiderTemplate(bike::RiderLook{}));

    GameObject::Create("GaraController")->AddComponent<GaraController>();

    GameObject* eye = GameObject::Create("GarageCamera");
    eye->setTag("MainCamera");
    // The middle of the drift, where the sine is 0. ShowroomDrift overwrites it at its first
    // Update and also supplies the downward tilt, which is not set here.
    eye->transform()->setPosition({0, 1.6f, -6.5f});
    eye->AddComponent<ShowroomDrift>();
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 40.0f;
    camera->farClipPlane = 200.0f;
}

}  // namespace flipline
