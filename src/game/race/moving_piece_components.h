#pragma once
// Registers the level component types of the moving pieces: level tweens and the tweened
// trigger, falling rails and the zipline. Called by RegisterHazardComponents.
namespace flipline {

void RegisterMovingPieceComponents();

}  // namespace flipline
