/*
 * Takes a body out of walking and animation, and plays a random cry from its own audio source.
 * Switching the ragdoll itself is left to the caller.
 */
#include "game/combat/ragdoll_switch.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/kits/ai_character_control.h"
#include "engine/kits/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace game {

void play_death_cry(curb::SceneObject& body, const std::vector<curb::SoundClip>& clips) {
  const int pick = body.runtime().random().range(0, static_cast<int>(clips.size()));
  auto& source = body.require<curb::AudioSource>();
  source.clip = curb::at(clips, pick);
  source.play();
}

void fall_as_ragdoll(curb::SceneObject& body) {
  curb::Runtime& rt = body.runtime();
  rt.destroy(body.require<curb::AiCharacterControl>());
  body.require<curb::RigidBody>().is_kinematic = true;
  // Only the collider that get returns becomes a trigger; a body with none faults here, already
  // kinematic and with its walking control given up.
  auto* first = body.get<curb::Collider>();
  if (!first) throw curb::Fault(body.name() + " has no collider");
  first->is_trigger = true;
  body.require<curb::Animator>().set_enabled(false);
}

}  // namespace game
