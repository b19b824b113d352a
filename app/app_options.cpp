/*
 * Turns the command line into an AppOptions value and holds the help text. ParseOptions walks the
 * arguments once from left to right, and two small lambdas fetch an option's value and move the
 * index past it. The first bad option ends the walk with a message in `error` and no result, so a
 * caller never sees half-filled options. The first word that is not an option starts a tool
 * command, and that word and the rest are stored unparsed for the command to read.
 */
#include "app_options.h"

#include <cstdlib>
#include <functional>
#include <map>

namespace app {

namespace {

// Accepts a string only if strtol consumes all of it: "60" gives 60, while "60s" stops at the 's'
// and fails. An empty string needs its own test, because strtol would stop at once on the
// terminator and look successful. `out` is written only on success.
bool ToLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0') return false;
    out = v;
    return true;
}

}  // namespace

std::string UsageText() {
    return "usage: flipline [options]\n"
           "       flipline <command> [arguments]   (see docs/commands.md)\n"
           "options:\n"
           "  --headless            no window; draw off-screen (for tests and bots)\n"
           "  --deterministic       fixed 1/60 s frames, run as fast as possible\n"
           "  --frames N            quit after N frames\n"
           "  --data-dir DIR        keep the save, settings and logs in DIR\n"
           "  --offline             start with no internet\n"
           "  --seed N              fix the random seed\n"
           "  --screenshot FILE     write a PNG after --screenshot-after frames (60) and quit\n"
           "  --screenshot-after N\n"
           "  --scene NAME          open this scene first\n"
           "  --remote-config FILE  remote tuning values\n"
           "  --ad-network FILE     the local ad network's fill, latency, errors and consent\n"
           "                        region (docs/ads.md)\n"
           "  --language NAME       speak this language from now on (English, German, ...;\n"
           "                        the first start follows LANGUAGE / LANG)\n"
           "  --size WxH            window size (1280x720)\n"
           "  --quality N           graphics quality: 0 Low, 1 Normal, 2 High, 3 Ultra; the game\n"
           "                        keeps it as the options screen's choice\n"
           "  --script FILE         run a driver script in the game (docs/driver.md)\n"
           "  --script-timeout S    fail the script after S seconds (600)\n"
           "commands (docs/commands.md; race --help lists its options):\n"
           "  race --level N [--ghost FILE]    ride a level, against a recorded run's ghost\n"
           "  race --replay A [--ghost B]      watch a recorded run (beside another's ghost)\n"
           "  save show|write, analytics, level render\n";
}

// Starts from the defaults in AppOptions, so an option that is not given keeps its default. When
// one is given twice, the later value wins.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, even one that begins with a dash, and
        // advances the loop's own index so that the value is not parsed again as an option. `a`
        // still refers to the option itself after the step, which is why the messages here and in
        // `number` can name it.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Returns false with `error` already filled, by itself or by `value`, so callers only have
        // to return.
        auto number = [&](long& out) {
            std::string v;
            if (!value(v)) return false;
            if (!ToLong(v, out)) {
                error = "option " + a + " needs a whole number, not '" + v + "'";
                return false;
            }
            return true;
        };
        long n = 0;
        std::string s;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--deterministic") {
            o.deterministic = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--frames") {
            if (!number(n)) return std::nullopt;
            o.frames = n;
        } else if (a == "--seed") {
            if (!number(n)) return std::nullopt;
            o.seed = static_cast<unsigned long long>(n);
        } else if (a == "--screenshot-after") {
            if (!number(n)) return std::nullopt;
            o.screenshotAfter = static_cast<int>(n);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--script-timeout") {
            if (!number(n)) return std::nullopt;
            // A zero or negative limit is refused here, so the value handed to the script driver
            // is at least 1.
            if (n <= 0) {
                error = "option --script-timeout needs a number of seconds above 0";
                return std::nullopt;
            }
            o.scriptTimeout = n;
        } else if (a == "--remote-config") {
            if (!value(o.remoteConfig)) return std::nullopt;
        } else if (a == "--language") {
            if (!value(o.language)) return std::nullopt;
        } else if (a == "--ad-network") {
            if (!value(o.adNetwork)) return std::nullopt;
        } else if (a == "--size") {
            if (!value(s)) return std::nullopt;
            // For "1280x720" the 'x' is at index 4, giving "1280" and "720". The npos test must
            // come first: npos + 1 wraps to 0, so the second substr would otherwise read the whole
            // text as the height. A second 'x', as in "640x480x2", fails because "480x2" is not a
            // whole number.
            auto x = s.find('x');
            long w = 0, h = 0;
            if (x == std::string::npos || !ToLong(s.substr(0, x), w) ||
                !ToLong(s.substr(x + 1), h) || w < 320 || h < 200) {
                error = "option --size needs WxH (at least 320x200), not '" + s + "'";
                return std::nullopt;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--quality") {
            if (!number(n)) return std::nullopt;
            // The range matters because -1 in AppOptions means that no level was asked for, so a
            // negative number must not get through as a choice.
            if (n < 0 || n > 3) {
                error = "option --quality needs a level from 0 to 3";
                return std::nullopt;
            }
            o.quality = static_cast<int>(n);
        } else if (a == "--help" || a == "-h") {
            // Asking for help ends the parse the same way as a bad option does; the bare word
            // "help" in `error` is what tells the two apart.
            error = "help";
            return std::nullopt;
        } else if (!a.empty() && a[0] == '-' && o.command.empty()) {
            error = "unknown option " + a;
            return std::nullopt;
        } else {
            // A command takes the rest of the line as its own arguments.
            o.command.assign(args.begin() + static_cast<long>(i), args.end());
            // Stopping here leaves the command's own dashes alone. In `--headless race --level 3`
            // the flag is set here and the command becomes "race", "--level", "3", while a
            // --headless after `race` is left for that command to read.
            break;
        }
    }
    return o;
}

}  // namespace app
