#pragma once
// Internal: the per-run physics world. Owns the Box2D world, steps it in the engine's fixed
// step (or on Physics2D::Simulate), keeps Transforms and bodies in sync and delivers contacts.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "engine/event.h"
#include "engine/physics/detail/contact_tracker.h"
#include "engine/runtime.h"

namespace engine {

class Rigidbody2D;
class Collider2D;
class Joint2D;
struct FixtureLinkData;

class PhysicsWorld final : public FrameSystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Get();
    // Null when no physics was used in this run (or it has gone).
    static PhysicsWorld* Find();

    b2World& native() { return *world_; }
    // A static body at the origin, for joints tied to the world.
    b2Body* groundBody() const { return ground_; }
    int order() const override { return 100; }
    void FixedStep(float dt) override;
    bool Simulate(float dt);
    bool stepping() const { return stepping_; }
    long stepCount() const { return steps_; }

    bool autoSimulation = true;
    int velocityIterations = 8;
    int positionIterations = 3;
    bool queriesHitTriggers = true;
    Event<float> beforeStep;
    Event<float> afterStep;

    // Layers.
    const std::string& LayerName(int layer) const { return layerNames_.at(layer); }
    void SetLayerName(int layer, const std::string& name) { layerNames_.at(layer) = name; }
    int LayerOf(const std::string& name) const;
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    void SetPairIgnored(int colliderA, int colliderB, bool ignore);
    bool PairIgnored(int colliderA, int colliderB) const;
    bool ShouldCollide(const FixtureLinkData& a, const FixtureLinkData& b) const;
    // Box2D re-checks the filter of every fixture's contacts.
    void RefilterAll();

    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void AddStaticCollider(Collider2D* c);
    void RemoveStaticCollider(Collider2D* c);
    void AddJoint(Joint2D* j);
    void RemoveJoint(Joint2D* j);
    // A body came into being: joints waiting for it are built.
    void OnBodyCreated(Rigidbody2D* rb);
    // A body is about to go: joints on it are taken down first (Box2D would free them).
    void OnBodyDestroying(Rigidbody2D* rb);

    ContactTracker& contacts() { return contacts_; }
    // Called before a body is made: a world left with no body, collider or joint is replaced
    // by a new one (gravity and layer rules kept).
    void StartOverIfEmpty();

  private:
    class Filter : public b2ContactFilter {
      public:
        explicit Filter(PhysicsWorld& w) : world_(w) {}
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

      private:
        PhysicsWorld& world_;
    };

    void MakeWorld(b2Vec2 gravity);
    void PushMovedTransforms(float dt);
    void WriteTransforms();
    void CheckJointBreaks(float dt);

    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    Filter filter_{*this};
    ContactTracker contacts_;
    std::array<std::string, 32> layerNames_;
    std::array<uint32_t, 32> collides_{};
    std::set<std::pair<int, int>> ignoredPairs_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> staticColliders_;
    std::vector<Joint2D*> joints_;
    std::vector<Joint2D*> jointsNow_;  // CheckJointBreaks' snapshot
    bool stepping_ = false;
    long steps_ = 0;
    bool registered_ = false;
    bool used_ = false;
};

}  // namespace engine
