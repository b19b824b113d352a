// Renders the game's pictures for review:
//   flipline-art sheet OUT.png [PREFIX [ZOOM]]
//                                   every named picture (or those starting with PREFIX, at
//                                   ZOOM times their size) on one contact sheet
//   flipline-art one NAME OUT.png   a single picture at its own size
//   flipline-art list               the names, with sizes
//   flipline-art time               how long painting each family and everything takes
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "contact_sheet.h"
#include "engine/runtime.h"
#include "game/art/art_library.h"

namespace {

// Gives the runtime a data directory of the tool's own under the system's temporary directory.
engine::RuntimeOptions ToolOptions() {
    engine::RuntimeOptions o;
    o.dataDir = (std::filesystem::temp_directory_path() / "flipline-art").string();
    o.deterministic = true;
    o.logToFile = false;
    o.allowExternalOpen = false;
    return o;
}

int Sheet(const std::string& out, const std::string& prefix, float zoom) {
    auto& lib = flipline::ArtLibrary::Current();
    std::vector<art_tool::SheetItem> items;
    // rfind with position 0 can match only at the start, so this is a prefix test, and an empty
    // prefix accepts every name.
    for (const std::string& name : lib.Names())
        if (name.rfind(prefix, 0) == 0) items.push_back({name, lib.Get(name)});
    auto sheet = art_tool::RenderContactSheet(items, 2048, zoom);
    if (!sheet->SavePng(out)) {
        std::cerr << "cannot write " << out << "\n";
        return 1;
    }
    std::cout << items.size() << " pictures on " << out << " (" << sheet->width() << "x"
              << sheet->height() << ")\n";
    return 0;
}

int One(const std::string& name, const std::string& out) {
    auto& lib = flipline::ArtLibrary::Current();
    // Checked before Get so that a mistyped name ends in a message and exit code 1.
    if (!lib.Knows(name)) {
        std::cerr << "no picture named " << name << "\n";
        return 1;
    }
    auto sprite = lib.Get(name);
    if (!sprite->texture->SavePng(out)) {
        std::cerr << "cannot write " << out << "\n";
        return 1;
    }
    std::cout << name << " " << sprite->texture->width() << "x" << sprite->texture->height()
              << " -> " << out << "\n";
    return 0;
}

int List() {
    auto& lib = flipline::ArtLibrary::Current();
    for (const std::string& name : lib.Names()) {
        auto s = lib.Get(name);
        std::cout << name << " " << s->texture->width() << "x" << s->texture->height();
        const auto& b = s->border;
        // The border is printed only when its four sides add up to more than zero, so pictures
        // without one get a shorter line.
        if (b.x + b.y + b.z + b.w > 0)
            std::cout << " border " << b.x << "," << b.y << "," << b.z << "," << b.w;
        std::cout << "\n";
    }
    return 0;
}

// Cuts at the last underscore, so "loading_bg_1" counts under "loading_bg". Icons and flags are
// cut at the first one, so that names with several underscores still add up under "icon" or
// "flag". This is not the grouping of the contact sheet, which files "loading_bg_1" under
// "loading".
std::string FamilyOf(const std::string& name) {
    size_t cut = name.find_last_of('_');
    if (name.rfind("icon_", 0) == 0 || name.rfind("flag_", 0) == 0) cut = name.find('_');
    return cut == std::string::npos ? name : name.substr(0, cut);
}

int Time() {
    using Clock = std::chrono::steady_clock;
    auto& lib = flipline::ArtLibrary::Current();
    auto names = lib.Names();
    // Sums start at zero when a family is first seen, and the map's ordering makes the report
    // alphabetical.
    std::map<std::string, double> families;
    std::string slowest;
    double slowestMs = 0, total = 0;
    for (const std::string& name : names) {
        auto t0 = Clock::now();
        // The sprite is discarded, since just the time of the call matters here.
        lib.Get(name);
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        families[FamilyOf(name)] += ms;
        total += ms;
        // The comparison is strict, so on a tie the earlier name is kept.
        if (ms > slowestMs) slowestMs = ms, slowest = name;
    }
    for (auto& [family, ms] : families)
        std::cout << family << ": " << ms << " ms\n";
    std::cout << "slowest: " << slowest << " " << slowestMs << " ms\n";
    std::cout << "all " << names.size() << " pictures one by one: " << total << " ms\n";
    // The start-up path: a fresh library painting everything at once.
    flipline::ArtLibrary fresh;
    // The clock starts after the library is constructed, so this figure covers PaintAll alone,
    // unlike the start-up benchmark, which also counts construction.
    auto t0 = Clock::now();
    fresh.PaintAll();
    double all = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    std::cout << "PaintAll on a fresh library: " << all << " ms\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string verb = argc > 1 ? argv[1] : "";
    // Created before any command runs and destroyed when main returns, so it outlives the work of
    // whichever verb is chosen.
    engine::Runtime runtime(ToolOptions());
    // argc counts the program and the verb, so 3 to 5 means OUT.png plus up to two optional
    // arguments. An omitted zoom becomes 0, which lets the sheet choose a scale by picture size.
    if (verb == "sheet" && argc >= 3 && argc <= 5)
        return Sheet(argv[2], argc > 3 ? argv[3] : "", argc > 4 ? std::stof(argv[4]) : 0.0f);
    if (verb == "one" && argc == 4) return One(argv[2], argv[3]);
    if (verb == "list" && argc == 2) return List();
    if (verb == "time" && argc == 2) return Time();
    std::cerr
        << "usage: flipline-art sheet OUT.png [PREFIX [ZOOM]] | one NAME OUT.png | list | time\n";
    // Exit code 2 marks a wrong command line, while 1 means that a command failed.
    return 2;
}
