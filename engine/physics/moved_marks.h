#pragma once

namespace curb {

class MovedObjects;

// Marks every collider and body at or below an object moved since the last
// step, for the step to place again only those.
void mark_moved(MovedObjects& moved);

}  // namespace curb
