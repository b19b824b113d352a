#pragma once
// Frame time, game time (scaled) and unscaled time of the running engine.
namespace engine {

class Time {
  public:
    // Inside FixedUpdate this is the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    // 0 freezes game time, game-time waits and physics steps; unscaled time runs on.
    static void setTimeScale(float scale);
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float step);
    // Longest frame time taken into account; longer frames are slowed down, not skipped.
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float t);
    static float time() { return static_cast<float>(timeAsDouble()); }
    static double timeAsDouble();
    static float unscaledTime() { return static_cast<float>(unscaledTimeAsDouble()); }
    static double unscaledTimeAsDouble();
    static float fixedTime();
    static long frameCount();
    static bool inFixedTimeStep();
    // Wall-clock seconds since start (the deterministic clock reports its own time).
    static float realtimeSinceStartup();
};

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 1.0f / 60.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double accumulator = 0.0;
    long frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
