/*
 * Keeps the registered cameras, renderers, lights and skies and turns them into a picture. A pass
 * joined to the Presentation calls RenderWorld, which takes the active cameras in depth order and
 * hands each to RenderCamera. That clears the target, lets the visible renderers fill one shared
 * draw list and submits it before the next camera starts. Registered objects are held as plain
 * pointers and are not owned, so each must be removed before it is destroyed.
 */
#include "engine/graphics/detail/graphics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/detail/soft_sprite.h"
#include "engine/graphics/light.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/sky_gradient.h"
#include "engine/render/presentation.h"
#include "engine/render/texture.h"

namespace engine::detail {

namespace {

// Lists keep creation order, so equal depths and "the first camera" do not depend on when
// something was last enabled.
template <class T>
void InsertByCreation(std::vector<T*>& list, T* item) {
    // Adding the same object twice changes nothing, so it cannot be drawn twice.
    if (std::find(list.begin(), list.end(), item) != list.end()) return;
    // The binary search relies on the list already being sorted by instance ID: 5 added to 3, 7
    // gives 3, 5, 7.
    auto at = std::upper_bound(list.begin(), list.end(), item, [](const T* a, const T* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    list.insert(at, item);
}

bool LayerVisible(unsigned mask, int layer) {
    // Keeps the shift below 32, since a larger one is undefined; layer 33 therefore tests bit 1.
    return (mask >> (static_cast<unsigned>(layer) & 31u)) & 1u;
}

}  // namespace

GraphicsWorld::GraphicsWorld() : self_(std::make_shared<GraphicsWorld*>(this)) {
    Runtime::Current().AddSystem(this);
}

GraphicsWorld::~GraphicsWorld() {
    // Dropped first, so a pass callback still held by a Presentation fails its lock and does
    // nothing.
    self_.reset();
    if (auto* rt = Runtime::TryCurrent()) rt->RemoveSystem(this);
}

GraphicsWorld& GraphicsWorld::Get() {
    return Runtime::Current().Service<GraphicsWorld>();
}

GraphicsWorld* GraphicsWorld::Find() {
    auto* rt = Runtime::TryCurrent();
    return rt ? rt->FindService<GraphicsWorld>() : nullptr;
}

void GraphicsWorld::Add(Camera* c) {
    // Joins at once for a first camera instead of waiting for the next BeginFrame.
    InsertByCreation(cameras_, c);
    EnsurePass();
}
void GraphicsWorld::Remove(Camera* c) {
    std::erase(cameras_, c);
}
void GraphicsWorld::Add(Renderer* r) {
    InsertByCreation(renderers_, r);
}
void GraphicsWorld::Remove(Renderer* r) {
    std::erase(renderers_, r);
}
void GraphicsWorld::Add(Light* l) {
    InsertByCreation(lights_, l);
}
void GraphicsWorld::Remove(Light* l) {
    std::erase(lights_, l);
}
void GraphicsWorld::Add(SkyGradient* s) {
    InsertByCreation(skies_, s);
}
void GraphicsWorld::Remove(SkyGradient* s) {
    std::erase(skies_, s);
}

SkyGradient* GraphicsWorld::activeSky() const {
    for (SkyGradient* s : skies_)
        if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

void GraphicsWorld::EnsurePass() {
    Presentation* p = Presentation::Instance();
    // Runs every frame through BeginFrame, so the usual case ends here.
    if (p == presentation_) return;
    presentation_ = nullptr;  // the one we joined is gone (or replaced)
    // With presentation_ left null, the next call tries again.
    if (!p || cameras_.empty()) return;
    std::weak_ptr<GraphicsWorld*> weak = self_;
    passId_ = p->AddPass(Presentation::kWorld, [weak](GraphicsDevice& device) {
        if (auto self = weak.lock()) (*self)->RenderWorld(device);
    });
    presentation_ = p;
}

void GraphicsWorld::RenderWorld(GraphicsDevice& device) {
    RenderStats stats;
    std::vector<Camera*> order;
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled()) order.push_back(c);
    // Lower depths draw first and end up underneath; the stable sort keeps creation order between
    // equal depths.
    std::stable_sort(order.begin(), order.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Cameras that draw on the screen draw into a smaller picture first when the quality
    // asks for it, which is then stretched over the screen before the UI goes on.
    Texture* scaled = order.empty() ? nullptr : ScaledWorld(device);
    bool drewScaled = false;
    for (Camera* c : order) {
        // Holds the camera's own target while the scaled picture stands in for it, and is put back
        // below even if rendering fails.
        std::shared_ptr<Texture> own = c->targetTexture;
        bool onScreen = !own;
        if (onScreen && scaled) c->targetTexture = scaledWorld_;
        if (RenderCamera(*c, device, stats)) {
            ++stats.cameras;
            drewScaled = drewScaled || (onScreen && scaled);
        }
        c->targetTexture = own;
    }
    stats.worldWidth = scaled ? scaled->width() : device.width();
    stats.worldHeight = scaled ? scaled->height() : device.height();
    // Stretched only if a screen camera really drew into it; otherwise a stale picture would cover
    // the screen.
    if (drewScaled)
        device.DrawQuad(Rect(0, 0, float(device.width()), float(device.height())), Color::white(),
                        scaled);
    lastStats = stats;
}

Texture* GraphicsWorld::ScaledWorld(GraphicsDevice& device) {
    float share = std::clamp(QualitySettings::resolutionScalingFixedDPIFactor(), 0.1f, 1.0f);
    if (share >= 0.999f || !device.isOpen()) {
        scaledWorld_.reset();
        return nullptr;
    }
    // A share of 0.5 turns 1920x1080 into 960x540; the lower bound of 1 keeps tiny windows from
    // giving an empty texture.
    int w = std::max(1, int(std::lround(float(device.width()) * share)));
    int h = std::max(1, int(std::lround(float(device.height()) * share)));
    if (!scaledWorld_ || scaledWorld_->width() != w || scaledWorld_->height() != h) {
        scaledWorld_ = Texture::CreateRenderTarget(w, h);
        scaledWorld_->setFilterMode(FilterMode::Bilinear);
    }
    return scaledWorld_.get();
}

bool GraphicsWorld::RenderCamera(Camera& camera, GraphicsDevice& device, RenderStats& stats) {
    if (!device.isOpen()) return false;
    Texture* target = camera.targetTexture.get();
    // Leaves before anything is drawn, so EndTarget is reached only after a successful
    // BeginTarget.
    if (target && !device.BeginTarget(target)) return false;
    const int width = target ? target->width() : device.width();
    const int height = target ? target->height() : device.height();

    View view = MakeView(camera, width, height);
    view.lighting = GatherLighting();
    switch (camera.clearFlags) {
        case CameraClearFlags::Sky:
            if (SkyGradient* sky = activeSky())
                sky_.Draw(device, sky->topColor, sky->bottomColor, camera.backgroundColor, width,
                          height, stats);
            else
                device.Clear(camera.backgroundColor);
            break;
        case CameraClearFlags::SolidColor:
            device.Clear(camera.backgroundColor);
            break;
        // Keeps what earlier cameras drew, which lets this one draw over them.
        case CameraClearFlags::Nothing:
            break;
    }

    // The list keeps a pointer to this view, so the view must live until Submit is done.
    list_.Begin(view);
    RenderContext context{view, list_, *this};
    for (Renderer* r : renderers_) {
        if (!r->isActiveAndEnabled() || !LayerVisible(camera.cullingMask, r->gameObject()->layer()))
            continue;
        r->Draw(context);
        ++stats.renderers;
    }
    // Must come before EndTarget, because the triangles reach the device only here.
    list_.Submit(device, stats);
    if (target) device.EndTarget();
    return true;
}

Lighting GraphicsWorld::GatherLighting() const {
    Lighting l;
    l.ambient = ambient;
    for (Light* light : lights_) {
        if (!light->isActiveAndEnabled()) continue;
        Color c = light->color * light->intensity;
        // Stored reversed and at unit length, with the intensity already multiplied into the
        // colour.
        l.lights.push_back({-light->direction().normalized(), c});
    }
    return l;
}

Texture* GraphicsWorld::ParticleTexture(ParticleShape shape) {
    // A reference to the member, so the sprite is made on first use and stays owned here.
    auto& slot = shape == ParticleShape::Circle ? circle_ : square_;
    if (!slot) slot = MakeSoftSprite(shape);
    return slot.get();
}

}  // namespace engine::detail
