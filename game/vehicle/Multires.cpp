#include "game/vehicle/Multires.h"

#include <glm/glm.hpp>

#include "engine/core/runtime.h"
#include "engine/device/device.h"

namespace game {

namespace {

// In this order and in single precision, so every screen fits the same way.
float fit(float value, float width, float height) {
  return ((value * Multires::kDesignHeight) / Multires::kDesignWidth * width) / height;
}

}  // namespace

void Multires::on_started() {
  curb::Device& device = curb::device(runtime());
  device.set_orientation(curb::Orientation::LandscapeLeft);
  const auto width = static_cast<float>(device.screen_width());
  const auto height = static_cast<float>(device.screen_height());

  glm::vec3 scale = object().local_scale();
  scale.x = fit(scale.x, width, height);
  object().set_local_scale(scale);
  glm::vec3 place = object().local_position();
  place.x = fit(place.x, width, height);
  object().set_local_position(place);
}

}  // namespace game
