#pragma once
// Internal: the named pictures, by family. Each family adds its names and painters; the
// library keeps them in this order (the contact sheet's order too).
#include <functional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "game/art/art_looks.h"

namespace flipline::art {

using Painter = std::function<engine::SpritePtr()>;

struct ArtEntry {
    std::string name;
    Painter paint;
};
using ArtEntries = std::vector<ArtEntry>;

void AddCurrencyArt(ArtEntries& out);
void AddThumbnailArt(ArtEntries& out, const ArtLooks& looks);
void AddLevelThumbnailArt(ArtEntries& out, int levelCount);
void AddIconArt(ArtEntries& out);
void AddFlagArt(ArtEntries& out);
void AddPanelArt(ArtEntries& out);
void AddSceneArt(ArtEntries& out);
void AddLogoArt(ArtEntries& out);
void AddRewardArt(ArtEntries& out);

}  // namespace flipline::art
