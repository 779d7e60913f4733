/*
 * Moves the shared CheckPointManager chain on by one for an entered checkpoint, so that its index
 * names the one now due.
 */
#include "game/world/PlayerController.h"

#include "engine/core/runtime.h"
#include "engine/kits/minimap_target_icon.h"
#include "game/mission/GameManager.h"
#include "game/world/CheckPointManager.h"

namespace game {

void PlayerController::on_trigger_enter(const curb::Contact& contact) {
  curb::SceneObject& other = *contact.other;
  if (!other.compare_tag("CheckPoint")) return;
  other.set_active(false);
  CheckPointManager& chain = *CheckPointManager::instance;
  ++chain.index;
  // With 3 checkpoints, the step from 2 to 3 leaves no next entry, so the level completes before
  // at() is reached.
  if (chain.index == static_cast<int>(chain.CheckPoints.size())) {
    GameManager::instance->LevelCompleteFunction();
    runtime().log("LevelComplete");
    return;
  }
  curb::SceneObject& next = *curb::at(chain.CheckPoints, chain.index);
  next.set_active(true);
  curb::MinimapTargetIcon::of(runtime()).target = next;
}

}  // namespace game
