#pragma once
namespace engine {

// The soft sprite each particle is drawn with (made by the engine, no image files).
enum class ParticleShape { Circle, Square };

}  // namespace engine
