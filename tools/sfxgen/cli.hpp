#pragma once

#include <ostream>
#include <span>
#include <string>

namespace flipline::sfx {

// sfxgen OUT_DIR            writes every clip
// sfxgen OUT_DIR NAME...    writes the named clips
// sfxgen --list             prints the clip names, one a line
// Returns the process exit code.
int runSfxgen(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace flipline::sfx
