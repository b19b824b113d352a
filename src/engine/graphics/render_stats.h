#pragma once
// What the world pass drew in a frame (for benchmarks and the debug overlay).
namespace engine {

struct RenderStats {
    int cameras = 0;
    int renderers = 0;
    int trianglesSubmitted = 0;  // handed over by the renderers
    int trianglesDrawn = 0;      // sent to the device after culling and clipping
    int drawCalls = 0;
    // The size the screen's world picture was drawn at (smaller than the screen when the
    // quality lowers the world's resolution).
    int worldWidth = 0, worldHeight = 0;
};

}  // namespace engine
