#include "app/bot/mission_player.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/bot/eyes.h"
#include "engine/kits/drivable_car.h"
#include "engine/kits/minimap_target_icon.h"
#include "engine/kits/on_foot_control.h"
#include "game/combat/Fight.h"
#include "game/mission/GameManager.h"

namespace curb::bot {
namespace {

// Thoughts between kicks: a kick's clip has to land before the next is worth it.
constexpr int kKickEvery = 4;
// Close enough to an enemy to be worth a kick when the game has not said so yet.
constexpr float kReach = 1.6f;
constexpr float kFullLock = 25.0f;
// A car that has not moved for this many thoughts is backed out.
constexpr int kStuckThoughts = 30;
constexpr int kReverseThoughts = 15;

bool shown(const Ref<SceneObject>& o) {
  return o && o->active_in_hierarchy();
}

// The played character's fight: the one shown.
const game::Fight* played_fight(const Runtime& runtime) {
  for (const auto* fight : runtime.find_components<game::Fight>()) {
    if (fight->active()) return fight;
  }
  return nullptr;
}

// Where the minimap's target points: its target, or the icon's own object.
std::optional<glm::vec2> map_target(Runtime& runtime) {
  const auto* icon = runtime.find_component<MinimapTargetIcon>(true);
  if (!icon) return std::nullopt;
  const SceneObject& marked = icon->target ? *icon->target : icon->object();
  return ground(marked.position());
}

// The car the player sits in: the shown one that carries someone tagged Player.
const SceneObject* driven_car(const Runtime& runtime) {
  for (const auto* car : runtime.find_components<DrivableCar>()) {
    const SceneObject& o = car->object();
    for (const SceneObject* p : runtime.find_all_with_tag("Player")) {
      if (p->is_under(o)) return &o;
    }
  }
  return nullptr;
}

const SceneObject* nearest_enemy(const Runtime& runtime, glm::vec2 from) {
  const SceneObject* best = nullptr;
  float best_distance = std::numeric_limits<float>::max();
  for (const SceneObject* e : runtime.find_all_with_tag("Enemy")) {
    const float d = glm::length(ground(e->position()) - from);
    if (d < best_distance) {
      best = e;
      best_distance = d;
    }
  }
  return best;
}

}  // namespace

void MissionPlayer::play(Runtime& runtime, const game::GameManager& manager, Hands& hands) {
  const game::Fight* fight = played_fight(runtime);
  if (fight) kills_ = fight->noenemiesdead;
  // The joystick first: after the drive back the car's panel stays up while
  // the player is on foot again.
  const auto* control = fight ? fight->object().get<OnFootControl>() : nullptr;
  if (control && control->check && shown(manager.PlayerControl) && shown(manager.JoyStick)) {
    if (shown(manager.FightBtn)) return brawl(runtime, fight->object(), fight->check, hands);
    if (const auto to = map_target(runtime)) walk_to(fight->object(), *to, hands);
    return;
  }
  hands.stick({0, 0});
  if (!shown(manager.VehicleControl)) return hands.pedals(0, 0, 0);
  const SceneObject* car = driven_car(runtime);
  const auto to = map_target(runtime);
  if (car && to) drive_to(*car, *to, hands);
}

// The stick pushes along the camera's ground axes, as the on-foot control reads it.
void MissionPlayer::walk_to(const SceneObject& walker, glm::vec2 to, Hands& hands) const {
  const auto* control = walker.get<OnFootControl>();
  glm::vec2 way = to - ground(walker.position());
  if (glm::length(way) < 1e-3f) return hands.stick({0, 0});
  way = glm::normalize(way);
  if (!control || !control->camera) return hands.stick({way.x, way.y});
  const SceneObject& camera = *control->camera;
  glm::vec2 forward = ground(camera.forward());
  glm::vec2 right = ground(camera.right());
  forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec2(0, 1);
  right = glm::length(right) > 1e-6f ? glm::normalize(right) : glm::vec2(1, 0);
  hands.stick({glm::dot(way, right), glm::dot(way, forward)});
}

void MissionPlayer::drive_to(const SceneObject& car, glm::vec2 to, Hands& hands) {
  const float turn = bearing(car, to);
  const float steer = std::clamp(turn / kFullLock, -1.0f, 1.0f);
  const auto* motion = car.get<DrivableCar>();
  const float speed = motion ? std::abs(motion->speed()) : 0.0f;
  if (reversing_for_ > 0) {
    --reversing_for_;
    return hands.pedals(-1.0f, -steer, 0.0f);
  }
  stuck_for_ = speed < 0.5f ? stuck_for_ + 1 : 0;
  if (stuck_for_ > kStuckThoughts) {
    stuck_for_ = 0;
    reversing_for_ = kReverseThoughts;
  }
  // Slow for the turns and the last stretch, so the car stops where it is asked.
  const float distance = glm::length(to - ground(car.position()));
  const float throttle = std::abs(turn) > 60.0f || (distance < 15.0f && speed > 8.0f) ? 0.3f : 1.0f;
  hands.pedals(throttle, steer, 0.0f);
}

void MissionPlayer::brawl(Runtime& runtime, const SceneObject& walker, bool in_reach,
                          Hands& hands) {
  const glm::vec2 at = ground(walker.position());
  const SceneObject* enemy = nearest_enemy(runtime, at);
  if (!enemy) return hands.stick({0, 0});
  const glm::vec2 to = ground(enemy->position());
  if (!in_reach && glm::length(to - at) > kReach) return walk_to(walker, to, hands);
  hands.stick({0, 0});
  if (kick_wait_-- > 0) return;
  const std::string kick = "Kick" + std::to_string(next_kick_ + 1) + "FightBtn";
  if (const auto button = button_to_tap(runtime, kick)) {
    hands.tap(*button);
    next_kick_ = (next_kick_ + 1) % 4;
    kick_wait_ = kKickEvery;
  }
}

}  // namespace curb::bot
