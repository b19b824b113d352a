#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nrbf_test {

std::vector<std::uint8_t> read_file(const std::string& path);
std::string read_text(const std::string& path);
void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Fixtures written by the standard formatter (tests/nrbf/fixtures, see oracle/).
std::string fixture_path(const std::string& file);
std::vector<std::uint8_t> fixture_bytes(const std::string& name);  // NAME.bin
std::string fixture_text(const std::string& name);                 // NAME.txt, the formatter's view
const std::vector<std::string>& fixture_names();

}  // namespace nrbf_test
