/*
 * Publishes itself on creation and takes the icon's element at start, which Hide relies on.
 */
#include "game/world/DestroyMinMap.h"

namespace game {

void DestroyMinMap::on_created() {
  instance = this;
}

void DestroyMinMap::on_started() {
  item = MMIcon->element();
}

void DestroyMinMap::Hide() {
  item->set_active(false);
}

}  // namespace game
