#pragma once

#include "app/bot/eyes.h"
#include "app/bot/hands.h"
#include "engine/core/runtime.h"

namespace game {
class GameManager;
}

namespace curb::bot {

// A mission level between its dialogs: on foot and at the wheel to where the
// minimap's target points, and in a fight at the kick buttons whenever an
// enemy is in reach, closing in on the nearest one otherwise.
class MissionPlayer {
 public:
  // Enemies the played character has put down so far.
  int kills() const { return kills_; }

  void play(Runtime& runtime, const game::GameManager& manager, const ButtonsInSight& sight,
            Hands& hands);

 private:
  void walk_to(const SceneObject& walker, glm::vec2 to, Hands& hands) const;
  void drive_to(const SceneObject& car, glm::vec2 to, Hands& hands);
  // False when no enemy stands: the fight is over here.
  bool brawl(Runtime& runtime, const ButtonsInSight& sight, const SceneObject& walker,
             bool in_reach, Hands& hands);

  int kills_ = 0;
  int next_kick_ = 0;
  int kick_wait_ = 0;
  int stuck_for_ = 0;
  int reversing_for_ = 0;
};

}  // namespace curb::bot
