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
constexpr int kKickEvery = 3;
// Close enough to an enemy to be worth a kick when the game has not said so yet.
constexpr float kReach = 1.6f;
constexpr float kFullLock = 25.0f;
// A car that has not moved for this many thoughts is backed out.
constexpr int kStuckThoughts = 30;
constexpr int kReverseThoughts = 15;

// The played character's fight: the one shown.
const game::Fight* played_fight(const Runtime& runtime) {
  for (const auto* fight : runtime.find_components<game::Fight>()) {
    if (fight->active()) return fight;
  }
  return nullptr;
}

const SceneObject* nearest_tagged(const Runtime& runtime, std::initializer_list<const char*> tags,
                                  glm::vec2 from) {
  const SceneObject* best = nullptr;
  float best_distance = std::numeric_limits<float>::max();
  for (const char* tag : tags) {
    for (const SceneObject* o : runtime.find_all_with_tag(tag)) {
      const float d = glm::length(ground(o->position()) - from);
      if (d >= best_distance) continue;
      best = o;
      best_distance = d;
    }
  }
  return best;
}

// Where the player is sent, as the screen shows it: a mark the minimap shows
// for one thing (a bag, a dealing point), else a bag lying in sight, else a
// dealing point in sight while at the wheel, else the minimap's target.
std::optional<glm::vec2> destination(Runtime& runtime, glm::vec2 from, bool driving) {
  for (const auto* icon : runtime.find_components<MinimapIcon>()) {
    if (icon->type_name() != std::string_view(MinimapIcon::kTypeName)) continue;
    if (!icon->shown || !icon->target || &*icon->target == &icon->object()) continue;
    if (icon->target->active_in_hierarchy()) return ground(icon->target->position());
  }
  if (const SceneObject* bag = nearest_tagged(runtime, {"Bag", "BagCollect"}, from))
    return ground(bag->position());
  if (driving) {
    if (const SceneObject* point = runtime.find_with_tag("dealingpoint"))
      return ground(point->position());
  }
  const auto* mark = runtime.find_component<MinimapTargetIcon>(true);
  if (!mark) return std::nullopt;
  const SceneObject& marked = mark->target ? *mark->target : mark->object();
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

}  // namespace

void MissionPlayer::play(Runtime& runtime, const game::GameManager& manager,
                         const ButtonsInSight& sight, Hands& hands) {
  const game::Fight* fight = played_fight(runtime);
  if (fight) kills_ = fight->noenemiesdead;
  // The joystick first: after the drive back the car's panel stays up while
  // the player is on foot again.
  const auto* control = fight ? fight->object().get<OnFootControl>() : nullptr;
  if (control && control->check && shown(manager.PlayerControl) && shown(manager.JoyStick)) {
    if (shown(manager.FightBtn) && brawl(runtime, sight, fight->object(), fight->check, hands))
      return;
    if (const auto to = destination(runtime, ground(fight->object().position()), false))
      walk_to(fight->object(), *to, hands);
    return;
  }
  hands.stick({0, 0});
  if (!shown(manager.VehicleControl)) return hands.pedals(0, 0, 0);
  const SceneObject* car = driven_car(runtime);
  if (!car) return;
  if (const auto to = destination(runtime, ground(car->position()), true))
    drive_to(*car, *to, hands);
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

bool MissionPlayer::brawl(Runtime& runtime, const ButtonsInSight& sight, const SceneObject& walker,
                          bool in_reach, Hands& hands) {
  const glm::vec2 at = ground(walker.position());
  const SceneObject* enemy = nearest_tagged(runtime, {"Enemy"}, at);
  if (!enemy) return false;
  const glm::vec2 to = ground(enemy->position());
  if (!in_reach && glm::length(to - at) > kReach) {
    walk_to(walker, to, hands);
    return true;
  }
  hands.stick({0, 0});
  if (kick_wait_-- > 0) return true;
  const std::string kick = "Kick" + std::to_string(next_kick_ + 1) + "FightBtn";
  if (const auto button = sight.find(kick)) {
    hands.tap(*button);
    next_kick_ = (next_kick_ + 1) % 4;
    kick_wait_ = kKickEvery;
  }
  return true;
}

}  // namespace curb::bot
