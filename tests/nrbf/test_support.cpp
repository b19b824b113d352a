/*
 * Reads and writes whole files for the tests and finds the fixtures by name. The fixture functions
 * add the folder and the extension, then go through read_file, so a missing fixture throws with
 * its path instead of passing as empty data.
 */
#include "nrbf/test_support.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace nrbf_test {

std::vector<std::uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    // An empty file gives an empty vector, not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Goes through the binary read, so line ends are not translated and text compares byte for byte.
std::string read_text(const std::string& path) {
    const std::vector<std::uint8_t> bytes = read_file(path);
    return {bytes.begin(), bytes.end()};
}

void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string fixture_path(const std::string& file) {
    return std::string(FLIPLINE_NRBF_FIXTURE_DIR) + "/" + file;
}

std::vector<std::uint8_t> fixture_bytes(const std::string& name) {
    return read_file(fixture_path(name + ".bin"));
}

std::string fixture_text(const std::string& name) {
    return read_text(fixture_path(name + ".txt"));
}

const std::vector<std::string>& fixture_names() {
    // Built on the first call and then shared. Callers pair results with names by index, so the
    // order must not change while a test runs.
    static const std::vector<std::string> names = {
        "game_save_small", "game_save_full", "primitives",    "datetimes",   "boxed",
        "shared",          "cycle",          "null_runs",     "arrays",      "lists",
        "unicode",         "value_types",    "two_libraries", "inheritance", "root_string",
        "root_array",      "tiny_enum",      "untyped",
    };
    return names;
}

}  // namespace nrbf_test
