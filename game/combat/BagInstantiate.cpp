/*
 * Publishes the bag set through the static instance that Fight dereferences after kills and at bag
 * pickups.
 */
#include "game/combat/BagInstantiate.h"

namespace game {

void BagInstantiate::on_created() {
  instance = this;
}

}  // namespace game
