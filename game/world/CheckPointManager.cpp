/*
 * Publishes the chain created last as the shared instance.
 */
#include "game/world/CheckPointManager.h"

namespace game {

void CheckPointManager::on_created() {
  instance = this;
}

}  // namespace game
