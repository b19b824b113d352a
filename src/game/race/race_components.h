#pragma once
// Registers every component type a level file may use (the race's pieces, the level's looks
// and the engine components levels need) for this run. Safe to call again.
namespace flipline {

void RegisterRaceComponents();

}  // namespace flipline
