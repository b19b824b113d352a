#pragma once
// Command-line options of the game binary.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    bool headless = false;       // no window, software drawing off-screen
    bool deterministic = false;  // fixed 1/60 s frames, as fast as possible
    long frames = 0;             // quit after this many frames (0: run until closed)
    std::string dataDir;         // empty: the default data folder
    bool offline = false;
    unsigned long long seed = 0;  // 0: from the clock
    std::string screenshot;       // PNG written after `screenshotAfter` frames, then quit
    int screenshotAfter = 60;
    std::string scene;         // first scene instead of the normal start
    std::string remoteConfig;  // remote values file
    std::string adNetwork;     // the local ad network's settings file
    std::string language;      // speak this language from now on
    int width = 1280, height = 720;
    int quality = -1;                  // graphics quality level (-1: the engine's default)
    std::string script;                // a driver script to run in the game (docs/driver.md)
    long scriptTimeout = 600;          // seconds the whole script may take
    std::vector<std::string> command;  // a tool command (first word and its arguments)
};

// Parses argv; on a bad option returns nothing and writes one line to `error`.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

}  // namespace app
