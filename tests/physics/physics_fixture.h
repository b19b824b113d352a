/*
 * Builds the floor, boxes and balls that the physics tests drop, join and query. The makers name
 * and place an object, add its components and return the part the tests work with: the collider
 * for the floor, which has no body, and the Rigidbody2D for the others.
 */
#pragma once
// A fresh runtime per test with helpers to make simple bodies; one frame is one physics step.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "support/runtime_fixture.h"

namespace physics_testing {

class PhysicsTest : public testing_support::RuntimeTest {
  protected:
    // A static floor whose top is at y = 0.
    engine::BoxCollider2D* MakeGround(float width = 200.0f, const char* name = "Ground") {
        auto* g = engine::GameObject::Create(name);
        g->setLayer(engine::LayerMask::kGround);
        // Half the 1 m height set below, so the top is at -0.5 + 0.5 = 0. Change both together.
        g->transform()->setPosition({0.0f, -0.5f, 0.0f});
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->setSize({width, 1.0f});
        return box;
    }
    engine::Rigidbody2D* MakeBox(engine::Vector2 at, engine::Vector2 size = {1.0f, 1.0f},
                                 const char* name = "Box") {
        auto* g = engine::GameObject::Create(name);
        // The position is the centre: a 1 m box rests on the floor at y = 0.5.
        g->transform()->setPosition({at.x, at.y, 0.0f});
        auto* rb = g->AddComponent<engine::Rigidbody2D>();
        g->AddComponent<engine::BoxCollider2D>()->setSize(size);
        return rb;
    }
    engine::Rigidbody2D* MakeBall(engine::Vector2 at, float radius = 0.5f,
                                  const char* name = "Ball") {
        auto* g = engine::GameObject::Create(name);
        g->transform()->setPosition({at.x, at.y, 0.0f});
        auto* rb = g->AddComponent<engine::Rigidbody2D>();
        g->AddComponent<engine::CircleCollider2D>()->setRadius(radius);
        return rb;
    }
    // At 60 steps a second, Steps(60) is one second.
    void Steps(int n) { Frames(n); }
};

}  // namespace physics_testing
