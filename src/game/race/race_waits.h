#pragma once
// Waits counted in the engine's fixed steps. The race's own timeline (spawn delay, start
// animation, end delay) runs on them, so a run happens the same way whatever the frame rate.
#include "engine/routine.h"

namespace flipline {

// Number of fixed steps in `seconds` (at least one for a positive time).
int FixedStepsIn(float seconds);
// Resumes after that many fixed steps, inside the last of them.
engine::Routine WaitFixedSeconds(float seconds);

}  // namespace flipline
