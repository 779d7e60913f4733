#include "engine/kits/camera_sweep.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/kits/car_axes.h"
#include "engine/scene/schema.h"

namespace curb {
namespace {

bool driver_touches_the_car(const InputState& input) {
  return input.axis(kThrottleAxis) != 0 || input.axis(kBrakeAxis) != 0 ||
         input.axis(kSteeringAxis) != 0;
}

}  // namespace

void CameraSweep::on_shown() {
  elapsed_ = 0;
  done_ = false;
  if (stops.size() >= 2) place(0);
}

void CameraSweep::on_frame() {
  if (done_) return;
  if (stops.size() < 2) throw Fault("a camera sweep needs two stops or more");
  elapsed_ += runtime().time().delta();
  if (driver_touches_the_car(runtime().input()) || elapsed_ >= seconds) return finish();
  const float t = std::clamp(elapsed_ / std::max(seconds, 1e-3f), 0.0f, 1.0f);
  place(t * t * (3 - 2 * t));  // easing in and out
}

// `along` runs from 0 at the first stop to 1 at the last, in equal shares per
// leg.
void CameraSweep::place(float along) {
  const std::size_t legs = stops.size() - 1;
  const float at = along * static_cast<float>(legs);
  const std::size_t leg = std::min(static_cast<std::size_t>(at), legs - 1);
  const float u = at - static_cast<float>(leg);
  const glm::vec3 from = stop_point(leg);
  const glm::vec3 to = stop_point(leg + 1);
  const glm::vec3 height(0, glm::mix(high, low, along), 0);
  // Looking on at the stop before the leg's start, or the first one itself.
  const glm::vec3 view_from = stops[leg == 0 ? 0 : leg - 1]->position();
  const glm::vec3 view_to = stops[leg]->position();
  object().set_position(glm::mix(from, to, u) + height);
  object().look_at(glm::mix(view_from, view_to, u));
}

glm::vec3 CameraSweep::stop_point(std::size_t i) const {
  const SceneObject& stop = *stops[i];
  return stop.position() - stop.forward() * back;
}

void CameraSweep::finish() {
  done_ = true;
  // A binding may hide this object: run a copy.
  const std::vector<Binding> bindings = on_done;
  Runtime& rt = runtime();
  for (const Binding& b : bindings) run_binding(rt, b, "sweep done");
}

}  // namespace curb
