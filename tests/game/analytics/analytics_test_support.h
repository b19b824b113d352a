#pragma once
// A run with fast local services, a FirebaseManager, and the events it writes read back as
// short texts: Level_all_start(mode_id="1", level_id="5", car_id="2") — text values quoted,
// whole numbers bare, reals with an "r". The "network" parameter every event must end with is
// checked here and left out of the text.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/application.h"
#include "engine/game_object.h"
#include "game/analytics/firebase_manager.h"
#include "game/data/data_manager.h"
#include "services/analytics_reader.h"
#include "services/analytics_service.h"
#include "services/config_value.h"
#include "services/event_files.h"
#include "services/remote_config_service.h"
#include "support/runtime_fixture.h"

namespace analytics_test {

inline std::string NetworkName() {
    return engine::Application::internetReachability() == engine::NetworkReachability::NotReachable
               ? "NotReachable"
               : "ReachableViaLocalAreaNetwork";
}

inline std::string ValueText(const services::EventParameter::Value& v) {
    if (const auto* text = std::get_if<std::string>(&v)) return "\"" + *text + "\"";
    if (const auto* whole = std::get_if<int64_t>(&v)) return std::to_string(*whole);
    return services::RealToText(std::get<double>(v)) + "r";
}

// `network` is the reachability the event must carry.
inline std::string EventText(const services::RecordedEvent& e, const std::string& network) {
    std::string text = e.name + "(";
    const auto& params = e.params;
    bool endsWithNetwork = !params.empty() && params.back().name == "network" &&
                           params.back().value == services::EventParameter::Value(network);
    size_t shown = endsWithNetwork ? params.size() - 1 : params.size();
    for (size_t i = 0; i < shown; ++i)
        text += (i ? ", " : "") + params[i].name + "=" + ValueText(params[i].value);
    text += ")";
    if (!endsWithNetwork) text += " <without network=\"" + network + "\" last>";
    return text;
}

class AnalyticsRun : public testing_support::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        ConfigureServices(services::DependencyStatus::Available);
    }

    // No simulated latency: the answers come as soon as the worker threads get to them.
    void ConfigureServices(services::DependencyStatus dependencies,
                           services::RemoteConfigService::Options remote = {}) {
        services::AnalyticsService::Options a;
        a.dependencyLatency = std::chrono::milliseconds(0);
        a.dependencyOutcome = dependencies;
        services::AnalyticsService::Get().Configure(a);
        remote.minLatency = remote.maxLatency = std::chrono::milliseconds(0);
        services::RemoteConfigService::Get().Configure(std::move(remote));
    }

    flipline::FirebaseManager* MakeManager(bool logDebug = false) {
        auto* object = engine::GameObject::Create("FirebaseManager");
        object->SetActive(false);
        auto* m = object->AddComponent<flipline::FirebaseManager>();
        m->logDebug = logDebug;
        object->SetActive(true);
        return m;
    }

    // A bare manager with the constructor's tuning values (no catalogues needed).
    flipline::DataManager* MakeDataManager() {
        return engine::GameObject::Create("DataManager")->AddComponent<flipline::DataManager>();
    }

    // Frames until `done`, for at most a few seconds of wall time (the services answer from
    // their own threads).
    bool RunUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Starts the manager and waits until analytics may send.
    void StartAnalytics(flipline::FirebaseManager* m) {
        m->InitFirebase();
        ASSERT_TRUE(RunUntil([] {
            return flipline::FirebaseManager::AnalyticStatus() ==
                   flipline::FirebaseStatus::Initialized;
        }));
    }

    std::vector<services::RecordedEvent> Written() {
        services::AnalyticsService::Get().Flush();
        std::string path = services::EventsFileIn(dataDir);
        if (!std::filesystem::exists(path)) return {};
        return services::ReadEvents(path).events;
    }

    // Events written since the last call, as texts.
    std::vector<std::string> NewEvents() {
        std::vector<services::RecordedEvent> all = Written();
        std::vector<std::string> texts;
        for (size_t i = seen_; i < all.size(); ++i)
            texts.push_back(EventText(all[i], NetworkName()));
        seen_ = all.size();
        return texts;
    }

  private:
    size_t seen_ = 0;
};

}  // namespace analytics_test
