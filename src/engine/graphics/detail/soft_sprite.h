#pragma once
// Internal: the particles' pictures, made by the engine: white with a soft alpha edge.
#include <memory>

#include "engine/graphics/particle_shape.h"
#include "engine/render/texture.h"

namespace engine::detail {

std::shared_ptr<Texture> MakeSoftSprite(ParticleShape shape, int size = 64);

}  // namespace engine::detail
