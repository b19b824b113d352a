#pragma once
// What the world pass drew in a frame (for benchmarks and the debug overlay).
namespace engine {

struct RenderStats {
    int cameras = 0;
    int renderers = 0;
    int trianglesSubmitted = 0;  // handed over by the renderers
    int trianglesDrawn = 0;      // sent to the device after culling and clipping
    int drawCalls = 0;
};

}  // namespace engine
