/*
 * Gives the game static access to application, quality, screen and device facts. Most calls read
 * or write one AppState owned by the current Runtime, so settings belong to that runtime and not
 * to these classes. Pausing also notifies the World and the event's listeners, and a quality level
 * copies a table row over the separate settings. The device queries read Linux's /proc, /sys and
 * environment variables instead, and opening an address starts xdg-open as a child process.
 */
#include "engine/application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/detail/app_state.h"
#include "engine/detail/world.h"
#include "engine/log.h"
#include "engine/runtime.h"

// Handed to the child process so xdg-open sees the same environment, including the desktop
// session's variables.
extern char** environ;

namespace engine {

namespace {

// Looked up on every call, so the accessors follow whichever runtime is current.
AppState& State() {
    return Runtime::Current().app();
}

bool HasSafeScheme(const std::string& url) {
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (url.rfind(scheme, 0) == 0) return url.size() > std::string(scheme).size();
    return false;
}

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    std::string dir;
    // Empty PATH entries are skipped rather than read as the current directory.
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// No shell: the address is one argument, so it cannot add commands or options.
bool Launch(const std::string& url) {
    pid_t pid = 0;
    // A local string, because argv wants writable characters; it outlives the spawn call that
    // reads it.
    std::string prog = "xdg-open";
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    // posix_spawnp returns an error number rather than -1, so any non-zero result means no child
    // was started.
    if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // xdg-open returns quickly; reap it so no zombie stays behind.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The caller waits until xdg-open ends; an exit code other than 0 or death by a signal counts
    // as not opened.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Reads entries such as "MemTotal: 16384000 kB". The field must include its colon, and 0 means it
// was not found or the file could not be read.
long ReadMemInfoKb(const char* field) {
    std::ifstream in("/proc/meminfo");
    std::string key;
    long value = 0;
    std::string unit;
    while (in >> key >> value >> unit)
        if (key == field) return value;
    return 0;
}

}  // namespace

const std::string& Application::identifier() {
    return State().identifier;
}
const std::string& Application::version() {
    return State().version;
}
const std::string& Application::productName() {
    return State().productName;
}
const std::string& Application::persistentDataPath() {
    return State().dataPath;
}
RuntimePlatform Application::platform() {
    return RuntimePlatform::LinuxPlayer;
}
bool Application::isMobilePlatform() {
    return false;
}

NetworkReachability Application::internetReachability() {
    // Reports the flag last set through setInternetReachable; no network is probed here.
    return State().reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                             : NetworkReachability::NotReachable;
}

void Application::setInternetReachable(bool reachable) {
    State().reachable = reachable;
}

bool Application::OpenURL(const std::string& url) {
    AppState& s = State();
    if (!HasSafeScheme(url)) {
        Debug::LogWarning("[Application] refused to open '" + url + "': not a web address");
        return false;
    }
    // Recorded before the launch is tried, so lastOpenedURL also holds addresses that passed the
    // scheme check but were only logged. A refused address leaves it unchanged.
    s.lastURL = url;
    // True only when external opening is allowed, xdg-open is found and it exits with 0. The
    // checks run in that order, so no process starts when opening is switched off.
    if (s.allowExternalOpen && OnPath("xdg-open") && Launch(url)) return true;
    Debug::Log("[Application] OpenURL: " + url);
    return false;
}

const std::string& Application::lastOpenedURL() {
    return State().lastURL;
}

int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::setTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}

bool Application::isFocused() {
    return State().focused;
}
bool Application::isPaused() {
    return State().paused;
}

void Application::SetPaused(bool paused) {
    AppState& s = State();
    // Repeating the current state notifies nobody, so listeners hear one call per change.
    if (s.paused == paused) return;
    s.paused = paused;
    // Both flags are written before anyone is told, so a handler that asks isPaused or isFocused
    // gets the new state. Focus goes out first, then pause, then the event.
    s.focused = !paused;
    World& w = World::Get();
    w.SendApplicationFocus(!paused);
    w.SendApplicationPause(paused);
    s.pauseChanged.Invoke(paused);
}

Event<bool>& Application::pauseChanged() {
    return State().pauseChanged;
}

// Only records the request and returns, so the caller goes on running; a later call replaces the
// exit code.
void Application::Quit(int exitCode) {
    State().quitting = true;
    State().exitCode = exitCode;
}

bool Application::isQuitting() {
    return State().quitting;
}

// ---- quality ----

int QualitySettings::vSyncCount() {
    return State().vSyncCount;
}
void QualitySettings::setVSyncCount(int n) {
    State().vSyncCount = n;
}
int QualitySettings::GetQualityLevel() {
    return State().qualityLevel;
}
const std::vector<QualityLevel>& QualitySettings::levels() {
    // Low: the world at half resolution, no edge smoothing, a quarter of the particles and
    // only the nearest background layer; Normal: three quarters, 2 samples, half the
    // particles, the two nearest layers; High: full resolution, 4 samples, everything;
    // Ultra: 8 samples.
    constexpr int kEveryLayer = 64;
    // A row's position is its quality level. The last column is the index of the farthest
    // background layer kept, so 0 keeps one layer and 1 keeps two.
    static const std::vector<QualityLevel> table = {
        {"Low", 0.5f, 0, 0.25f, 0},
        {"Normal", 0.75f, 2, 0.5f, 1},
        {"High", 1.0f, 4, 1.0f, kEveryLayer},
        {"Ultra", 1.0f, 8, 1.0f, kEveryLayer},
    };
    return table;
}
void QualitySettings::SetQualityLevel(int level, bool) {
    const auto& table = levels();
    AppState& s = State();
    // Out-of-range levels go to the nearest end: with four rows, -1 becomes 0 and 9 becomes 3.
    s.qualityLevel = std::clamp(level, 0, static_cast<int>(table.size()) - 1);
    const QualityLevel& q = table[static_cast<size_t>(s.qualityLevel)];
    // These overwrite whatever the individual setters stored, so custom values must be set after
    // the level. The vSync count is left alone.
    s.dpiFactor = q.resolutionScalingFixedDPIFactor;
    s.antiAliasing = q.antiAliasing;
    s.particleScale = q.particleScale;
    s.backgroundDetail = q.backgroundDetail;
}
const std::vector<std::string>& QualitySettings::names() {
    return State().qualityNames;
}
float QualitySettings::particleScale() {
    return State().particleScale;
}
void QualitySettings::setParticleScale(float share) {
    State().particleScale = std::clamp(share, 0.0f, 1.0f);
}
int QualitySettings::backgroundDetail() {
    return State().backgroundDetail;
}
void QualitySettings::setBackgroundDetail(int layers) {
    // Negative counts become 0, the same value the Low level uses.
    State().backgroundDetail = std::max(0, layers);
}
int QualitySettings::antiAliasing() {
    return State().antiAliasing;
}
void QualitySettings::setAntiAliasing(int samples) {
    State().antiAliasing = samples;
}
float QualitySettings::resolutionScalingFixedDPIFactor() {
    return State().dpiFactor;
}
void QualitySettings::setResolutionScalingFixedDPIFactor(float f) {
    State().dpiFactor = f;
}

// ---- device ----

int SystemInfo::systemMemorySize() {
    // Kilobytes to megabytes: 16384000 gives 16000.
    return static_cast<int>(ReadMemInfoKb("MemTotal:") / 1024);
}
int SystemInfo::graphicsMemorySize() {
    // A card that reports its own memory (the kernel's DRM drivers) ...
    for (int card = 0; card < 4; ++card) {
        std::ifstream in("/sys/class/drm/card" + std::to_string(card) +
                         "/device/mem_info_vram_total");
        long long bytes = 0;
        // The first card with a positive figure wins. The file holds bytes, so 8589934592 becomes
        // 8192 MB.
        if (in >> bytes && bytes > 0) return static_cast<int>(bytes / (1024 * 1024));
    }
    // ... else graphics that share the system's memory: a quarter of it, at most 2 GB.
    return std::clamp(systemMemorySize() / 4, 256, 2048);
}
const std::string& SystemInfo::deviceModel() {
    static const std::string model = "PC";
    return model;
}
// Lists locales in order of preference: the entries of LANGUAGE first, then the three single
// variables. With LANGUAGE "de:en" and only LANG set besides, to "de_DE.UTF-8", the result is de,
// en, de_DE.UTF-8. It is empty when nothing usable is set.
std::vector<std::string> SystemInfo::preferredLanguages() {
    std::vector<std::string> out;
    auto add = [&out](const std::string& locale) {
        // The C and POSIX locales, with variants such as "C.UTF-8", name no language.
        if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0)
            return;
        if (std::find(out.begin(), out.end(), locale) == out.end()) out.push_back(locale);
    };
    if (const char* list = std::getenv("LANGUAGE")) {
        std::stringstream in(list);
        for (std::string item; std::getline(in, item, ':');)
            add(item);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name)) add(value);
    return out;
}

