/*
 * Adds the world components to a schema registry, tying names given as strings to their data
 * members and to one operation. The strings stand apart from the C++ names, so renaming a member
 * leaves its registered name as it was.
 */
#include "game/world/register.h"

#include "engine/scene/schema.h"
#include "game/world/CarControls.h"
#include "game/world/CheckPointManager.h"
#include "game/world/DestroyMinMap.h"
#include "game/world/GetPoints.h"
#include "game/world/LookAtCheckPoint.h"
#include "game/world/NextPosition.h"
#include "game/world/PlayerController.h"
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
  // The level number, count and completion flag stay out of the schema: they are private run state
  // that starts from the defaults in the class.
  registry.add<LookAtCheckPoint>().field("lerpSpeed", &LookAtCheckPoint::lerpSpeed);
  registry.add<CheckPointManager>()
      .field("CheckPoints", &CheckPointManager::CheckPoints)
      .field("index", &CheckPointManager::index);
  registry.add<PlayerController>();
  registry.add<NextPosition>();
  registry.add<DestroyMinMap>()
      .field("MMIcon", &DestroyMinMap::MMIcon)
      .field("item", &DestroyMinMap::item)
      .op("Hide", &DestroyMinMap::Hide);
  registry.add<CarControls>();
  registry.add<SnatchedCar>();
}

}  // namespace game
