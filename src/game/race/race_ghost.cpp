#include "game/race/race_ghost.h"

#include <string>

#include "bike/bike_visuals.h"
#include "bike/rider_look.h"
#include "engine/game_object.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/transform.h"
#include "game/race/level_controller.h"
#include "game/race/personal_bests.h"
#include "game/race/race_selection.h"
#include "game/race/race_templates.h"

namespace flipline {

namespace {

// The bike and rider of the run, by their catalogue numbers (the first ones for numbers the
// catalogues do not have).
RaceSelection LookOf(const GhostTrack& t) {
    const Catalogues& c = ShippedCatalogues();
    try {
        return SelectionFromCatalogues(c, 1, t.bike, t.rider);
    } catch (const std::out_of_range&) {
        return SelectionFromCatalogues(c, 1);
    }
}

// Every mesh of the look in the ghost's own see-through colour, front faces only so it does
// not show its insides, and drawn after the world: its blended faces then go to the device
// together instead of breaking up the world's batches (and a ghost shows through what is in
// front of it, as ghosts do).
void Tint(engine::GameObject& look) {
    auto material = std::make_shared<engine::Material>(RaceGhost::kTint, "ghost");
    material->emission = RaceGhost::kGlow;
    for (engine::MeshRenderer* r : look.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        r->setSharedMaterial(material);
        r->cullBackFaces = true;
        r->sortingOrder = 1;
    }
}

}  // namespace

RaceGhost::RaceGhost() = default;
RaceGhost::~RaceGhost() = default;

bool RaceGhost::Enabled() {
    return engine::PlayerPrefs::GetInt(kSetting, 1) != 0;
}

void RaceGhost::SetEnabled(bool on) {
    engine::PlayerPrefs::SetInt(kSetting, on ? 1 : 0);
}

void RaceGhost::Start() {
    if (LevelController* r = race.get())
        listener_ = r->onStepped.Add([this](const RaceStep& s) { OnStepped(s); }, this);
    if (track) Build();
}

void RaceGhost::OnDestroy() {
    if (LevelController* r = race.get()) r->onStepped.Remove(listener_);
}

void RaceGhost::TakeBest() {
    LevelController* r = race.get();
    if (!ofBest || triedBest_ || track || !r || !r->selection) return;
    triedBest_ = true;
    int level = r->selection->levelIndex;
    if (level < 1) return;
    if (std::optional<PersonalBests::Best> best = PersonalBests::Get().Load(level))
        if (best->ghost) {
            track = std::make_shared<const GhostTrack>(std::move(*best->ghost));
            Build();
        }
}

void RaceGhost::Build() {
    if (look_ || !track || track->steps() == 0) return;
    timeline_ = std::make_unique<GhostTimeline>(track->clockRan);
    RaceSelection s = LookOf(*track);
    engine::GameObject* look = engine::GameObject::Create("GhostLook", transform());
    engine::GameObject* bikeRoot = engine::GameObject::Create("Bike", look->transform());
    // Plain tyres and closed rims: in one see-through colour their detail would not show, and
    // every face costs.
    bike::BikeLook bikeLook = LookFromData(s.bike, s.colors);
    bikeLook.tyre.knobby = false;
    bikeLook.tyre.grooved = false;
    bikeLook.rims.shape = bike::RimShape::Disc;
    bike::BuildBikeModel(*bikeRoot, UpgradedTuning(s.bike), bikeLook);
    parts_[0] = bikeRoot->transform()->Find("Chassis");
    parts_[1] = bikeRoot->transform()->Find("RearWheel");
    parts_[2] = bikeRoot->transform()->Find("FrontWheel");
    engine::GameObject* rider =
        bike::MakeRiderTemplate(RiderLookFromData(s.rider)).Instantiate(look->transform());
    if (auto* bones = rider->GetComponent<bike::RiderBoneSet>())
        for (int i = 0; i < bike::kRiderPartCount; ++i)
            parts_[size_t(3 + i)] = bones->bone(static_cast<bike::RiderPart>(i));
    Tint(*look);
    look_ = look;
    Pose(timeline_->shown());
}

void RaceGhost::OnStepped(const RaceStep& step) {
    TakeBest();
    LevelController* r = race.get();
    if (!timeline_ || !r) return;
    timeline_->Advance(step.clockRan, r->outcome == LevelController::Outcome::Finished);
    Pose(timeline_->shown());
}

void RaceGhost::Pose(long step) {
    if (!track || step < 0 || size_t(step) >= track->steps()) return;
    const BodyPose* at = track->At(size_t(step));
    for (size_t i = 0; i < parts_.size(); ++i)
        if (engine::Transform* t = parts_[i]) {
            t->setPosition({at[i].x, at[i].y, kDepth});
            t->setEulerAngles({0.0f, 0.0f, at[i].angle});
        }
}

void RaceGhost::LateUpdate() {
    TakeBest();
    if (engine::GameObject* look = look_.get()) {
        bool on = !followsSetting || Enabled();
        if (look->activeSelf() != on) look->SetActive(on);
    }
}

bool RaceGhost::shown() const {
    engine::GameObject* look = look_.get();
    return look && look->activeInHierarchy();
}

}  // namespace flipline
