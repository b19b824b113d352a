#pragma once
// A data manager on the shipped catalogues, loaded to the end, in a test's runtime.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "game/data/data_manager.h"

#ifndef FLIPLINE_ASSETS_DIR
#define FLIPLINE_ASSETS_DIR "assets"
#endif

namespace data_test {

// `frames` runs the test's frames (its runtime's RunFrames).
inline flipline::DataManager* StartDataManager(const std::function<void(int)>& frames) {
    auto* g = engine::GameObject::Create("DataManager");
    g->SetActive(false);
    auto* dm = g->AddComponent<flipline::DataManager>();
    EXPECT_TRUE(dm->LoadDefinitions(std::string(FLIPLINE_ASSETS_DIR) + "/data"));
    g->SetActive(true);
    dm->StartCoroutine(dm->DoLoad());
    for (int i = 0; i < 10 && !dm->isLoaded; ++i)
        frames(1);
    EXPECT_TRUE(dm->isLoaded);
    return dm;
}

}  // namespace data_test
