#include "game/combat/Level7Data.h"

#include "engine/core/runtime.h"
#include "engine/kits/minimap_target_icon.h"
#include "game/combat/EnemyController.h"
#include "game/combat/Fight.h"
#include "game/mission/GameManager.h"

namespace game {

void Level7Data::on_frame() {
  const Fight& fight = GameManager::instance->LoadedCharacter->require<Fight>();
  // Only while the first kill is the only one: what it showed stays shown.
  if (fight.noenemiesdead != 1) return;
  dealingpoint->set_active(true);
  object().require<EnemyController>().item->set_active(true);
  curb::MinimapTargetIcon::of(runtime()).target = &object();
}

}  // namespace game
