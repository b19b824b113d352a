#pragma once
// Registers the level component types of hazards, triggers and moving pieces, and their looks.
// Called by RegisterRaceComponents.
namespace flipline {

void RegisterHazardComponents();

}  // namespace flipline
