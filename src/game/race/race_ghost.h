#pragma once
// A ghost in the race: a translucent bike and rider riding a recorded run beside the player's,
// at the recorded places of its bodies (ghost_track.h), kept to the player's race clock
// (ghost_timeline.h). It is made of meshes alone, with no bodies, colliders, sounds or
// particles, so nothing in the player's world can touch it or hear it, and it costs nine
// transforms a step and the drawing of one bike.
//
// The game's levels ride the level's best run (`ofBest`) while the "Ghost" setting is on (the
// options screen's switch); the race command rides any run it is given.
#include <array>
#include <memory>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math/color.h"
#include "engine/object.h"
#include "game/race/ghost_timeline.h"
#include "game/race/ghost_track.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace flipline {

class LevelController;
struct RaceStep;

class RaceGhost : public engine::Behaviour {
  public:
    // A little behind the player's bike, so the player's stays in front where they meet.
    static constexpr float kDepth = 0.6f;
    // Pale blue and see-through; its glow lifts the dark parts (tyres, seat) to the same blue.
    static constexpr engine::Color kTint{0.75f, 0.9f, 1.0f, 0.5f};
    static constexpr engine::Color kGlow{0.3f, 0.48f, 0.7f, 0.0f};
    // The setting: 1 (the default) shows the ghost of the level's best.
    static constexpr const char* kSetting = "Ghost";
    static bool Enabled();
    static void SetEnabled(bool on);

    // Scene data: the race it rides beside, and its run (or the level's best, once the race
    // knows its level). With `followsSetting` the setting switches it on and off.
    engine::Ref<LevelController> race;
    std::shared_ptr<const GhostTrack> track;
    bool ofBest = false;
    bool followsSetting = false;

    RaceGhost();
    ~RaceGhost() override;

    // Riding and drawn now.
    bool shown() const;
    // The recorded step it stands at (-1: no run).
    long shownStep() const { return timeline_ ? timeline_->shown() : -1; }
    // Where its parts stand, in the track's order (chassis first).
    const std::array<engine::Transform*, kGhostBodies>& parts() const { return parts_; }

  protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void TakeBest();
    void Build();
    void OnStepped(const RaceStep& step);
    void Pose(long step);

    std::unique_ptr<GhostTimeline> timeline_;
    std::array<engine::Transform*, kGhostBodies> parts_{};
    engine::Ref<engine::GameObject> look_;
    engine::Event<const RaceStep&>::Id listener_ = 0;
    bool triedBest_ = false;
};

}  // namespace flipline
