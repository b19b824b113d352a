#pragma once
// The real game started from a player record, up to the garage: the prompts answered, today's
// calendar day claimed and no advertisements, so nothing covers the garage when the test
// begins.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/ui/ui.h"
#include "engine/wall_time.h"
#include "game/core/game_manager.h"
#include "game/core/game_scenes.h"
#include "game/core/ui_loading.h"
#include "game/data/data_manager.h"
#include "game/data/file_data_helper.h"
#include "game/data/save_codec.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_toast.h"
#include "support/runtime_fixture.h"

namespace garage_test {

class GarageGameTest : public testing_support::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::Screen::SetSize(1920, 1080);
    }

    // A returning player: prompts answered, today claimed; `edit` changes the record first.
    static flipline::GameData ReturningPlayer() {
        flipline::GameData g;
        g.chooseLang = true;
        g.chooseAge = true;
        g.dayLogin = 1;
        g.lastLogin = engine::WallTime::UtcNow();
        return g;
    }

    // Writes the record as the save file and starts the game on it; true once the garage is
    // up with the loading screen gone.
    bool StartFrom(const flipline::GameData& record) {
        flipline::FileDataHelper::Save(engine::Application::identifier(), record, nullptr);
        // No advertisement ever fills: none covers the garage or stops the clock. Rewards are
        // raised by the tests themselves.
        std::ofstream(dataDir + "/ad_network.json") << R"({"fill": 0})";
        if (!flipline::StartGame({})) return false;
        return RunUntil([] {
            auto* gm = flipline::GameManager::Instance();
            auto* loading = flipline::UILoading::Instance();
            auto* ui = flipline::UIManager::Instance();
            return gm && gm->completeInit && loading && !loading->isLoading && ui &&
                   ui->lastStateActive == flipline::UIGameState::Garage;
        });
    }
    bool StartReturning() { return StartFrom(ReturningPlayer()); }

    // Runs frames until `done` holds; false after `limit` frames.
    bool RunUntil(const std::function<bool()>& done, int limit = 1500) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // The save file as it is on disk now.
    static flipline::GameData OnDisk() {
        std::string path = flipline::FileDataHelper::PathOf(flipline::DataManagerBase::SAVEFILE());
        return flipline::DecodeGameData(*engine::files::ReadAll(path));
    }
    // The notice up now ("" when none).
    static std::string Toast() {
        flipline::UIToast* toast = flipline::UIToast::Instance();
        return toast && toast->isShow() && toast->message ? toast->message->text() : "";
    }

    flipline::DataManager* dm() const { return flipline::DataManager::Instance(); }
    flipline::GameManager* gm() const { return flipline::GameManager::Instance(); }
};

}  // namespace garage_test
