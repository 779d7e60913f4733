#include "app/bot/key_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/bot/eyes.h"
#include "app/bot/route_driver.h"
#include "engine/core/math.h"
#include "engine/device/device.h"
#include "engine/ui/camera.h"
#include "game/mission/HudCameraScript.h"
#include "game/world/LookAtCheckPoint.h"

namespace curb::bot {
namespace {

// How far ahead a prop is worth the swerve, and how far off the pointer's way.
constexpr float kPropReach = 30.0f;
constexpr float kPropCone = 30.0f;
// Degrees off course a driver lets be before turning the wheel.
constexpr float kSlack = 6.0f;
// Off course by this much, the foot comes off the gas.
constexpr float kCoast = 45.0f;
// Off course by this much, the brake slows the car into a tighter turn.
constexpr float kBrakeTurn = 50.0f;
// A tap of t seconds turns the car about kTapGain × t² degrees at speed; the
// longest tap before a fresh look.
constexpr float kTapGain = 300.0f;
constexpr double kLongestTap = 0.6;
// Sights older than this are of no more use.
constexpr double kMemorySeconds = 2.0;

float heading_of(glm::vec3 forward) {
  return glm::degrees(std::atan2(forward.x, forward.z));
}

// Whether a person sees `at` on the screen through the view.
bool in_view(Runtime& runtime, const Camera& camera, glm::vec3 at) {
  const glm::ivec2 screen = device(runtime).screen_size();
  const float aspect = static_cast<float>(screen.x) / static_cast<float>(std::max(screen.y, 1));
  const glm::vec4 clip = camera.projection(aspect) * camera.view() * glm::vec4(at, 1);
  if (clip.w <= 0) return false;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return std::abs(ndc.x) < 1 && std::abs(ndc.y) < 1;
}

}  // namespace

std::optional<KeyDriver::Sight> KeyDriver::look(Runtime& runtime) const {
  const game::HudCameraScript* hud = game::HudCameraScript::instance.get_if();
  const Camera* camera = view_camera(runtime);
  if (!hud || !camera) return std::nullopt;
  SceneObject* car = route_car(*hud);
  if (!car) return std::nullopt;
  const auto* pointer = car->get_in_children<game::LookAtCheckPoint>();
  if (!pointer) return std::nullopt;
  Sight sight;
  sight.time = runtime.time().time();
  const float way =
      delta_angle(heading_of(car->forward()), heading_of(pointer->object().forward()));
  sight.off_course = way;
  if (score_ >= target_) return sight;
  float nearest = kPropReach;
  for (const SceneObject* prop : scoring_props(runtime)) {
    const float distance = glm::length(ground(prop->position()) - ground(car->position()));
    const float turn = bearing(*car, ground(prop->position()));
    if (distance >= nearest || std::abs(turn - way) > kPropCone) continue;
    if (!in_view(runtime, *camera, prop->position())) continue;
    nearest = distance;
    sight.off_course = turn;
  }
  return sight;
}

void KeyDriver::drive(Runtime& runtime, Keyboard& keys) {
  const game::HudCameraScript* hud = game::HudCameraScript::instance.get_if();
  if (!hud) return;
  const double now = runtime.time().time();
  score_ = number_in(hud->scoreshow->text);
  target_ = number_in(hud->totalpoints->text);
  // Past the end point the driving buttons are gone, and the keys do nothing.
  if (!shown(hud->buttoncontrols)) {
    for (const DriveKey key : {DriveKey::Gas, DriveKey::Brake, DriveKey::Left, DriveKey::Right}) {
      hold(keys, key, false, now);
    }
    return;
  }
  if (const auto sight = look(runtime)) sights_.push_back(*sight);
  while (!sights_.empty() && sights_.front().time < now - kMemorySeconds) sights_.pop_front();
  const Sight* sight = seen(now);
  if (!sight) return;
  hold(keys, DriveKey::Gas, std::abs(sight->off_course) < kCoast, now);
  hold(keys, DriveKey::Brake, std::abs(sight->off_course) > kBrakeTurn, now);
  // The wheel by taps, as keys are steered: a tap as long as the way is off,
  // then a fresh look at where it put the car.
  if (now < tap_end_) return;
  hold(keys, DriveKey::Left, false, now);
  hold(keys, DriveKey::Right, false, now);
  if (sight->time < tap_end_ || std::abs(sight->off_course) <= kSlack) return;
  const double tap = std::clamp<double>(std::sqrt(std::abs(sight->off_course) / kTapGain),
                                        kHoldSeconds, kLongestTap);
  hold(keys, sight->off_course > 0 ? DriveKey::Right : DriveKey::Left, true, now);
  tap_end_ = now + tap;
  reaction_ = next_reaction();
}

void KeyDriver::let_go(Keyboard& keys) {
  for (std::size_t i = 0; i < held_.size(); ++i) {
    if (held_[i]) keys.press(static_cast<DriveKey>(i), false);
    held_[i] = false;
  }
}

const KeyDriver::Sight* KeyDriver::seen(double now) const {
  const Sight* found = nullptr;
  for (const Sight& s : sights_) {
    if (s.time > now - reaction_ + 1e-9) break;
    found = &s;
  }
  return found;
}

// A key stays as it is until it has been held, or let go, for a moment.
void KeyDriver::hold(Keyboard& keys, DriveKey key, bool down, double now) {
  const auto i = static_cast<std::size_t>(key);
  if (held_[i] == down) return;
  if (changed_[i] >= 0 && now - changed_[i] < kHoldSeconds - 1e-9) return;
  held_[i] = down;
  changed_[i] = now;
  keys.press(key, down);
}

// A person's reaction is never the same twice: 0.25 to 0.4 seconds.
double KeyDriver::next_reaction() {
  random_ = random_ * 1664525u + 1013904223u;
  const double share = static_cast<double>(random_ >> 8) / static_cast<double>(1u << 24);
  return kReactionSeconds + 0.15 * share;
}

}  // namespace curb::bot
