#pragma once

#include "engine/physics/world_state.h"

namespace curb {

class MovedObjects;

// Before Bullet's step: changed colliders and body settings take effect, kinematic bodies take
// their objects' transforms, objects moved by game code are placed again, and each body's velocity
// going into the step is kept for the contact reports.
void place_bodies(WorldState& w, MovedObjects& moved);

// After it: dynamic bodies write their transforms to their objects, parents
// first; kinematic ones keep the velocity Bullet found from their moves.
void write_back(WorldState& w);

}  // namespace curb
