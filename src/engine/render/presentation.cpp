/*
 * Drives one frame of drawing on top of the device. The constructor opens the device and registers
 * with the runtime; after that BeginFrame brings the device in line with the quality settings and
 * hands out window events, and Render clears, runs the passes, saves a screenshot if one is due
 * and presents. Passes sit in one list sorted by order, which RunPasses walks once, smoothing the
 * world picture where the UI begins. Screenshots are read before presenting, and the frame count
 * of the device decides when the final one is taken.
 */
#include "engine/render/presentation.h"

#include <SDL.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/application.h"
#include "engine/log.h"

namespace engine {

namespace {
// Kept as a service of the current runtime instead of a plain global, so a runtime must exist
// before Slot() is called.
struct PresentationSlot {
    Presentation* current = nullptr;
};
Presentation*& Slot() {
    return Runtime::Current().Service<PresentationSlot>().current;
}
// Milliseconds since this process was started (Linux: its start time in /proc against the
// boot clock, to the kernel's clock tick); negative when unknown.
double ProcessAgeMs() {
    // If the file cannot be opened the text stays empty, no parenthesis is found and the result is
    // -1.
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The name field may hold spaces; the fields after its closing parenthesis do not.
    auto close = text.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    // After the name: state is field 3, start time field 22.
    for (int i = 3; i < 22 && rest >> field;)
        ++i;
    // Ticks since boot. At 100 ticks a second, 500000 ticks is a start at 5000 s; with the boot
    // clock at 5001.25 s the age is 1250 ms.
    unsigned long long ticks = 0;
    if (!(rest >> ticks)) return -1.0;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    double started = static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return (static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - started) * 1000.0;
}

}  // namespace

Presentation::Presentation(Options options) : options_(std::move(options)) {
    if (!options_.device.headless) {
        sdlEvents_ = SDL_WasInit(SDL_INIT_EVENTS) || SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    } else {
        sdlEvents_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    }
    // The quality settings win over whatever count the caller put in the options. Recording it as
    // applied keeps the first BeginFrame from setting it again, which could reopen the window.
    options_.device.antiAliasing = QualitySettings::antiAliasing();
    appliedAntiAliasing_ = options_.device.antiAliasing;
    if (!device_.Open(options_.device) && !options_.device.headless) {
        Debug::LogWarning("[Graphics] falling back to off-screen drawing");
        // Only the copy is made headless; options_ still says what was asked for. Ask the device,
        // not the options, whether there is a window.
        auto o = options_.device;
        o.headless = true;
        device_.Open(o);
    }
    // Taken from the device, since the size it really got may differ from the requested one.
    Screen::SetSize(device_.width(), device_.height());
    Slot() = this;
    Runtime::Current().AddSystem(this);
}

Presentation::~Presentation() {
    // The runtime may already be gone at this point; then there is nothing to leave and Slot()
    // must not be touched.
    if (auto* rt = Runtime::TryCurrent()) {
        rt->RemoveSystem(this);
        // A later Presentation may have taken the slot; it is cleared only while it still points
        // here.
        if (Slot() == this) Slot() = nullptr;
    }
    device_.Close();
}

Presentation* Presentation::Instance() {
    return Runtime::TryCurrent() ? Slot() : nullptr;
}

// Sorting after each append keeps the list ready to run. Adding orders 0, 1000, 0 gives 0, 0,
// 1000, with the second 0 after the first because the sort is stable. Ids come from a counter
// shared with the event listeners and start at 1.
int Presentation::AddPass(int order, Pass pass) {
    int id = ++nextId_;
    passes_.push_back({id, order, std::move(pass)});
    std::stable_sort(passes_.begin(), passes_.end(),
                     [](const PassEntry& a, const PassEntry& b) { return a.order < b.order; });
    return id;
}

// An unknown id removes nothing.
void Presentation::RemovePass(int id) {
    std::erase_if(passes_, [id](const PassEntry& p) { return p.id == id; });
}

int Presentation::AddEventListener(EventListener l) {
    int id = ++nextId_;
    listeners_.emplace_back(id, std::move(l));
    return id;
}

void Presentation::RemoveEventListener(int id) {
    std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

// Holds a single request: another one made before the next Render replaces both the path and the
// callback, and the first callback is not called.
void Presentation::RequestScreenshot(const std::string& path, std::function<void(bool)> done) {
    pendingShot_ = path;
    pendingShotDone_ = std::move(done);
}

void Presentation::HandleWindowEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        if (options_.quitOnWindowClose) Application::Quit(0);
    } else if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                device_.Resize(e.window.data1, e.window.data2);
                Screen::SetSize(device_.width(), device_.height());
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                Application::SetPaused(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                Application::SetPaused(false);
                break;
            default:
                break;
        }
    } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
        device_.SetFullscreen(!device_.fullscreen());
        // The state is read back from the device, so Screen shows the mode it ended up in.
        Screen::setFullScreen(device_.fullscreen());
        Screen::SetSize(device_.width(), device_.height());
    }
}

