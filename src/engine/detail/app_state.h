#pragma once
// Internal: the state behind the application services.
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/math/rect.h"

namespace engine {

struct AppState {
    std::string identifier;
    std::string version;
    std::string productName;
    std::string dataPath;
    bool reachable = true;
    bool allowExternalOpen = true;
    std::string lastURL;
    int targetFrameRate = -1;
    int vSyncCount = 1;
    int qualityLevel = 2;
    std::vector<std::string> qualityNames{"Low", "Normal", "High", "Ultra"};
    // Samples a pixel for smooth edges at the default level (High).
    int antiAliasing = 4;
    float dpiFactor = 1.0f;
    float particleScale = 1.0f;
    int backgroundDetail = 64;
    bool focused = true;
    bool paused = false;
    bool quitting = false;
    int exitCode = 0;
    int screenWidth = 1280;
    int screenHeight = 720;
    // Repeats the default width and height above; change them together.
    Rect safeArea{0, 0, 1280, 720};
    bool safeAreaSet = false;
    bool fullScreen = false;
    int vibrations = 0;
    Event<bool> pauseChanged;
};

}  // namespace engine