const std::string& SystemInfo::operatingSystem() {
    static const std::string os = "Linux";
    return os;
}

int Screen::width() {
    return State().screenWidth;
}
int Screen::height() {
    return State().screenHeight;
}
float Screen::dpi() {
    return 96.0f;
}
Rect Screen::safeArea() {
    AppState& s = State();
    // Until setSafeArea is called this is the whole screen and follows SetSize; afterwards the
    // stored rectangle is returned as given.
    return s.safeAreaSet ? s.safeArea : Rect(0, 0, float(s.screenWidth), float(s.screenHeight));
}
bool Screen::fullScreen() {
    return State().fullScreen;
}
void Screen::SetSize(int width, int height) {
    State().screenWidth = width;
    State().screenHeight = height;
}
void Screen::setSafeArea(Rect r) {
    State().safeArea = r;
    State().safeAreaSet = true;
}
void Screen::setFullScreen(bool on) {
    State().fullScreen = on;
}

// Moves no hardware: it counts the request, which vibrationCount reports, and logs the duration.
void Handheld::Vibrate(int milliseconds) {
    ++State().vibrations;
    Debug::Log("[Vibration] " + std::to_string(milliseconds) + " ms");
}

int Handheld::vibrationCount() {
    return State().vibrations;
}

}  // namespace engine
