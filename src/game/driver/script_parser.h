#pragma once
// Turns the text of a driver script into steps, or says which lines are wrong and why.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/driver/script.h"

namespace flipline::driver {

struct ScriptError {
    int line = 0;  // 0: about the whole file
    std::string message;
};

struct ParseResult {
    Script script;
    std::vector<ScriptError> errors;  // every wrong line, in file order
    bool ok() const { return errors.empty(); }
};

ParseResult ParseScript(std::string_view text, const std::string& file);
// Reads and parses a file; a file that cannot be read is an error of line 0.
ParseResult LoadScriptFile(const std::string& path);

// "script FILE:LINE: message" (without the line for line 0).
std::string FormatScriptError(const std::string& file, const ScriptError& error);

// LoadScriptFile for the game's start: the script, or nothing after writing each error to `err`.
std::optional<Script> LoadScriptOrReport(const std::string& path, std::ostream& err);

}  // namespace flipline::driver
