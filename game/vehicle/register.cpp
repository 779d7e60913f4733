/*
 * Gives the registry each vehicle component's type, with the fields and operations reachable by
 * name. Names are strings paired with member pointers, so renaming a member in C++ does not change
 * its registered name.
 */
#include "game/vehicle/register.h"

#include "engine/scene/schema.h"
#include "game/vehicle/FollowTarget.h"
#include "game/vehicle/MeshDamage.h"
#include "game/vehicle/Multires.h"
#include "game/vehicle/Rotate.h"
#include "game/vehicle/SmoothFollowArrow.h"
#include "game/vehicle/SmoothFollowCSharp.h"
#include "game/vehicle/Test.h"

namespace game {

// MeshDamage overwrites meshfilters and sqrDemRange when it starts, so values set before then do
// not last.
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
  using S = SmoothFollowCSharp;
  registry.add<S>()
      .field("target", &S::target)
      .field("distance", &S::distance)
      .field("height", &S::height)
      .field("heightDamping", &S::heightDamping)
      .field("rotationDamping", &S::rotationDamping)
      .field("vehicles", &S::vehicles)
      .op("ResetCar1", &S::ResetCar1);
  using A = SmoothFollowArrow;
  // The frame step reads target, not CameraTarget; SwitchTarget sets both. Its single int fits the
  // limit of one number for operations by name.
  registry.add<A>()
      .field("target", &A::target)
      .field("distance", &A::distance)
      .field("height", &A::height)
      .field("heightDamping", &A::heightDamping)
      .field("rotationDamping", &A::rotationDamping)
      .field("cameraTargets", &A::cameraTargets)
      .field("CameraTarget", &A::CameraTarget)
      .op("SwitchTarget", &A::SwitchTarget);
  // The tag lookup at start replaces a target set earlier.
  registry.add<FollowTarget>().field("target", &FollowTarget::target);
  // Starting replaces this with the object's own rotation; later changes feed the spin.
  registry.add<Rotate>().field("angle", &Rotate::angle);
  // No fields: the design size is a compile-time constant.
  registry.add<Multires>();
  registry.add<Test>();
}

}  // namespace game
