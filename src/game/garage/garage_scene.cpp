/*
 * Assembles the showroom from code: lights and backdrop first, then the room, the spawn markers,
 * the camera rig, and last the controller that is handed all of it. One GarageLayout places both
 * the room and the markers, so the spawn points stay on the turntables BuildGarageRoom is given.
 * Camera poses are stored as offsets from a pivot, so the same pose can be used wherever the pivot
 * stands. The controller object is kept inactive until its references are filled in, so its set-up
 * must stay between the two SetActive calls.
 */
#include "game/garage/garage_scene.h"

#include "engine/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/sky_gradient.h"
#include "game/garage/gara_controller.h"
#include "game/garage/garage_camera.h"
#include "game/garage/garage_effects.h"
#include "game/garage/garage_room.h"

using namespace engine;

namespace flipline {

namespace {

void AddLight(const char* name, Vector3 euler, Color color, float intensity) {
    GameObject* g = GameObject::Create(name);
    g->transform()->setEulerAngles(euler);
    auto* light = g->AddComponent<Light>();
    light->color = color;
    light->intensity = intensity;
}

// Places an empty object by local values; with a null parent these are world values too, which the
// spawn spots and pivots rely on.
Transform* Marker(const char* name, Transform* parent, Vector3 position, Vector3 euler = {}) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->setLocalPosition(position);
    g->transform()->setLocalEulerAngles(euler);
    return g->transform();
}

// The position is taken once, in world space, and the effect has no parent, so it does not follow
// a marker that moves later.
Ref<ParticleSystem> Effect(const char* name, Vector3 at, const ParticleSettings& settings) {
    GameObject* g = GameObject::Create(name);
    g->transform()->setPosition(at);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->settings = settings;
    return ps;
}

}  // namespace

void BuildGarageScene(Scene) {
    RenderSettings::setAmbientLight(Color(0.36f, 0.38f, 0.45f));
    AddLight("KeyLight", {48.0f, 28.0f, 0.0f}, Color::FromHex(0xFFF1DC), 0.8f);
    AddLight("FillLight", {22.0f, -135.0f, 0.0f}, Color::FromHex(0xBFD4FF), 0.35f);
    AddLight("TopLight", {88.0f, 0.0f, 0.0f}, Color::white(), 0.2f);
    // Only seen if the camera ever looks past the walls.
    auto* sky = GameObject::Create("Backdrop")->AddComponent<SkyGradient>();
    sky->topColor = Color::FromHex(0x0E121A);
    sky->bottomColor = Color::FromHex(0x1E2533);

    GarageLayout layout;
    BuildGarageRoom(layout);
    const Vector3 top{0.0f, GarageLayout::kTurntableTop, 0.0f};
    // Both turned a little towards the camera, front first.
    Transform* bikeSpot = Marker("BikeSpawnPos", nullptr, layout.bikeSpot + top, {0, 25, 0});
    Transform* riderSpot = Marker("CharacterSpawnPos", nullptr, layout.riderSpot + top, {0, 40, 0});
    // Midway between the two spots at floor height, as the turntable height is left out: x (-1.55
    // + 2.05) / 2 = 0.25, z (0.6 + 0.9) / 2 = 0.75.
    Transform* home = Marker("HomePivot", nullptr, (layout.bikeSpot + layout.riderSpot) * 0.5f);

    // The camera hangs under the pivot; the poses are where it goes relative to the pivot.
    Transform* poses = Marker("CameraPoses", nullptr, {});
    // Home: a little to the left, so the two stand clear of the buttons down the left side.
    Transform* homePose = Marker("CameraHome", poses, {-0.9f, 2.3f, -8.2f}, {11.0f, 0.0f, 0.0f});
    // Bike: a little to the right, so the bike stands clear of the panels on the right.
    Transform* bikePose = Marker("CameraBike", poses, {0.45f, 1.85f, -5.8f}, {8.5f, 0.0f, 0.0f});
    Transform* riderPose =
        Marker("CameraCharacter", poses, {0.0f, 1.9f, -6.3f}, {8.0f, 0.0f, 0.0f});
    Transform* pivot = Marker("CameraPivot", nullptr, home->localPosition());
    GameObject* eye = GameObject::Create("GarageCamera", pivot);
    eye->setTag("MainCamera");
    // A pose's local values can be copied straight over because CameraPoses adds no offset of its
    // own. With the pivot at (0.25, 0, 0.75), the camera starts at (-0.65, 2.3, -7.45).
    eye->transform()->setLocalPosition(homePose->localPosition());
    eye->transform()->setLocalRotation(homePose->localRotation());
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 40.0f;
    camera->farClipPlane = 80.0f;
    auto* turning = eye->AddComponent<GarageCamera>();
    turning->rotateObject = pivot;
    turning->cameraObject = eye->transform();

    GameObject* controller = GameObject::Create("GaraController");
    controller->SetActive(false);
    auto* gara = controller->AddComponent<GaraController>();
    gara->m_camera = camera;
    gara->m_CameraController = turning;
    gara->homePivot = home;
    gara->bikeSpawnPos = bikeSpot;
    gara->CharacterSpawnPos = riderSpot;
    gara->cameraHome = homePose;
    gara->cameraBike = bikePose;
    gara->cameraCharacter = riderPose;
    gara->selectBikeAndChar =
        Effect("SelectEffect", bikeSpot->position(), garage_effects::Select());
    gara->unlockParticle = Effect("UnlockEffect", bikeSpot->position(), garage_effects::Unlock());
    // Raised 0.6 above the turntable top, so it plays at height 0.78, while the other three start
    // at 0.18.
    gara->buyItem =
        Effect("BuyEffect", bikeSpot->position() + Vector3{0, 0.6f, 0}, garage_effects::Buy());
    gara->upgradeParticle =
        Effect("UpgradeEffect", bikeSpot->position(), garage_effects::Upgrade());
    controller->SetActive(true);
}

}  // namespace flipline
