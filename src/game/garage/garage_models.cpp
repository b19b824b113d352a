/*
 * Builds the garage's bike and rider templates on first request and serves the stored ones
 * afterwards. Each public function hands Kept a maker that converts catalogue data into a tuning
 * or look and wraps it in a factory; the factory assembles the object when a template is
 * instantiated.
 */
#include "game/garage/garage_models.h"

#include <functional>

#include "bike/bike_tuning.h"
#include "bike/bike_visuals.h"
#include "bike/rider_look.h"
#include "engine/game_object.h"
#include "game/garage/bike_customize_item.h"
#include "game/race/race_templates.h"

namespace flipline {

namespace {

// The depth of the middle of the rider's body, limbs on both sides, in its outfit.
constexpr float kRiderDepth = 0.34f;

// `make` runs only when the key is absent. Entries are found by name alone, so bikes sharing a
// garageTemplate share the first one's look, and later changes to the data do not reach it.
const engine::ObjectTemplate& Kept(const std::string& name,
                                   const std::function<engine::ObjectTemplate()>& make) {
    std::string key = "Garage ";
    key += name;
    if (const engine::ObjectTemplate* t = engine::TemplateLibrary::Find(key)) return *t;
    engine::TemplateLibrary::Add(key, make());
    // Looked up again because the caller needs a reference to the library's entry, not to the
    // temporary passed in.
    return *engine::TemplateLibrary::Find(key);
}

}  // namespace

const engine::ObjectTemplate& GarageBikeTemplate(const BikeData& bike, const ColorDatas& colors) {
    return Kept(bike.garageTemplate, [&] {
        bike::BikeTuning tuning = TuningFromData(bike.tuning, bike.garageTemplate);
        bike::BikeLook look = LookFromData(bike, colors);
        // The factory captures copies: it can run long after `bike`, `colors` and these locals are
        // gone.
        return engine::ObjectTemplate::FromFactory(
            bike.garageTemplate, [tuning, look](engine::GameObject& root) {
                auto* model = engine::GameObject::Create("Model", root.transform());
                // Shifts the model vertically so that its ground level falls on the root: a ground
                // height of -0.5 lifts it by 0.5.
                model->transform()->setLocalPosition({0.0f, -bike::GroundBelowRoot(tuning), 0.0f});
                bike::BikeModelParts parts = bike::BuildBikeModel(*model, tuning, look);
                root.AddComponent<BikeCustomizeItem>()->Attach(parts, tuning.wheelRadius, look.rim);
            });
    });
}

const engine::ObjectTemplate& GarageRiderTemplate(const CharacterData& rider) {
    return Kept(rider.garageTemplate, [&] {
        engine::ObjectTemplate outfit = bike::MakeRiderTemplate(RiderLookFromData(rider));
        return engine::ObjectTemplate::FromFactory(
            rider.garageTemplate, [outfit](engine::GameObject& root) {
                engine::GameObject* body = outfit.Instantiate(root.transform());
                // The outfit stands in front of the bike's middle; the show piece on its spot.
                body->transform()->setLocalPosition({0.0f, 0.0f, kRiderDepth});
                if (auto* bones = body->GetComponent<bike::RiderBoneSet>()) {
                    bike::AddFarLimbs(*bones);
                    bike::PoseRider(*bones, bike::RiderPose::Standing());
                }
            });
    });
}

}  // namespace flipline
