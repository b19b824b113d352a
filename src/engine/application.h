#pragma once
// Application services: identity, data folder, reachability, URLs, frame rate, lifecycle.
#include <string>

#include <vector>

#include "engine/event.h"
#include "engine/math/rect.h"

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

enum class RuntimePlatform { LinuxPlayer = 13, Android = 11, IPhonePlayer = 8 };

class Application {
  public:
    static const std::string& identifier();
    static const std::string& version();
    static const std::string& productName();
    static const std::string& persistentDataPath();
    static RuntimePlatform platform();
    static bool isMobilePlatform();

    static NetworkReachability internetReachability();
    // The runtime switch behind --offline and the game driver's offline/online steps.
    static void setInternetReachable(bool reachable);

    // Opens http(s) and mailto addresses with xdg-open when present; anything else is refused.
    static bool OpenURL(const std::string& url);
    static const std::string& lastOpenedURL();

    static int targetFrameRate();
    static void setTargetFrameRate(int fps);

    static bool isFocused();
    static bool isPaused();
    // Sends the app to the background (true) or back; behaviours get OnApplicationPause and
    // OnApplicationFocus, listeners get the events below.
    static void SetPaused(bool paused);
    static Event<bool>& pauseChanged();

    static void Quit(int exitCode = 0);
    static bool isQuitting();
};

// What one quality level sets (the project's quality configuration).
struct QualityLevel {
    std::string name;
    // Share of the screen's resolution the world is drawn at (the UI always at full).
    float resolutionScalingFixedDPIFactor = 1.0f;
    // Samples per pixel of the world, by drawing it larger and scaling it down (0: none).
    int antiAliasing = 0;
    // Share of the particles an effect emits.
    float particleScale = 1.0f;
    // The farthest background layer drawn, counted from the nearest (0: only the nearest;
    // ParallaxLayer::detail).
    int backgroundDetail = 64;
};

class QualitySettings {
  public:
    static int vSyncCount();
    static void setVSyncCount(int n);
    static int GetQualityLevel();
    // Sets what the level carries: the world's resolution scale, the anti-aliasing (none, 2
    // and 4 samples for Low, Normal and High), the particles' share and the background's
    // detail; a level beyond the list is clamped into it.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static const std::vector<std::string>& names();
    // The levels: Low, Normal, High, Ultra.
    static const std::vector<QualityLevel>& levels();
    // Samples a pixel for smooth edges, 0 for none; the drawing device follows it each frame
    // (GraphicsDevice::SetAntiAliasing). 4 until a level or a count is set.
    static int antiAliasing();
    static void setAntiAliasing(int samples);
    static float resolutionScalingFixedDPIFactor();
    static void setResolutionScalingFixedDPIFactor(float f);
    static float particleScale();
    static void setParticleScale(float share);
    static int backgroundDetail();
    static void setBackgroundDetail(int layers);
};

class SystemInfo {
  public:
    // Megabytes, read from the machine.
    static int systemMemorySize();
    static int graphicsMemorySize();
    static const std::string& deviceModel();
    static const std::string& operatingSystem();
    // The user's languages, most wanted first, as locale names ("de_DE.UTF-8", "pt_BR", "fr"),
    // from the environment: LANGUAGE (a list), then LC_ALL, LC_MESSAGES and LANG.
    static std::vector<std::string> preferredLanguages();
};

struct Resolution {
    int width = 0, height = 0;
};

class Screen {
  public:
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
    static bool fullScreen();
    // Called by the window layer when the drawable size changes.
    static void SetSize(int width, int height);
    static void setSafeArea(Rect r);
    static void setFullScreen(bool on);
};

class Handheld {
  public:
    // No vibration motor on a desktop: logged, and counted for tests.
    static void Vibrate(int milliseconds = 200);
    static int vibrationCount();
};

}  // namespace engine
