/*
 * Launch puts a driver component on an object of its own and starts RunSteps, a coroutine that
 * picks the Perform overload for each step's action and awaits it before going on. A step that
 * goes wrong calls Fail, which builds the failure line and passes through Finish; RunSteps looks
 * at outcome_ after each step and stops once it has left Running. Update and OnApplicationQuit can
 * end the script from outside that coroutine, for the time limit and for an early quit. outcome_
 * leaves Running once, so the first verdict stands and later calls to Fail or Finish do nothing.
 */
#include "game/driver/script_driver.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/input/gamepad.h"
#include "engine/log.h"
#include "engine/render/presentation.h"
#include "engine/time.h"
#include "game/driver/builtin_probes.h"
#include "game/driver/condition_check.h"
#include "game/driver/object_paths.h"
#include "game/driver/ui_tap.h"
#include "game/race/queued_rides.h"
#include "services/ad_network.h"
#include "services/consent_service.h"
#include "services/localization.h"
#include "services/review_service.h"

namespace flipline::driver {

namespace {

// "%g" drops needless zeros, so 600.0 reads "600 s" and 0.5 reads "0.5 s".
std::string SecondsText(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g s", s);
    return buf;
}

}  // namespace

ScriptDriver* ScriptDriver::Launch(Script script, Options options) {
    RegisterBuiltinProbes(DriverProbes::Get());
    auto* go = engine::GameObject::Create("ScriptDriver");
    engine::Object::DontDestroyOnLoad(go);
    auto* driver = go->AddComponent<ScriptDriver>();
    driver->script_ = std::move(script);
    driver->options_ = std::move(options);
    // Update measures the time limit from here; left at 0, the time the game had already run would
    // count against the script.
    driver->startedAt_ = engine::Time::unscaledTimeAsDouble();
    // Started last, when the script and options that the coroutine and Update read are in place.
    driver->StartCoroutine(driver->RunSteps());
    return driver;
}

void ScriptDriver::Update() {
    if (outcome_ != Outcome::Running) return;
    if (engine::Time::unscaledTimeAsDouble() - startedAt_ <= options_.timeLimit) return;
    // Stopped before failing, so that the step in progress does not go on acting on a game that is
    // about to quit.
    StopAllCoroutines();
    Fail("the script ran past its time limit of " + SecondsText(options_.timeLimit));
}

// Also harmless when the quit comes from Finish: outcome_ is set by then, and Fail returns at
// once.
void ScriptDriver::OnApplicationQuit() {
    // The window was closed, or the game quit on its own: what the script wanted never came.
    Fail("the game quit before the script ended");
}

engine::Routine ScriptDriver::RunSteps() {
    co_await engine::NextFrame();
    // current_ is a member so that Fail can name the step, even when it is called from Update.
    // Once the loop runs out it equals steps.size(), which Fail reads as "no step to name".
    for (current_ = 0; current_ < script_.steps.size(); ++current_) {
        const Step& s = script_.steps[current_];
        // The Perform coroutines hold a reference to the action across frames, so script_.steps
        // must not change while the script runs.
        co_await std::visit([this](const auto& action) { return Perform(action); }, s.action);
        // Whoever changed outcome_ has already asked the game to quit; this skips the remaining
        // steps, after a `quit` as after a failure.
        if (outcome_ != Outcome::Running) co_return;
    }
    Finish(Outcome::Passed);
}

// Builds a line like: script a.txt:4: step "tap Play": why. The report goes out before Finish asks
// for the quit, so a report callback still sees the outcome as Running. current_ starts at 0, so a
// failure before the first step has begun names that first step.
void ScriptDriver::Fail(const std::string& why) {
    if (outcome_ != Outcome::Running) return;
    std::string where = "script " + script_.file;
    if (current_ < script_.steps.size()) {
        const Step& s = script_.steps[current_];
        where.append(":").append(std::to_string(s.line)).append(": step \"").append(s.text) += "\"";
    }
    failure_ = where + ": " + why;
    if (options_.report)
        options_.report(failure_);
    else
        std::cerr << failure_ << std::endl;
    Finish(Outcome::Failed);
}

void ScriptDriver::Finish(Outcome outcome) {
    if (outcome_ != Outcome::Running) return;
    // Set before Quit, because exitCode() reads it and OnApplicationQuit must find the verdict
    // already made.
    outcome_ = outcome;
    long frames = engine::Time::frameCount();
    engine::Debug::Log("[Driver] script " + script_.file +
                       (outcome == Outcome::Passed ? " passed" : " failed") + " at frame " +
                       std::to_string(frames));
    engine::Application::Quit(exitCode());
}

engine::Routine ScriptDriver::Tap(engine::Vector2 point) {
    TapAt(point);
    // The press lands in the next frame, the release (and the click) in the one after.
    co_await engine::NextFrame();
    // Without this second frame the next step could run before the click has happened.
    co_await engine::NextFrame();
}

engine::Routine ScriptDriver::Perform(const step::TapObject& s) {
    ObjectLookup found = FindObject(s.path);
    if (!found.object) {
        Fail(found.error);
        co_return;
    }
    // The aim is worked out once, here; Tap presses and releases at that point and does not follow
    // the object.
    TapAim aim = AimAt(found.object);
    if (!aim.error.empty()) {
        Fail(aim.error);
        co_return;
    }
    co_await Tap(aim.point);
}

engine::Routine ScriptDriver::Perform(const step::TapPoint& s) {
    TapAim aim = AimAtPixel(s.x, s.y);
    if (!aim.error.empty()) {
        Fail(aim.error);
        co_return;
    }
    co_await Tap(aim.point);
}

engine::Routine ScriptDriver::Perform(const step::HoldKey& s) {
    // Down from the next frame for exactly the frames that fill the time.
    engine::Input::SimulateKey(s.key, true);
    // The same clock as `wait N seconds`, not the real-time one.
    co_await engine::WaitForSeconds(float(s.seconds));
    engine::Input::SimulateKey(s.key, false);
    // The release shows up a frame later, as the press did, so the next step must not start before
    // it.
    co_await engine::NextFrame();
}

// Nothing here lifts the key again: after a down it stays down through the following steps until
// another step releases it.
engine::Routine ScriptDriver::Perform(const step::SetKey& s) {
    engine::Input::SimulateKey(s.key, s.down);
    co_await engine::NextFrame();
}

engine::Routine ScriptDriver::Perform(const step::SetPad& s) {
    // The script's pad is pad 0.
    using Kind = step::SetPad::Kind;
    // kind decides which enum the plain int in control is cast to, so the two must match. Buttons
    // arrive as 1 or 0, and 0.5 splits them; an axis reading is passed on as it is.
    if (s.kind == Kind::Button)
        engine::Gamepad::SimulateButton(0, engine::GamepadButton(s.control), s.value > 0.5f);
    else if (s.kind == Kind::Axis)
        engine::Gamepad::SimulateAxis(0, engine::GamepadAxis(s.control), s.value);
    else
        engine::Gamepad::SimulateDisconnect(0);
    co_await engine::NextFrame();
}

engine::Routine ScriptDriver::Perform(const step::WaitFrames& s) {
    for (int i = 0; i < s.frames; ++i)
        co_await engine::NextFrame();
}

engine::Routine ScriptDriver::Perform(const step::WaitTime& s) {
    if (s.realTime)
        co_await engine::WaitForSecondsRealtime(float(s.seconds));
    else
        co_await engine::WaitForSeconds(float(s.seconds));
}

// The condition is tested before the deadline, so one that already holds passes without waiting,
// and one that comes true in the very frame the time runs out still passes. With a timeout of 30
// begun at 12.0, until is 42.0; a frame at 42.01 tests once more and only then fails, giving what
// was last found.
engine::Routine ScriptDriver::Perform(const step::WaitUntil& s) {
    const double until = engine::Time::unscaledTimeAsDouble() + s.timeout;
    while (true) {
        ConditionResult r = CheckCondition(s.condition, DriverProbes::Get());
        if (r.passed) co_return;
        if (engine::Time::unscaledTimeAsDouble() >= until) {
            Fail("still not so after " + SecondsText(s.timeout) + ": " + r.found);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// Ends without waiting for a frame. The co_return makes the function a coroutine, so RunSteps can
// await it like the steps that do wait.
engine::Routine ScriptDriver::Perform(const step::SetClock& s) {
    engine::WallTime::SetUtcNow(s.utc);
    co_return;
}

engine::Routine ScriptDriver::Perform(const step::SetOnline& s) {
    engine::Application::setInternetReachable(s.online);
    co_return;
}

engine::Routine ScriptDriver::Perform(const step::SetBackground& s) {
    engine::Application::SetPaused(s.background);
    co_return;
}

engine::Routine ScriptDriver::Perform(const step::Screenshot& s) {
    engine::Presentation* screen = engine::Presentation::Instance();
    if (!screen) {
        Fail("nothing is drawn in this run, so there is no picture to take");
        co_return;
    }
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(s.path).parent_path();
    // An error here is not reported by itself; if the folder is missing, the write is what fails.
    // A bare file name has no parent folder to make.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // Shared with the callback, which may be called after this coroutine has given up or been
    // stopped. The optional keeps "no answer yet" apart from "answered: failed".
    auto written = std::make_shared<std::optional<bool>>();
    screen->RequestScreenshot(s.path, [written](bool ok) { *written = ok; });
    // Taken when this frame is drawn; a few frames of slack for a device that skips one.
    for (int i = 0; i < 5 && !written->has_value(); ++i)
        co_await engine::NextFrame();
    if (!written->has_value() || !**written) Fail("could not write the picture to " + s.path);
}

// Looks once, in the current frame; a condition that needs time to come true belongs in a
// WaitUntil step.
engine::Routine ScriptDriver::Perform(const step::Check& s) {
    ConditionResult r = CheckCondition(s.condition, DriverProbes::Get());
    if (!r.passed) Fail(r.found);
    co_return;
}

engine::Routine ScriptDriver::Perform(const step::Ride& s) {
    std::filesystem::path path(s.path);
    // A script at tests/a.txt that names runs/b gets tests/runs/b; an absolute path is used as
    // written.
    if (path.is_relative()) path = std::filesystem::path(script_.file).parent_path() / path;
    try {
        QueuedRides::Get().Push(LoadReplayFile(path.string()));
    } catch (const ReplayError& e) {
        // This message goes out as it is, while the handler below puts the path in front.
        Fail(e.what());
    } catch (const std::exception& e) {
        // Whatever else goes wrong fails the step: a script never waits on a ride that is not.
        Fail(path.string() + ": " + e.what());
    }
    co_return;
}

engine::Routine ScriptDriver::Perform(const step::Quit&) {
    // outcome_ is no longer Running after this, which is what makes RunSteps leave the rest of the
    // script undone.
    Finish(Outcome::Passed);
    co_return;
}

}  // namespace flipline::driver

namespace flipline::driver {

engine::Routine ScriptDriver::Perform(const step::AdNetworkSetting& s) {
    using Key = step::AdNetworkSetting::Key;
    services::AdNetwork& net = services::AdNetwork::Get();
    // A copy is edited and handed back through Configure, so settings the step does not name keep
    // their values.
    services::AdNetworkSettings settings = net.settings();
    for (auto& [format, f] : settings.formats) {
        // No format means every format in the map: `ads fill rewarded 0` changes one entry, `ads
        // fill all 0` each of them.
        if (s.format && *s.format != format) continue;
        switch (s.key) {
            case Key::Fill:
                f.fill = s.number;
                break;
            case Key::Latency:
                f.latency = s.number;
                break;
            case Key::ShowFailure:
                f.showFailure = s.on;
                break;
            case Key::LoadError:
                f.loadError = s.error;
                break;
        }
    }
    // The step speaks for the format: a unit's own fill or error stops standing in its way.
    for (auto& [unit, u] : settings.units) {
        if (s.key == Key::Fill) u.fill.reset();
        if (s.key == Key::Latency) u.latency.reset();
        if (s.key == Key::LoadError) u.loadError.reset();
    }
    net.Configure(settings);
    co_return;
}

engine::Routine ScriptDriver::Perform(const step::ReviewSetting& s) {
    services::ReviewService& review = services::ReviewService::Get();
    // Starts from the current settings so that only the outcome changes.
    services::ReviewSettings settings = review.settings();
    settings.outcome = s.outcome;
    review.Configure(settings);
    co_return;
}

engine::Routine ScriptDriver::Perform(const step::SetLanguage& s) {
    services::Localization& strings = services::Localization::Get();
    if (!strings.SetCurrentLanguage(s.name)) {
        // Lists the enabled languages, so the failure shows which names would have worked.
        std::string known;
        for (const services::LanguageTable* t : strings.enabledLanguages())
            known += (known.empty() ? "" : ", ") + t->name;
        Fail("no language '" + s.name + "' (" + known + ")");
    }
    co_return;
}

engine::Routine ScriptDriver::Perform(const step::ConsentSetting& s) {
    using Key = step::ConsentSetting::Key;
    services::ConsentService& consent = services::ConsentService::Get();
    services::ConsentSettings settings = consent.settings();
    // Only the field the key names is changed. For the two errors an empty message is a value too:
    // it clears an error set by an earlier step.
    if (s.key == Key::Region) settings.region = s.region;
    if (s.key == Key::UpdateError) settings.updateError = s.message;
    if (s.key == Key::FormError) settings.formError = s.message;
    consent.Configure(settings);
    co_return;
}

}  // namespace flipline::driver
