/*
 * Publishes the dealing points through the static instance that Fight::next_dealing_point
 * dereferences.
 */
#include "game/combat/Level12Data.h"

namespace game {

void Level12Data::on_created() {
  instance = this;
}

}  // namespace game
