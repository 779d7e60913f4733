#pragma once

namespace curb {

class MovedObjects;
struct WorldState;

// Marks every collider and body at or below an object moved since the last
// step, for the step to place again only those.
void mark_moved(WorldState& w, MovedObjects& moved);

}  // namespace curb
