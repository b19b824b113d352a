#pragma once
// A review page of many pictures: each family on its own rows, big pictures scaled down, a
// label under each, transparency shown on a dark check.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace art_tool {

struct SheetItem {
    std::string name;
    engine::SpritePtr sprite;
};

// zoom > 0 draws every picture at that scale instead of fitting big ones.
std::shared_ptr<engine::Texture> RenderContactSheet(const std::vector<SheetItem>& items,
                                                    int sheetWidth = 2048, float zoom = 0.0f);

}  // namespace art_tool
