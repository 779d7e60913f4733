#include "game/combat/crowd_room.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "game/combat/EnemyController.h"

namespace game {

namespace {

// Centre to centre, two enemies standing shoulder to shoulder.
constexpr float kSpacing = 0.9f;
// Of a step, the most that goes round the player.
constexpr float kRoundShare = 0.6f;

glm::vec3 flat(glm::vec3 v) {
  v.y = 0;
  return v;
}

// Positive to go round the player one way, negative the other: away from
// every enemy too near, the nearer the more.
float push_round(const EnemyController& self, glm::vec3 at, glm::vec3 side) {
  float push = 0;
  for (const EnemyController* other : self.runtime().find_components<EnemyController>()) {
    if (other == &self || other->dead || !other->active()) continue;
    const glm::vec3 apart = flat(at - other->object().position());
    const float gap = glm::length(apart);
    if (gap >= kSpacing) continue;
    const float across = glm::dot(apart, side);
    // Two on one line from the player part by their names, the same every run.
    const bool this_way =
        std::abs(across) > 1e-4f ? across > 0 : self.object().name() < other->object().name();
    push += (this_way ? 1.0f : -1.0f) * (kSpacing - gap);
  }
  return push;
}

}  // namespace

glm::vec3 step_round_the_crowd(const EnemyController& self, glm::vec3 at, glm::vec3 player,
                               float step) {
  const glm::vec3 out = flat(at - player);
  const float radius = glm::length(out);
  if (radius < 1e-4f) return curb::move_towards(at, player, step);
  const glm::vec3 side = glm::vec3(-out.z, 0, out.x) / radius;
  const float round =
      std::clamp(push_round(self, at, side), -kRoundShare * step, kRoundShare * step);
  if (round == 0) return curb::move_towards(at, player, step);
  const float angle = round / radius;
  const glm::vec3 turned(out.x * std::cos(angle) - out.z * std::sin(angle), 0,
                         out.x * std::sin(angle) + out.z * std::cos(angle));
  const glm::vec3 beside = player + turned + glm::vec3(0, at.y - player.y, 0);
  const float went = glm::distance(at, beside);
  return curb::move_towards(beside, player, std::max(0.0f, step - went));
}

}  // namespace game
