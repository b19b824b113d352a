#pragma once
// A fresh deterministic engine per test, with its data folder in a temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime.h"

namespace testing_support {

inline std::string MakeTempDir(const std::string& tag) {
    auto base = std::filesystem::temp_directory_path() / "flipline-tests";
    std::filesystem::create_directories(base);
    std::string pattern = (base / (tag + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

inline engine::RuntimeOptions TestOptions(const std::string& dataDir) {
    engine::RuntimeOptions o;
    o.dataDir = dataDir;
    o.deterministic = true;
    o.randomSeed = 12345;
    o.logToStderr = false;
    o.logToFile = false;
    o.allowExternalOpen = false;
    return o;
}

class RuntimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir = MakeTempDir("rt");
        runtime = std::make_unique<engine::Runtime>(TestOptions(dataDir));
    }
    void TearDown() override {
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    // Ends this runtime and starts another on the same data folder (a restart of the game).
    void Restart() {
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>(TestOptions(dataDir));
    }
    void Frames(int n) { runtime->RunFrames(n); }

    std::string dataDir;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace testing_support
