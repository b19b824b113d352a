#pragma once
// The showroom's four bursts: a ring of light when a bike or rider is chosen, gold confetti
// when one is unlocked, sparkles when a part is bought, blue sparks rising on an upgrade.
#include "engine/graphics/particle_settings.h"

namespace flipline::garage_effects {

engine::ParticleSettings Select();
engine::ParticleSettings Unlock();
engine::ParticleSettings Buy();
engine::ParticleSettings Upgrade();

}  // namespace flipline::garage_effects
