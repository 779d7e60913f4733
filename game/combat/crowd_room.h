#pragma once

#include <glm/glm.hpp>

namespace game {

class EnemyController;

// Where an enemy closing on the player steps to, `step` units from `at` at
// most, so that a crowd takes places round him instead of one inside another:
// while another enemy on his feet stands nearer than a body's width, part of
// the step goes round the player, away from that one, and the rest toward the
// player. With nobody that near, the whole step is toward the player.
glm::vec3 step_round_the_crowd(const EnemyController& self, glm::vec3 at, glm::vec3 player,
                               float step);

}  // namespace game
