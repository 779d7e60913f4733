#include "game/combat/register.h"

#include "engine/scene/schema.h"
#include "game/combat/Player.h"

namespace game {

void register_combat_schemas(curb::SchemaRegistry& registry) {
  registry.add<Player>()
      .field("moveSpeed", &Player::moveSpeed)
      .field("rotationSpeed", &Player::rotationSpeed);
}

}  // namespace game
