#pragma once
// The race templates of the catalogues' bikes and riders: a bike template carries the bike and
// rider physics tuned from the bike's data and upgrades, its fitted paint, rims and tyres
// (BikeCustomizeItem) and its engine sound; a rider template is the rider's outfit from its
// look, with the collider that turns head and torso contacts into a crash.
#include <string>

#include <nlohmann/json.hpp>

#include "bike/bike_tuning.h"
#include "bike/bike_visuals.h"
#include "bike/rider_look.h"
#include "engine/object_template.h"
#include "game/data/bike_tuning_data.h"
#include "game/data/item_catalogues.h"
#include "game/garage/bike_customize_item.h"

namespace flipline {

// The bike's own tuning with its upgrades: each level bought adds kUpgradeTuningScale of the
// top speed, the motor torque or the brake torque (line 0, 1, 2), as each level adds that
// share to the statistic the garage shows. Levels count up to the line's maxLevel.
bike::BikeTuning UpgradedTuning(const BikeData& bike);
// Fixed, not taken from the remote tuning: a race depends only on level, bike, upgrades,
// rider and inputs, so a recorded run rides the same everywhere.
inline constexpr float kUpgradeTuningScale = 0.025f;
// The style's frame, seat and metal colours, the bike's default paint.
bike::BikeLook LookFromData(const BikeData& bike, const ColorDatas& colors);
bike::RiderLook RiderLookFromData(const CharacterData& rider);

// The bike as it is fitted and upgraded (`parts` dresses it; any of them may be missing).
engine::ObjectTemplate MakeRaceBikeTemplate(const BikeData& bike, const PartCatalogues& parts);
engine::ObjectTemplate MakeRaceRiderTemplate(const CharacterData& rider);

// Adds the rider templates that are not registered yet, under each rider's raceTemplate name.
void RegisterRiderTemplates(const CharacterDatas& riders);

}  // namespace flipline
