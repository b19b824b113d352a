// libFuzzer target for level files: whatever the level check accepts is built into a running
// engine and stepped for a moment of physics, start gate, hazards and all. A file is either
// refused with a LevelLoadError or built and run; nothing may crash (no Box2D assertion), hang
// or take unbounded memory.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "game/race/level.h"
#include "game/race/level_file.h"

namespace {

engine::Runtime& Engine() {
    static std::unique_ptr<engine::Runtime> runtime = [] {
        std::string dir = (std::filesystem::temp_directory_path() / "flipline-level-fuzz").string();
        std::filesystem::create_directories(dir);
        engine::RuntimeOptions o;
        o.dataDir = dir;
        o.deterministic = true;
        o.randomSeed = 1;
        o.logToStderr = false;
        o.logToFile = false;
        o.allowExternalOpen = false;
        return std::make_unique<engine::Runtime>(o);
    }();
    return *runtime;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Runtime& runtime = Engine();
    flipline::LevelAsset asset;
    try {
        asset = flipline::ParseLevel("fuzz.json",
                                     std::string(reinterpret_cast<const char*>(data), size));
    } catch (const flipline::LevelLoadError&) {
        return 0;  // refused with the file and the object named: fine
    }
    engine::GameObject* root = nullptr;
    try {
        root = asset.levelTemplate.Instantiate();
    } catch (const engine::TemplateError&) {
        return 0;  // also refused, as the race does
    }
    if (auto* level = root->GetComponent<flipline::Level>()) level->GenMesh();
    runtime.RunFrames(20);  // the terrain, the start animation, physics and contacts
    engine::Object::Destroy(root);
    runtime.RunFrames(1);
    return 0;
}
