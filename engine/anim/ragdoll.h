#pragma once

#include "engine/core/scene_object.h"

namespace curb {

// A character's ragdoll is its bones, `root` and every object below it, each with its own rigid
// body and colliders. Handed to physics (true) the bodies are dynamic and the colliders on; back
// to the animation (false) the bodies are kinematic and the colliders off, so the bones follow
// the clips and collide with nothing.
void switch_ragdoll(SceneObject& root, bool active);

}  // namespace curb
