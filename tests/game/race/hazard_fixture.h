#pragma once
// Level pieces on their own: built from level-file text without a race (the physics steps by
// itself, one step a frame), with flat ground, a bike on it and probe bodies that tests move
// into and out of the pieces. Race-based tests use the race fixture's StartRace.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bike/bike_physics.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/transform.h"
#include "game/audio/sound_fx.h"
#include "game/race/level_file.h"
#include "race_fixture.h"

namespace hazard_testing {

// A level file around these children (JSON list items) with a spawn point.
inline std::string LevelAround(const std::string& children) {
    return R"({"format": "flipline-level", "version": 1, "root": {"name": "Pieces",
      "components": [{"type": "Level", "startPoint": "Spawn"}],
      "children": [{"name": "Spawn"}, )" +
           children + "]}}";
}

// Expects a level around `children` to be refused, naming the file, `object` and `message`.
inline void ExpectRefused(const std::string& children, const char* what, const char* object,
                          const char* message) {
    try {
        flipline::ParseLevel("levels/bad.json", LevelAround(children));
        ADD_FAILURE() << what << ": accepted";
    } catch (const flipline::LevelLoadError& e) {
        std::string m = e.what();
        EXPECT_EQ(m.rfind("levels/bad.json: ", 0), 0u) << m;
        EXPECT_NE(m.find(object), std::string::npos) << m;
        EXPECT_NE(m.find(message), std::string::npos) << m;
    }
}

// A race level: flat ground from x = -30 to 300, the start gate at 0, then these children.
inline std::string RaceLevelWith(const std::string& children) {
    return R"({"format": "flipline-level", "version": 1, "root": {"name": "HazardRace",
      "components": [{"type": "Level", "startPoint": "StartGate/Spawn", "startAnim": "StartGate"}],
      "children": [
        {"name": "Ground", "components": [{"type": "Terrain",
          "points": [[-30, 0], [0, 0], [100, 0], [200, 0], [300, 0]]}]},
        {"name": "StartGate", "piece": "start_gate"}, )" +
           children + "]}}";
}

class HazardTest : public race_testing::RaceTest {
  protected:
    // Builds the pieces (no race); returns the level's root object.
    engine::GameObject* Build(const std::string& children) {
        flipline::LevelAsset asset =
            flipline::ParseLevel("levels/pieces.json", LevelAround(children));
        root_ = asset.levelTemplate.Instantiate();
        return root_;
    }
    // The object at a path under the built root.
    engine::GameObject* At(const std::string& path) const {
        engine::Transform* t = root_->transform()->Find(path);
        EXPECT_NE(t, nullptr) << "no object at " << path;
        return t ? t->gameObject() : nullptr;
    }
    template <class T>
    T* Get(const std::string& path) const {
        engine::GameObject* g = At(path);
        return g ? g->GetComponent<T>() : nullptr;
    }

    // Static ground with its top at y = 0 from x = -50 to x = 350.
    void FlatGround() {
        auto* g = engine::GameObject::Create("Ground");
        g->setLayer(engine::LayerMask::kGround);
        g->transform()->setPosition({150.0f, -1.0f, 0.0f});
        g->AddComponent<engine::BoxCollider2D>()->setSize({400.0f, 2.0f});
    }
    // A bike standing on the ground at x, driven by `touch`.
    bike::BikePhysics* MakeBike(float x) {
        auto* g = engine::GameObject::Create("Bike");
        bike::BikeTuning tuning = bike::BikeTuning::Trail();
        g->transform()->setPosition({x, 0.44f + tuning.wheelRadius, 0.0f});
        auto* b = g->AddComponent<bike::BikePhysics>();
        b->Setup(tuning);
        b->SetTouchInput(&touch);
        return b;
    }
    // A weightless ball with this tag, moved only by the test.
    engine::Rigidbody2D* Probe(const std::string& tag, engine::Vector2 at, float radius = 0.3f) {
        auto* g = engine::GameObject::Create("Probe-" + tag);
        g->setTag(tag);
        g->setLayer(tag == "bike" ? engine::LayerMask::kBike : engine::LayerMask::kPlayer);
        g->transform()->setPosition({at.x, at.y, 0.0f});
        auto* rb = g->AddComponent<engine::Rigidbody2D>();
        rb->setGravityScale(0.0f);
        g->AddComponent<engine::CircleCollider2D>()->setRadius(radius);
        return rb;
    }
    static void MoveTo(engine::Rigidbody2D* rb, engine::Vector2 at) {
        rb->transform()->setPosition({at.x, at.y, 0.0f});
        rb->setVelocity({});
    }
    // Players of the named effect alive now.
    static int Playing(const std::string& clip) {
        int n = 0;
        for (auto* s : engine::FindObjectsOfType<engine::AudioSource>())
            n += s->gameObject()->name() == "TempAudio - " + clip;
        return n;
    }
    // The effects the pieces play, as silent clips of their names.
    static flipline::SoundFX* MakeSounds() {
        auto* fx = engine::GameObject::Create("SoundFX")->AddComponent<flipline::SoundFX>();
        auto quiet = [](const char* name) {
            return engine::AudioClip::Create(name, std::vector<float>(44100 * 5, 0.0f), 1, 44100);
        };
        fx->explosion = quiet("explosion");
        fx->hitBike = quiet("hitBike");
        return fx;
    }

    engine::GameObject* root_ = nullptr;
};

}  // namespace hazard_testing
