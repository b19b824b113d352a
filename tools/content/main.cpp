// Authoring tool for the catalogue files in assets/data:
//   flipline-content check [DIR]   reports broken references, one line each; exit 1 if any
//   flipline-content force [DIR]   numbers, names and fills the catalogues as authored data
//                                  expects (index = position, default ownership, upgrade lines)
#include <iostream>
#include <string>

#include "game/data/catalogue_files.h"

#ifndef FLIPLINE_ASSETS_DIR
#define FLIPLINE_ASSETS_DIR "assets"
#endif

namespace {

int Check(const std::string& dir) {
    flipline::Catalogues c = flipline::ReadCatalogues(dir);
    auto problems = flipline::CheckContent(c, dir);
    for (auto& p : problems)
        std::cerr << p.Text() << "\n";
    if (problems.empty()) std::cout << "content ok: " << dir << "\n";
    return problems.empty() ? 0 : 1;
}

int Force(const std::string& dir) {
    flipline::Catalogues c = flipline::ReadCatalogues(dir);
    flipline::ForceAllData(c);
    flipline::WriteCatalogues(c, dir);
    std::cout << "catalogues filled in " << dir << "\n";
    return Check(dir);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: flipline-content check|force [DIR]\n";
        return 2;
    }
    std::string verb = argv[1];
    std::string dir = argc == 3 ? argv[2] : std::string(FLIPLINE_ASSETS_DIR) + "/data";
    try {
        if (verb == "check") return Check(dir);
        if (verb == "force") return Force(dir);
    } catch (const flipline::ContentError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cerr << "flipline-content: unknown verb '" << verb << "'\n";
    return 2;
}
