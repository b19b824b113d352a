// libFuzzer target for the game's save decoder, the record on top of the file format: whatever
// it loads must come back the same through the writer and through the inspector's JSON (the
// values exactly, the bytes of a written record too), and nothing may crash, hang or take
// unbounded memory on the way.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "game/data/save_codec.h"
#include "game/data/save_json.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "save fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    flipline::GameData loaded;
    try {
        loaded = flipline::DecodeGameData(std::span<const std::uint8_t>(data, size));
    } catch (const flipline::SaveFormatError&) {
        return 0;  // a damaged save is refused, which is what the game expects
    }
    std::vector<std::uint8_t> written;
    try {
        // Compared as written bytes, which also holds for NaN floats.
        written = flipline::EncodeGameData(loaded);
        if (flipline::EncodeGameData(flipline::DecodeGameData(written)) != written)
            Fail("the record written reads back differently");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Fail("a record the decoder loaded does not write and read back");
    }
    // What `save show` prints, `save write` takes back: the same record, the same bytes.
    try {
        std::string shown = flipline::GameDataToJson(loaded).dump(2);
        flipline::GameData back = flipline::GameDataFromJson(nlohmann::json::parse(shown));
        if (flipline::EncodeGameData(back) != written) Fail("show then write gives another record");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Fail("a record the game loads cannot be shown and written back");
    }
    return 0;
}
