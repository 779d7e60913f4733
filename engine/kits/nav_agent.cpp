#include "engine/kits/nav_agent.h"

#include "engine/core/math.h"
#include "engine/core/runtime.h"

namespace curb {

namespace {

// Stepping to the halt point lands within rounding of the stopping distance.
constexpr float kArrivalTolerance = 1e-3f;

}  // namespace

void NavAgent::set_destination(glm::vec3 destination) {
  destination_ = destination;
  has_destination_ = true;
}

void NavAgent::stop() {
  has_destination_ = false;
}

float NavAgent::remaining_distance() const {
  if (!has_destination_) return 0.0f;
  return glm::distance(object().position(), destination_);
}

bool NavAgent::arrived() const {
  return has_destination_ && remaining_distance() <= stopping_distance + kArrivalTolerance;
}

glm::vec3 NavAgent::desired_velocity() const {
  if (!has_destination_ || arrived()) return glm::vec3(0.0f);
  return glm::normalize(destination_ - object().position()) * speed;
}

void NavAgent::on_frame() {
  if (!has_destination_ || arrived()) return;
  const glm::vec3 position = object().position();
  const glm::vec3 towards = glm::normalize(destination_ - position);
  // The point at the stopping distance, so the agent halts there and never
  // steps past it.
  const glm::vec3 halt = destination_ - towards * stopping_distance;
  object().set_position(move_towards(position, halt, speed * runtime().time().delta()));
}

}  // namespace curb
