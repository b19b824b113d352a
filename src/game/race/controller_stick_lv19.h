#pragma once
// A scripted falling stick: a log, a post or a tower that a tweened piece sets going when the
// bike rides past. Each type has its own fixed motion to a place of its level (turning over,
// sliding down), after which its body is let go to fall; a respawn puts it back, held.
#include <string>

#include "engine/component.h"
#include "engine/math/vector3.h"
#include "engine/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Rigidbody2D;
}

namespace flipline {

class ControllerSticklv19 : public engine::Behaviour {
  public:
    enum class Obj { None = 0, Lv19 = 1, Lv18 = 2, Lv16 = 3, Lv15 = 4 };
    enum class Release { Never, AtOnce, AfterMove };

    // What one type does: an optional turn to world Euler angles and an optional move to a
    // world position, each over its own time, and when the body starts to fall.
    struct Motion {
        bool turns = false;
        engine::Vector3 toEuler;
        float turnSeconds = 0.0f;
        bool moves = false;
        engine::Vector3 toPosition;
        float moveSeconds = 0.0f;
        Release release = Release::Never;
    };
    static Motion MotionOf(Obj type);

    // Level file fields: the body (a path; empty for the one on this object) and the type.
    std::string rigidPath;
    Obj _type = Obj::None;

    engine::Ref<engine::Rigidbody2D> _rigid;
    // Local pose before the first frame.
    engine::Vector3 _postision, _rotate;

    void ScriptMove();
    void OnReStartObj();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void StopMotion();
    void LetGo();

    engine::TweenRef turn_, move_;
};

}  // namespace flipline
