/*
 * Resolves the key names used in scripts to key codes. KeyByName lowers the name and tries the
 * race controls before the plain key names, so a control wins if both tables hold the same name.
 * Each table is built on first use and then kept.
 */
#include "game/driver/control_keys.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace flipline::driver {

using engine::KeyCode;

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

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
    // Counts on the codes from A to Z being consecutive: "c" is i = 2, so KeyCode::A + 2.
    for (int i = 0; i < 26; ++i)
        names[std::string(1, char('a' + i))] = static_cast<KeyCode>(int(KeyCode::A) + i);
    for (int i = 0; i < 10; ++i)
        names[std::string(1, char('0' + i))] = static_cast<KeyCode>(int(KeyCode::Alpha0) + i);
    // Function keys are numbered from 1, so i = 4 makes "f5" from KeyCode::F1 + 4.
    for (int i = 0; i < 12; ++i)
        names[std::string("f").append(std::to_string(i + 1))] =
            static_cast<KeyCode>(int(KeyCode::F1) + i);
    return names;
}

}  // namespace

// Control names must be lower case here, because KeyByName compares them unchanged with the
// lowered name.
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
    for (const ControlKey& c : ControlKeys())
        if (n == c.control) return c.key;
    static const std::map<std::string, KeyCode> keys = MakeKeyNames();
    auto it = keys.find(n);
    if (it == keys.end()) return std::nullopt;
    return it->second;
}

}  // namespace flipline::driver
