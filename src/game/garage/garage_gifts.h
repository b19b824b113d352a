#pragma once
// A bike or rider given outside the garage's own screens (the lucky wheel, the calendar) shown
// in the garage: the unlock effect at its spot always; a new one also stands in the showroom
// and the garage's screens and header follow it.
namespace flipline {

struct BikeData;
struct CharacterData;

void ShowGiftInGarage(const BikeData& bike, bool isNew);
void ShowGiftInGarage(const CharacterData& rider, bool isNew);

}  // namespace flipline
