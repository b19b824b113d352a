#pragma once
// The real game with the local ad network set as a test needs it, and ways to read what the
// network's log holds and to act on the advertisement on screen.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/application.h"
#include "engine/time.h"
#include "engine/ui/ui.h"
#include "game/ads/ad_overlay.h"
#include "game/ads/ads_controller.h"
#include "game/core/game_manager.h"
#include "game/core/game_scenes.h"
#include "game/core/ui_loading.h"
#include "game/data/data_manager.h"
#include "services/ad_network.h"
#include "services/consent_service.h"
#include "support/runtime_fixture.h"

namespace ads_test {

using flipline::AdOverlay;
using flipline::AdsController;

class AdsGameTest : public testing_support::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::Screen::SetSize(1280, 720);
        for (auto& [format, f] : settings.formats)
            f.latency = 0.2;
    }

    // Starts the game with `settings` and runs until the controller is up.
    void Start() {
        services::AdNetwork::Get().Configure(settings);
        services::ConsentService::Get().Configure(settings.consent);
        ASSERT_TRUE(flipline::StartGame({}));
        ASSERT_TRUE(RunUntil([] { return AdsController::Instance() != nullptr; }));
    }

    // Start-up finished and the loading screen gone.
    bool StartedUp() {
        return RunUntil([] {
            auto* gm = flipline::GameManager::Instance();
            auto* loading = flipline::UILoading::Instance();
            return gm && gm->completeInit && loading && !loading->isLoading;
        });
    }

    // Steps frames until done. The ad network answers from its own thread in wall time while
    // frames take no wall time at all, so a busy machine could let a minute of game time pass
    // before an answer: each frame here leaves the network a millisecond, and stepping goes on
    // until both the limit and a few wall seconds have passed.
    bool RunUntil(const std::function<bool()>& done, int limit = 1800) {
        const auto floor = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (int i = 0; i < limit || std::chrono::steady_clock::now() < floor; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1);
        }
        return done();
    }
    void Seconds(double s) { Frames(int(s * 60.0 + 0.5)); }

    AdsController& ads() { return *AdsController::Instance(); }
    AdOverlay* overlay() { return dynamic_cast<AdOverlay*>(services::AdNetwork::Get().surface()); }
    std::optional<services::AdFormat> Showing() { return overlay()->showing(); }

    // Waits until the advertisement on screen may be closed, and closes it.
    void CloseWhenAllowed() {
        ASSERT_TRUE(RunUntil([this] { return overlay()->closable(); }, 900));
        overlay()->closeBtn->Press();
        Frames(2);
    }

    std::vector<nlohmann::json> Log() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(services::AdNetwork::Get().requestLogPath());
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // The units of the requests of one format, in the order asked.
    std::vector<std::string> Requested(services::AdFormat format) {
        std::vector<std::string> units;
        for (const auto& l : Log())
            if (l["event"] == "request" && l["format"] == services::AdFormatName(format))
                units.push_back(l["unit"]);
        return units;
    }
    int Count(const std::string& event) {
        int n = 0;
        for (const auto& l : Log())
            n += l["event"] == event;
        return n;
    }

    flipline::GameConfig& config() { return flipline::DataManager::Instance()->gameConfig(); }

    services::AdNetworkSettings settings;
};

}  // namespace ads_test
