/*
 * The agent and character are looked up once at start; each frame the destination is set before
 * the velocity is read, so the move already aims at the target's present position.
 */
#include "engine/kits/ai_character_control.h"

namespace curb {

void AiCharacterControl::on_started() {
  agent_ = object().get_in_children<NavAgent>(true);
  character_ = object().get_in_children<ThirdPersonCharacter>(true);
}

void AiCharacterControl::on_frame() {
  if (!target) return;
  agent_->set_destination(target->position());
  character_->move(agent_->desired_velocity());
}

}  // namespace curb
