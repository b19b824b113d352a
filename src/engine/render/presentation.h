#pragma once
// Joins the drawing device to the frame: polls window events, runs the render passes in order
// (world cameras, then UI canvases, then overlays), presents, and takes screenshots. Edges are
// smoothed as the quality settings' anti-aliasing says (QualitySettings::antiAliasing()).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/graphics_device.h"
#include "engine/runtime.h"

union SDL_Event;

namespace engine {

class Presentation : public FrameSystem {
  public:
    struct Options {
        GraphicsDevice::Options device;
        Color clearColor = Color(0.05f, 0.06f, 0.09f, 1.0f);
        // Saves a screenshot after this many presented frames and then quits (0: never).
        int screenshotAfterFrames = 0;
        std::string screenshotPath;
        bool quitOnWindowClose = true;
        // Times each group of passes (flushing the device after it) for benchmarks.
        bool measurePasses = false;
    };

    // Milliseconds the last frame spent in each group of passes and in presenting (filled
    // only with `measurePasses`).
    struct FrameTimes {
        double worldMs = 0.0;  // the world passes and the smoothing of their picture
        double smoothMs = 0.0;
        double uiMs = 0.0;
        double overlayMs = 0.0;
        double presentMs = 0.0;
    };

    // Render passes run in ascending order; ties keep the order they were added in.
    enum PassOrder { kWorld = 0, kUi = 1000, kOverlay = 2000 };
    using Pass = std::function<void(GraphicsDevice&)>;
    using EventListener = std::function<void(const SDL_Event&)>;

    // Opens the device and joins the runtime's frame; Open() failures are logged.
    explicit Presentation(Options options);
    ~Presentation() override;
    bool ok() const { return device_.isOpen(); }

    static Presentation* Instance();

    GraphicsDevice& device() { return device_; }
    int AddPass(int order, Pass pass);
    void RemovePass(int id);
    int AddEventListener(EventListener l);
    void RemoveEventListener(int id);

    // Asks for a screenshot of the next presented frame.
    void RequestScreenshot(const std::string& path, std::function<void(bool)> done = {});
    Color clearColor() const { return options_.clearColor; }
    const FrameTimes& lastFrameTimes() const { return times_; }
    void setClearColor(Color c) { options_.clearColor = c; }

    // Polls the window first, so input systems see this frame's events.
    int order() const override { return -100; }
    void BeginFrame() override;
    void Render() override;

  private:
    void HandleWindowEvent(const SDL_Event& e);
    void RunPasses();
    struct PassEntry {
        int id;
        int order;
        Pass pass;
    };
    Options options_;
    GraphicsDevice device_;
    std::vector<PassEntry> passes_;
    std::vector<std::pair<int, EventListener>> listeners_;
    int nextId_ = 0;
    std::string pendingShot_;
    std::function<void(bool)> pendingShotDone_;
    bool sdlEvents_ = false;
    int appliedVSync_ = -1;
    int appliedAntiAliasing_ = -1;
    FrameTimes times_;
};

}  // namespace engine