void Presentation::BeginFrame() {
    // Vertical sync follows the quality settings (the game turns it off and paces itself).
    if (QualitySettings::vSyncCount() != appliedVSync_) {
        // The applied value starts at -1, so a count of 0 or more is passed to the device on the
        // first frame.
        appliedVSync_ = QualitySettings::vSyncCount();
        device_.SetVSync(appliedVSync_ > 0);
    }
    if (QualitySettings::antiAliasing() != appliedAntiAliasing_) {
        appliedAntiAliasing_ = QualitySettings::antiAliasing();
        device_.SetAntiAliasing(appliedAntiAliasing_);
        // Changing the sample count can reopen the window, so the size is read again.
        Screen::SetSize(device_.width(), device_.height());
    }
    if (!sdlEvents_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Handled here before the listeners run, so on a resize they already see the new Screen
        // size.
        HandleWindowEvent(e);
        for (size_t i = 0; i < listeners_.size(); ++i)
            listeners_[i].second(e);
    }
}

void Presentation::RunPasses() {
    using Clock = std::chrono::steady_clock;
    auto since = [](Clock::time_point start) {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    // The world's picture is smoothed once, after the last world pass, before the UI.
    bool worldDrawn = false;
    // Clearing the flag first makes further calls do nothing until another world pass has drawn.
    // Smoothing time is counted in smoothMs and again in worldMs.
    auto smooth = [&] {
        if (!worldDrawn) return;
        worldDrawn = false;
        auto start = Clock::now();
        device_.SmoothWorld();
        if (options_.measurePasses) {
            times_.smoothMs = since(start);
            times_.worldMs += times_.smoothMs;
        }
    };
    if (options_.measurePasses) times_ = FrameTimes{};
    for (size_t i = 0; i < passes_.size(); ++i) {
        // Copied before the pass runs, as it is needed again afterwards to file the time.
        int order = passes_[i].order;
        // With passes at 0, 10, 1000 and 2000, the smoothing happens just before the one at 1000,
        // and the call before 2000 finds nothing to do. It comes before the clock starts, so it is
        // not charged to the UI.
        if (order >= kUi) smooth();
        auto start = Clock::now();
        passes_[i].pass(device_);
        if (order < kUi) worldDrawn = true;
        if (!options_.measurePasses) continue;
        // A batching renderer would do the work at present time otherwise.
        device_.Flush();
        (order < kUi ? times_.worldMs : order < kOverlay ? times_.uiMs : times_.overlayMs) +=
            since(start);
    }
    // Covers frames without a UI or overlay pass, where the loop never reached the smoothing.
    smooth();
}

void Presentation::Render() {
    if (!device_.isOpen()) return;
    device_.Clear(options_.clearColor);
    RunPasses();
    if (!pendingShot_.empty()) {
        bool ok = device_.SaveScreenshot(pendingShot_);
        if (ok) Debug::Log("[Graphics] screenshot " + pendingShot_);
        // The request is moved out and cleared before the callback runs, so a callback that asks
        // for another screenshot has it kept for the next frame.
        auto done = std::move(pendingShotDone_);
        pendingShot_.clear();
        pendingShotDone_ = {};
        if (done) done(ok);
    }
    // The frame being drawn is not counted yet, hence the +1: with screenshotAfterFrames at 3 this
    // holds when two frames have been presented.
    bool finalShot = options_.screenshotAfterFrames > 0 && !options_.screenshotPath.empty() &&
                     device_.frames() + 1 == options_.screenshotAfterFrames;
    if (finalShot) {
        // Read before presenting: a presented back buffer may hold anything.
        bool ok = device_.SaveScreenshot(options_.screenshotPath);
        if (ok) Debug::Log("[Graphics] screenshot " + options_.screenshotPath);
        // The exit code tells a calling script whether the file was written. The rest of this
        // function still runs, so the frame is presented.
        Application::Quit(ok ? 0 : 1);
    }
    auto start = std::chrono::steady_clock::now();
    device_.Present();
    // Checked after Present, so a count of 1 means the first frame has just been shown.
    if (device_.frames() == 1 && !device_.headless()) {
        double age = ProcessAgeMs();
        if (age >= 0.0)
            Debug::Log("[Graphics] first frame in the window " +
                       std::to_string(static_cast<long>(age)) + " ms after the process started");
    }
    if (options_.measurePasses)
        times_.presentMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
}

}  // namespace engine
