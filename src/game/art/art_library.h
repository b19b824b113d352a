#pragma once
// Every picture the game shows, by name, painted by our own code on first request and kept for
// the rest of the run (one library per Runtime); pictures of a megabyte or more (whole-screen
// backgrounds) only while something holds them, then painted again when next asked for. Screens ask
// for "icon_gold", "thumb_bike_3", "button_green" and so on; docs/art.md lists the names. An
// unknown name gets a magenta and black check that cannot be missed, and one warning.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "game/art/art_looks.h"

namespace flipline {

class ArtLibrary {
  public:
    ArtLibrary();
    ~ArtLibrary();
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    // The library of the current run.
    static ArtLibrary& Current();

    engine::SpritePtr Get(const std::string& name);
    bool Knows(const std::string& name) const;
    // Every name, grouped by family in a fixed order.
    std::vector<std::string> Names() const;
    // Paints whatever has not been painted yet (a warm-up behind a loading screen), on several
    // threads; the pictures are the same as those painted one by one.
    void PaintAll();
    bool IsPainted(const std::string& name) const;

    // The thumbnails' sources. Without a call, the shipped catalogues are read on first need
    // (assets/data through Resources); a call drops thumbnails painted from older looks.
    void UseLooks(ArtLooks looks);
    void UseCatalogues(const Catalogues& catalogues);

    // The stand-in for unknown names.
    static engine::SpritePtr MakePlaceholder(const std::string& name);

  private:
    struct Impl;
    Impl& impl() const;
    std::unique_ptr<Impl> impl_;
};

}  // namespace flipline
