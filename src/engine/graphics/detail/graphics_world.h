#pragma once
// Internal: the graphics state of one run (cameras, renderers, lights, skies, ambient light,
// statistics) and the world render pass it adds to the Presentation.
#include <memory>
#include <vector>

#include "engine/graphics/detail/draw_list.h"
#include "engine/graphics/detail/sky_backdrop.h"
#include "engine/graphics/render_stats.h"
#include "engine/math/color.h"
#include "engine/runtime.h"

namespace engine {
class Camera;
class Renderer;
class Light;
class SkyGradient;
class Presentation;
class GraphicsDevice;
class Texture;
enum class ParticleShape;
}  // namespace engine

namespace engine::detail {

class GraphicsWorld;

// What a renderer draws into.
struct RenderContext {
    const View& view;
    DrawList& list;
    GraphicsWorld& world;
};

class GraphicsWorld final : public FrameSystem {
  public:
    GraphicsWorld();
    ~GraphicsWorld() override;

    static GraphicsWorld& Get();
    // The current run's state if it was made (no state is made for a lookup).
    static GraphicsWorld* Find();

    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(Light* l);
    void Remove(Light* l);
    void Add(SkyGradient* s);
    void Remove(SkyGradient* s);

    // In the order they were made.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    SkyGradient* activeSky() const;

    Color ambient = Color(0.42f, 0.44f, 0.50f, 1.0f);
    RenderStats lastStats;

    // The world pass: every enabled camera in depth order.
    void RenderWorld(GraphicsDevice& device);
    // One camera into its target or the device's screen; false when its target is unusable.
    bool RenderCamera(Camera& camera, GraphicsDevice& device, RenderStats& stats);

    Texture* ParticleTexture(ParticleShape shape);
    // Reused between renderers so a frame does not allocate.
    std::vector<ViewVertex>& scratchVertices() { return scratch_; }

    int order() const override { return -50; }
    void BeginFrame() override { EnsurePass(); }
    // Joins the Presentation's world pass once there is a camera and a Presentation.
    void EnsurePass();

  private:
    Lighting GatherLighting() const;
    // The screen's world picture at the quality's resolution share, or null at full size.
    Texture* ScaledWorld(GraphicsDevice& device);
    std::shared_ptr<Texture> scaledWorld_;

    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<SkyGradient*> skies_;
    DrawList list_;
    std::vector<ViewVertex> scratch_;
    SkyBackdrop sky_;
    std::shared_ptr<Texture> circle_, square_;
    Presentation* presentation_ = nullptr;
    int passId_ = 0;
    // The pass holds a weak handle, so a Presentation that outlives this state does no harm.
    std::shared_ptr<GraphicsWorld*> self_;
};

}  // namespace engine::detail
