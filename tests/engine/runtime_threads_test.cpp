// Runs on several threads at once: each thread sees only its own engine, and a thread working
// for a run writes its log lines into that run's log.
#include <gtest/gtest.h>

#include <barrier>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/time.h"
#include "support/runtime_fixture.h"

namespace {

using namespace engine;

struct Counter : Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RuntimeThreadsTest, RunsOnTwoThreadsAtOnceSeeOnlyThemselves) {
    std::string dirs[2] = {testing_support::MakeTempDir("rt-a"),
                           testing_support::MakeTempDir("rt-b")};
    // Both engines exist and run at the same time: every frame of one lies between frames of
    // the other.
    std::barrier together(2);
    int updates[2] = {0, 0};
    bool sawOther[2] = {true, true};
    auto run = [&](int which, int frames) {
        Runtime runtime(testing_support::TestOptions(dirs[which]));
        GameObject* mine = GameObject::Create(which == 0 ? "A" : "B");
        auto* counter = mine->AddComponent<Counter>();
        together.arrive_and_wait();
        for (int i = 0; i < frames; ++i) {
            runtime.RunFrame();
            together.arrive_and_wait();
        }
        updates[which] = counter->updates;
        sawOther[which] = GameObject::Find(which == 0 ? "B" : "A") != nullptr;
        EXPECT_EQ(&Runtime::Current(), &runtime);
        EXPECT_EQ(Time::frameCount(), frames);
        together.arrive_and_wait();
    };
    std::thread a(run, 0, 30), b(run, 1, 30);
    a.join();
    b.join();
    EXPECT_EQ(updates[0], 30);
    EXPECT_EQ(updates[1], 30);
    EXPECT_FALSE(sawOther[0]);
    EXPECT_FALSE(sawOther[1]);
    EXPECT_EQ(Runtime::TryCurrent(), nullptr) << "this thread runs no engine";
    for (const std::string& d : dirs)
        std::filesystem::remove_all(d);
}

TEST(RuntimeThreadsTest, HelperThreadsReachTheirRunOrNoneWhenSeveralRun) {
    std::string dirs[2] = {testing_support::MakeTempDir("rt-log-a"),
                           testing_support::MakeTempDir("rt-log-b")};
    std::barrier together(2);
    auto run = [&](int which) {
        RuntimeOptions o = testing_support::TestOptions(dirs[which]);
        o.logToFile = true;
        Runtime runtime(o);
        together.arrive_and_wait();  // both running
        if (which == 0) {
            std::shared_ptr<Logger> log = Debug::CurrentLogger();
            std::thread bound([log] {
                Debug::BindThreadLogger(log);
                Debug::LogWarning("from the worker of A");
            });
            bound.join();
            // With two runs a helper cannot tell which it works for.
            std::thread stranger([] {
                EXPECT_EQ(Runtime::TryCurrent(), nullptr);
                Debug::Log("from a stranger");
            });
            stranger.join();
        }
        Debug::Log(which == 0 ? "from A" : "from B");
        together.arrive_and_wait();
    };
    std::thread a(run, 0), b(run, 1);
    a.join();
    b.join();
    std::string logA = ReadFile(dirs[0] + "/flipline.log"),
                logB = ReadFile(dirs[1] + "/flipline.log");
    EXPECT_NE(logA.find("[Warning] from the worker of A\n"), std::string::npos) << logA;
    EXPECT_NE(logA.find("[Log] from A\n"), std::string::npos) << logA;
    EXPECT_EQ(logA.find("stranger"), std::string::npos) << logA;
    EXPECT_EQ(logB, "[Log] from B\n");

    // Alone, a run is the process's: a helper thread reaches it (and hands it work).
    {
        Runtime runtime(testing_support::TestOptions(dirs[0]));
        Runtime* seen = nullptr;
        std::thread helper([&] { seen = Runtime::TryCurrent(); });
        helper.join();
        EXPECT_EQ(seen, &runtime);
    }
    for (const std::string& d : dirs)
        std::filesystem::remove_all(d);
}

}  // namespace
