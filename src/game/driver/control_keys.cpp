/*
 * Resolves the names of keyboard keys, gamepad buttons and gamepad axes without regard to case,
 * and lists the gamepad names for messages. Keyboard names go through two tables, the race
 * controls first and the plain key names second. Gamepad names sit in arrays whose positions are
 * the enum values, so one lookup and one join serve both buttons and axes. An unknown name gives
 * nullopt, and reporting it is left to the caller.
 */
#include "game/driver/control_keys.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace flipline::driver {

using engine::KeyCode;

namespace {

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Keys must be lower case, as KeyByName lowers the name before it searches. Two keys have a second
// name: enter for return and esc for escape.
std::map<std::string, KeyCode> MakeKeyNames() {
    std::map<std::string, KeyCode> names{
        {"space", KeyCode::Space},
        {"return", KeyCode::Return},
        {"enter", KeyCode::Return},
        {"escape", KeyCode::Escape},
        {"esc", KeyCode::Escape},
        {"backspace", KeyCode::Backspace},
        {"tab", KeyCode::Tab},
        {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
        {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},
        {"leftshift", KeyCode::LeftShift},
        {"rightshift", KeyCode::RightShift},
        {"leftcontrol", KeyCode::LeftControl},
        {"rightcontrol", KeyCode::RightControl},
    };
    // Counts on the letter codes being consecutive in KeyCode: i = 2 pairs "c" with A + 2. The
    // digits and function keys below rely on the same.
    for (int i = 0; i < 26; ++i)
        names[std::string(1, char('a' + i))] = static_cast<KeyCode>(int(KeyCode::A) + i);
    for (int i = 0; i < 10; ++i)
        names[std::string(1, char('0' + i))] = static_cast<KeyCode>(int(KeyCode::Alpha0) + i);
    // The names start at f1 but i at 0, so i = 4 pairs "f5" with F1 + 4.
    for (int i = 0; i < 12; ++i)
        names[std::string("f").append(std::to_string(i + 1))] =
            static_cast<KeyCode>(int(KeyCode::F1) + i);
    return names;
}

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<ControlKey>& ControlKeys() {
    static const std::vector<ControlKey> table{
        {"gas", KeyCode::RightArrow},    {"brake", KeyCode::LeftArrow},
        {"lean_back", KeyCode::UpArrow}, {"lean_forward", KeyCode::DownArrow},
        {"pause", KeyCode::Escape},
    };
    return table;
}

std::optional<KeyCode> KeyByName(const std::string& name) {
    std::string n = Lower(name);
    // Searched first, so a control would win over a plain key of the same name. Entries must be
    // lower case to match.
    for (const ControlKey& c : ControlKeys())
        if (n == c.control) return c.key;
    static const std::map<std::string, KeyCode> keys = MakeKeyNames();
    auto it = keys.find(n);
    if (it == keys.end()) return std::nullopt;
    return it->second;
}

}  // namespace flipline::driver

namespace flipline::driver {

namespace {

// The position found here is cast to engine::GamepadButton, so the order must follow that enum.
// The assertions below compare lengths only and would not notice two swapped names.
constexpr const char* kPadButtons[] = {"a",
                                       "b",
                                       "x",
                                       "y",
                                       "back",
                                       "guide",
                                       "start",
                                       "leftstick",
                                       "rightstick",
                                       "leftshoulder",
                                       "rightshoulder",
                                       "dpadup",
                                       "dpaddown",
                                       "dpadleft",
                                       "dpadright"};
constexpr const char* kPadAxes[] = {"leftx",  "lefty",       "rightx",
                                    "righty", "lefttrigger", "righttrigger"};
// Adding an enum value before Count stops the build until its name is added above.
static_assert(std::size(kPadButtons) == size_t(engine::GamepadButton::Count));
static_assert(std::size(kPadAxes) == size_t(engine::GamepadAxis::Count));

// N comes from the array itself, so the search covers exactly its entries. Only the name asked for
// is lowered; the entries must already be lower case.
template <size_t N>
std::optional<int> Find(const char* const (&names)[N], const std::string& name) {
    std::string n = Lower(name);
    for (size_t i = 0; i < N; ++i)
        if (n == names[i]) return int(i);
    return std::nullopt;
}

// The separator goes in front of each name but the first, giving "a, b, x" with no comma left at
// the end.
template <size_t N>
std::string Join(const char* const (&names)[N]) {
    std::string out;
    for (const char* n : names)
        out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

}  // namespace

std::optional<engine::GamepadButton> PadButtonByName(const std::string& name) {
    if (auto i = Find(kPadButtons, name)) return engine::GamepadButton(*i);
    return std::nullopt;
}

std::optional<engine::GamepadAxis> PadAxisByName(const std::string& name) {
    if (auto i = Find(kPadAxes, name)) return engine::GamepadAxis(*i);
    return std::nullopt;
}

std::string PadButtonNames() {
    return Join(kPadButtons);
}

std::string PadAxisNames() {
    return Join(kPadAxes);
}

}  // namespace flipline::driver
