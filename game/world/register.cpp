#include "game/world/register.h"

#include "engine/scene/schema.h"
#include "game/world/CarControls.h"
#include "game/world/GetPoints.h"
#include "game/world/SnatchedCar.h"
#include "game/world/items.h"

namespace game {

void register_world_schemas(curb::SchemaRegistry& registry) {
  registry.add<GetPoints>()
      .field("score", &GetPoints::score)
      .field("foot", &GetPoints::foot)
      .field("tri", &GetPoints::tri)
      .field("vlc", &GetPoints::vlc)
      .field("prefab", &GetPoints::prefab)
      .field("footballs", &GetPoints::footballs);
  registry.add<items>();
  registry.add<CarControls>();
  registry.add<SnatchedCar>();
}

}  // namespace game
