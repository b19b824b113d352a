/*
 * Builds the scenes for the bike tests and moves them forward in time. A test makes ground and a
 * bike, sets flags in the fixture's fake touch, runs frames and then reads the bike. The ground is
 * not made by the fixture on its own, so a test or a derived fixture has to ask for it. Every bike
 * made here listens to the same touch object.
 */
#pragma once
// A runtime with flat ground and a bike on it; one frame is one physics step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "bike/bike_physics.h"
#include "engine/game_object.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/joints2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "support/runtime_fixture.h"

namespace bike_testing {

// Plain flags stand in for the buttons. Nothing resets them between frames, so a flag means a
// button held down until the test clears it.
struct FakeTouch : bike::ITouchInputSource {
    bool gas = false, brake = false, ccw = false, cw = false;
    bool GasPressed() const override { return gas; }
    bool BrakePressed() const override { return brake; }
    bool RotateCounterClockwisePressed() const override { return ccw; }
    bool RotateClockwisePressed() const override { return cw; }
};

class BikeTest : public testing_support::RuntimeTest {
  protected:
    // Static ground with its top at y = 0 from x = -50 to x = 2000.
    engine::GameObject* MakeFlatGround() {
        auto* g = engine::GameObject::Create("Ground");
        g->setLayer(engine::LayerMask::kGround);
        // Centre 975 and width 2050 give the edges -50 and 2000; centre -1 and height 2 put the
        // top at 0.
        g->transform()->setPosition({975.0f, -1.0f, 0.0f});
        g->AddComponent<engine::BoxCollider2D>()->setSize({2050.0f, 2.0f});
        return g;
    }
    // A bike standing with its wheels on the ground at x.
    bike::BikePhysics* MakeBike(const bike::BikeTuning& tuning = bike::BikeTuning::Trail(),
                                engine::Vector2 at = {0.0f, 0.0f}) {
        auto* g = engine::GameObject::Create("Bike");
        // The root is placed before the component is added and set up, so nothing has to be moved
        // afterwards. A larger at.y starts the bike that much higher, in the air.
        g->transform()->setPosition({at.x, at.y + 0.42f + tuning.wheelRadius + 0.02f, 0.0f});
        auto* b = g->AddComponent<bike::BikePhysics>();
        b->Setup(tuning);
        b->SetTouchInput(&touch);
        return b;
    }
    // Rounds to the nearest frame, as a cast alone would lose one when the product lands just
    // below a whole number; 2.5 s are 150 frames.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }

    // Runs the frames itself, with the buttons as they are, so the world has moved on when it
    // returns. Zero frames give 0.
    static float HighestSpeed(bike::BikePhysics* b, int frames, engine::Runtime& rt) {
        float top = 0.0f;
        for (int i = 0; i < frames; ++i) {
            rt.RunFrame();
            top = std::max(top, b->Speed());
        }
        return top;
    }

    FakeTouch touch;
};

// Every body's position and angle as raw bits.
inline std::vector<uint32_t> PoseBits(const bike::BikePhysics& b) {
    // Three words for each body in the order of AllBodies, so two results compare only if the
    // bikes list their bodies alike.
    std::vector<uint32_t> bits;
    for (engine::Rigidbody2D* rb : b.AllBodies()) {
        float v[3] = {rb->position().x, rb->position().y, rb->rotation()};
        for (float f : v) {
            uint32_t u;
            // Copying the bits makes the comparison exact: even 0 and -0 count as different.
            std::memcpy(&u, &f, sizeof u);
            bits.push_back(u);
        }
    }
    return bits;
}

}  // namespace bike_testing
