#pragma once
// The race templates of the catalogues' bikes and riders: a bike template carries the bike and
// rider physics tuned from the bike's data, its paint and its engine sound; a rider template
// is the rider's outfit from its look, with the collider that turns head and torso contacts
// into a crash.
#include <string>

#include <nlohmann/json.hpp>

#include "bike/bike_tuning.h"
#include "bike/bike_visuals.h"
#include "bike/rider_look.h"
#include "engine/object_template.h"
#include "game/data/item_catalogues.h"

namespace flipline {

// The catalogue's `tuning` object over the trail preset: chassisMass, wheelMass, motorTorque,
// topSpeed, brakeTorque, frontBrakeShare, suspensionHz, suspensionDamping, suspensionTravel,
// wheelRadius, wheelbase, airTorque, maxSpinSpeed, leanTorque, friction, riderMass.
bike::BikeTuning TuningFromData(const nlohmann::json& tuning, const std::string& name);
bike::BikeLook LookFromData(const BikeData& bike, const ColorDatas& colors);
bike::RiderLook RiderLookFromData(const CharacterData& rider);

engine::ObjectTemplate MakeRaceBikeTemplate(const BikeData& bike, const ColorDatas& colors);
engine::ObjectTemplate MakeRaceRiderTemplate(const CharacterData& rider);

// Adds the templates that are not registered yet, under each item's raceTemplate name.
void RegisterRaceTemplates(const BikeDatas& bikes, const CharacterDatas& riders,
                           const ColorDatas& colors);

}  // namespace flipline
