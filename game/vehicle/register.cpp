#include "game/vehicle/register.h"

#include "engine/scene/schema.h"
#include "game/vehicle/MeshDamage.h"

namespace game {

void register_vehicle_schemas(curb::SchemaRegistry& registry) {
  using M = MeshDamage;
  // The four-component form of OnMeshForce is for code only: operations by
  // name take one number at most.
  registry.add<M>()
      .field("maxMoveDelta", &M::maxMoveDelta)
      .field("maxCollisionStrength", &M::maxCollisionStrength)
      .field("YforceDamp", &M::YforceDamp)
      .field("demolutionRange", &M::demolutionRange)
      .field("impactDirManipulator", &M::impactDirManipulator)
      .field("optionalMeshList", &M::optionalMeshList)
      .field("meshfilters", &M::meshfilters)
      .field("sqrDemRange", &M::sqrDemRange);
}

}  // namespace game
