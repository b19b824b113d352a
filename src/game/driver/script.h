#pragma once
// A parsed driver script: the steps in file order, each with the line it came from. The
// language is described in docs/driver.md; script_parser.h turns text into these values.
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <optional>

#include "engine/input/input.h"
#include "engine/wall_time.h"
#include "services/ad_network_settings.h"
#include "services/review_service.h"

namespace flipline::driver {

enum class CompareOp { IsTrue, Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains };

// "==", "contains", ... ("" for IsTrue).
const char* CompareOpText(CompareOp op);
// True for the operators that compare numbers only.
bool IsNumericOp(CompareOp op);

// A question about the running game: a probe's value compared with an expected text, or an
// analytics event that should have been logged.
struct Condition {
    enum class Kind { Probe, Event };
    Kind kind = Kind::Probe;
    bool negated = false;
    std::string probe;     // Probe: the probe's name
    std::string argument;  // Probe: a path or field; Event: the event's name
    CompareOp op = CompareOp::IsTrue;
    std::string expected;
    std::vector<std::pair<std::string, std::string>> parameters;  // Event: wanted values
};

namespace step {
struct TapObject {
    std::string path;
};
// Screen pixels with the origin at the top-left, as on screenshots.
struct TapPoint {
    float x = 0, y = 0;
};
struct HoldKey {
    engine::KeyCode key = engine::KeyCode::None;
    double seconds = 0;
};
struct SetKey {
    engine::KeyCode key = engine::KeyCode::None;
    bool down = true;
};
// The script's gamepad: a button down or up, an axis to a reading, or pulled out.
struct SetPad {
    enum class Kind { Button, Axis, Unplug };
    Kind kind = Kind::Button;
    int control = 0;     // an engine::GamepadButton or GamepadAxis
    float value = 0.0f;  // buttons: 1 down, 0 up
};
struct WaitFrames {
    int frames = 0;
};
struct WaitTime {
    double seconds = 0;
    bool realTime = false;
};
struct WaitUntil {
    Condition condition;
    double timeout = 0;  // unscaled seconds
};
struct SetClock {
    engine::Ticks utc = 0;
};
struct SetOnline {
    bool online = true;
};
struct SetBackground {
    bool background = true;
};
struct Screenshot {
    std::string path;
};
struct Check {
    Condition condition;
};
// The next race is ridden by a recorded run.
struct Ride {
    std::string path;  // as written: relative to the script's folder
};
struct Quit {};
// What the in-app review service answers from now on: `review request_error`.
struct ReviewSetting {
    services::ReviewOutcome outcome = services::ReviewOutcome::Success;
};
// Speaks another language from now on, as a choice in the options would: `language German`.
struct SetLanguage {
    std::string name;
};
// Changes the local ad network's settings from now on: `ads fill rewarded 0`.
struct AdNetworkSetting {
    enum class Key { Fill, Latency, ShowFailure, LoadError };
    Key key = Key::Fill;
    std::optional<services::AdFormat> format;  // none: every format
    double number = 0;                         // Fill, Latency
    bool on = false;                           // ShowFailure
    services::AdLoadError error = services::AdLoadError::NoFill;
};
// Changes the consent service's settings: `consent region eea`.
struct ConsentSetting {
    enum class Key { Region, UpdateError, FormError };
    Key key = Key::Region;
    services::ConsentRegion region = services::ConsentRegion::NotRequired;
    std::optional<std::string> message;  // none: no error
};
}  // namespace step

using StepAction =
    std::variant<step::TapObject, step::TapPoint, step::HoldKey, step::SetKey, step::SetPad,
                 step::WaitFrames, step::WaitTime, step::WaitUntil, step::SetClock, step::SetOnline,
                 step::SetBackground, step::Screenshot, step::Check, step::Ride, step::Quit,
                 step::AdNetworkSetting, step::ConsentSetting, step::SetLanguage,
                 step::ReviewSetting>;

struct Step {
    int line = 0;
    std::string text;  // the step as written, without its comment
    StepAction action;
};

struct Script {
    std::string file;  // as given, for messages
    std::vector<Step> steps;
};

// Seconds a wait_until waits when the step names no timeout.
inline constexpr double kDefaultWaitTimeout = 30.0;

}  // namespace flipline::driver
