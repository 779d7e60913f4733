#include "engine/kits/footsteps.h"

#include "engine/audio/audio_service.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace curb {
namespace {

// More than this in one frame is a jump to another place (boarding a car,
// a restart), not a step.
constexpr float kTeleport = 2.0f;

}  // namespace

void Footsteps::on_shown() {
  last_ = object().position();
  walked_ = 0;
}

void Footsteps::on_frame() {
  const glm::vec3 now = object().position();
  const glm::vec2 moved{now.x - last_.x, now.z - last_.z};
  last_ = now;
  const float d = glm::length(moved);
  if (d > kTeleport) return;
  walked_ += d;
  if (walked_ < stride) return;
  walked_ -= stride;
  audio(runtime()).play(step.name, object().path(), volume, true);
}

}  // namespace curb
