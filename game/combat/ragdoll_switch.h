#pragma once

#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/core/scene_object.h"

namespace game {

// Sets the object's audio source to a random one of `clips` and plays it.
void play_death_cry(curb::SceneObject& body, const std::vector<curb::SoundClip>& clips);

// What both kinds of street enemy do as they fall: the walking parts go, the
// body stops answering physics and the animation gives way to the ragdoll.
void fall_as_ragdoll(curb::SceneObject& body);

}  // namespace game
