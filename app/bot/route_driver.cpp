#include "app/bot/route_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "app/bot/eyes.h"
#include "game/mission/HudCameraScript.h"
#include "game/world/LookAtCheckPoint.h"

namespace curb::bot {
namespace {

// How far ahead and how far off the pointer's line a prop is worth the swerve.
constexpr float kPropReach = 30.0f;
constexpr float kPropCone = 30.0f;
// Degrees off course that take the wheel to full lock.
constexpr float kFullLock = 20.0f;

// The nearest scoring prop ahead of the car, not far off the way the pointer
// leads, so a swerve for it never leaves the road.
const SceneObject* prop_ahead(const Runtime& runtime, const SceneObject& car, float way) {
  const SceneObject* best = nullptr;
  float best_distance = kPropReach;
  for (const SceneObject* o : scoring_props(runtime)) {
    const glm::vec2 at = ground(o->position());
    const float distance = glm::length(at - ground(car.position()));
    if (distance >= best_distance || std::abs(bearing(car, at) - way) > kPropCone) continue;
    best = o;
    best_distance = distance;
  }
  return best;
}

// The props that score; a prop hit once is untagged and scores no more.
constexpr std::array<std::string_view, 8> kPropTags = {"football", "card", "cards",  "bottle",
                                                       "vlc",      "box",  "target", "pipe"};

}  // namespace

SceneObject* route_car(const game::HudCameraScript& hud) {
  for (const auto& car : hud.BicycleList) {
    if (car && car->active_in_hierarchy()) return car.get_if();
  }
  return nullptr;
}

std::vector<const SceneObject*> scoring_props(const Runtime& runtime) {
  std::vector<const SceneObject*> props;
  for (std::string_view tag : kPropTags) {
    for (const SceneObject* o : runtime.find_all_with_tag(tag)) props.push_back(o);
  }
  return props;
}

void RouteDriver::drive(Runtime& runtime, Hands& hands) {
  const game::HudCameraScript* hud = game::HudCameraScript::instance.get_if();
  if (!hud) return;
  score_ = number_in(hud->scoreshow->text);
  target_ = number_in(hud->totalpoints->text);
  SceneObject* car = route_car(*hud);
  if (!car) return;
  // Past the end point the driving buttons are gone: a player's hands come off
  // them and the car rolls on.
  if (!shown(hud->buttoncontrols)) return hands.pedals(0, 0, 0);
  const auto* pointer = car->get_in_children<game::LookAtCheckPoint>();
  if (!pointer) return;
  const SceneObject& arrow = pointer->object();
  glm::vec2 aim = ground(arrow.position() + arrow.forward() * 20.0f);
  if (score_ < target_) {
    if (const SceneObject* prop = prop_ahead(runtime, *car, bearing(*car, aim))) {
      aim = ground(prop->position());
    }
  }
  const float turn = bearing(*car, aim);
  hands.pedals(1.0f, std::clamp(turn / kFullLock, -1.0f, 1.0f), 0.0f);
}

}  // namespace curb::bot
