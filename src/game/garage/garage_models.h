#pragma once
// The garage's show pieces, made from the same procedural models as the race: a bike's
// garageTemplate is its race bike's meshes without bodies, wearing a BikeCustomizeItem; a
// rider's is its race outfit standing on its feet, limbs on both sides.
//
// Both stand with their wheels or soles on their template's origin, facing +x.
#include "engine/object_template.h"
#include "game/data/item_catalogues.h"

namespace flipline {

// Made once per run and kept in the template library as "Garage <garageTemplate>".
const engine::ObjectTemplate& GarageBikeTemplate(const BikeData& bike, const ColorDatas& colors);
const engine::ObjectTemplate& GarageRiderTemplate(const CharacterData& rider);

}  // namespace flipline
