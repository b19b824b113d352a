#pragma once
// An explosive crate. A bike or rider entering its trigger sets it off: the intact crate
// vanishes, the explosion plays, the debris pieces fly (pushed away from the crate's centre
// when `addForce` is set) and disappear a second later. An optional body it held (a boulder,
// a log) is let go. A respawn or the start animation puts everything back.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math/vector3.h"
#include "engine/object.h"
#include "engine/physics/collision2d.h"
#include "engine/routine.h"
#include "game/race/level_piece.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

namespace flipline {

class TNTController : public engine::Behaviour,
                      public engine::ITriggerHandler2D,
                      public IResettablePiece {
  public:
    static constexpr float kDebrisSeconds = 1.0f;
    static constexpr float kPushMinDistance = 0.00001f;

    // Level file fields (paths), resolved when the crate wakes.
    std::string particleSystemPath;
    std::vector<std::string> itemPaths;
    std::string tntObjectPath;
    std::string round2DPath;
    float forceAdd = 10.0f;
    bool addForce = false;

    engine::Ref<engine::ParticleSystem> _particleSystem;
    std::vector<engine::Ref<engine::Rigidbody2D>> items;
    engine::Ref<engine::GameObject> tntObject;
    engine::Ref<engine::Rigidbody2D> _round2D;
    // Local pose of each piece before the first frame.
    std::vector<engine::Vector3> originItemsPos, originItemsRot;
    bool isExploded = false;

    void Explosion();
    // Lets go of the held body.
    void ObjReadly();
    void OnResetAnim();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    int resetGroup() const override { return kCrates; }
    void ResetPiece() override { OnResetAnim(); }
    bool resetOnStart() const override { return true; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine ClearDebris();
    void Push(engine::Rigidbody2D& piece);

    engine::Coroutine debris_;
};

}  // namespace flipline
