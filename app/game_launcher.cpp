/*
 * Starts the game, or a tool command, from parsed options. RunGame checks the input files first,
 * then builds the engine runtime, applies settings that the window depends on, opens the
 * presentation, starts the game and finally picks one of three ways to run: by script, for a fixed
 * number of frames, or until closed. Exit code 2 means that an argument was refused, and 1 that
 * the window or the game could not start. RunCommand only looks up the command and passes on its
 * exit code.
 */
#include "game_launcher.h"

#include <iostream>
#include <optional>
#include <ostream>

#include "commands.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/render/presentation.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/settings.h"
#include "game/core/game_scenes.h"
#include "game/driver/script_driver.h"
#include "game/driver/script_parser.h"
#include "game/settings/quality_manager.h"
#include "services/ad_network_settings.h"
#include "services/localization.h"

namespace app {

namespace {

engine::RuntimeOptions RuntimeOptionsFrom(const AppOptions& o) {
    engine::RuntimeOptions r;
    r.dataDir = o.dataDir;
    // Scripts run on the fixed clock too, so a run repeats exactly.
    r.deterministic = o.deterministic || o.headless || !o.script.empty();
    // And on one seed, so the game's draws (suggestions, rewards) repeat as well.
    constexpr unsigned long long kScriptSeed = 1;
    // A seed given by the user always wins. Without one, a script gets kScriptSeed and an ordinary
    // run gets 0, which AppOptions describes as taken from the clock.
    r.randomSeed = o.seed ? o.seed : (o.script.empty() ? 0 : kScriptSeed);
    r.allowExternalOpen = !o.headless;
    return r;
}

engine::Presentation::Options PresentationOptionsFrom(const AppOptions& o) {
    engine::Presentation::Options p;
    p.device.width = o.width;
    p.device.height = o.height;
    p.device.headless = o.headless;
    p.device.title = "Flipline";
    // Without a screenshot path both fields keep their defaults, so --screenshot-after has no
    // effect by itself.
    if (!o.screenshot.empty()) {
        p.screenshotPath = o.screenshot;
        p.screenshotAfterFrames = o.screenshotAfter;
    }
    return p;
}

}  // namespace

int RunGame(const AppOptions& o) {
    // A broken script is reported before anything starts.
    std::optional<flipline::driver::Script> script;
    if (!o.script.empty()) {
        script = flipline::driver::LoadScriptOrReport(o.script, std::cerr);
        if (!script) return 2;
    }
    if (!o.adNetwork.empty()) {
        try {
            // The result is dropped, as this read only serves to report a bad file before the
            // engine starts. The game gets the path through `setup.adNetworkPath` below.
            services::ReadAdNetworkSettings(o.adNetwork);
        } catch (const services::AdSettingsError& e) {
            std::cerr << "flipline: --ad-network " << e.what() << "\n";
            return 2;
        }
    }
    engine::Runtime runtime(RuntimeOptionsFrom(o));
    if (!o.language.empty() && !services::Localization::Get().HasLanguage(o.language)) {
        std::cerr << "flipline: --language " << o.language << ": not one of";
        for (const services::LanguageTable* t : services::Localization::Get().enabledLanguages())
            std::cerr << " " << t->name;
        std::cerr << "\n";
        return 2;
    }
    if (o.offline) engine::Application::setInternetReachable(false);
    // As if chosen on the options screen: the game applies the stored level at its start.
    if (o.quality >= 0) {
        // This must come before StartingQuality is asked below, so that the level just stored can
        // count for the window made in this run.
        engine::PlayerPrefs::SetInt(flipline::QualityManager::kSettingKey, o.quality);
        engine::PlayerPrefs::Save();
    }
    // Made at another level's edge samples, the window would be made again a frame later.
    engine::QualitySettings::SetQualityLevel(
        static_cast<int>(flipline::QualityManager::StartingQuality()));
    engine::Presentation presentation(PresentationOptionsFrom(o));
    if (!presentation.ok()) {
        engine::Debug::LogError("[Flipline] nothing to draw on; giving up");
        return 1;
    }
    flipline::GameSetup setup;
    setup.firstScene = o.scene;
    setup.remoteConfigPath = o.remoteConfig;
    setup.adNetworkPath = o.adNetwork;
    setup.language = o.language;
    if (!flipline::StartGame(setup)) return 1;
    // A script takes precedence over --frames: this branch returns before the frame limit is
    // looked at, and the script's own time limit applies instead. The exit code is whatever the
    // runtime ends with.
    if (script) {
        flipline::driver::ScriptDriver::Options driving;
        driving.timeLimit = double(o.scriptTimeout);
        flipline::driver::ScriptDriver::Launch(std::move(*script), driving);
        return runtime.Run();
    }
    // Zero or a negative count falls through to the open-ended run below.
    if (o.frames > 0) {
        runtime.RunFrames(static_cast<int>(o.frames));
        runtime.Shutdown();
        return 0;
    }
    return runtime.Run();
}

// The caller must make sure that `o.command` is not empty, since front() has no meaning on an
// empty vector. For "race", "--level", "3" the name is "race" and `rest` holds the other two.
int RunCommand(const AppOptions& o, std::ostream& out, std::ostream& err) {
    const std::string& name = o.command.front();
    std::vector<std::string> rest(o.command.begin() + 1, o.command.end());
    for (const Command& c : Commands())
        if (c.name == name) return c.run(o, rest, out, err);
    err << "flipline: unknown command '" << name << "'\n";
    for (const Command& c : Commands())
        err << "  " << c.name << "  " << c.summary << "\n";
    return 2;
}

}  // namespace app
