#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "engine/kits/car_motion.h"

namespace curb {

class RigidBody;

// A car on four raycast wheels pushing the car's own dynamic rigid body: each
// wheel is a spring along a ray cast down from its hub, the rear wheels drive,
// the front ones steer and every wheel brakes. The hubs hang from the height of
// the car's pivot, half the track to either side and half the wheelbase ahead
// and behind; the body's colliders give its shape and the rigid body its mass.
// With no input the wheels drag the car to a stop, as the kinematic model does.
class RaycastCarMotion : public CarMotion {
 public:
  RaycastCarMotion();
  ~RaycastCarMotion() override;

  // Whether `car` can ride on wheels: a dynamic rigid body of its own, in the
  // physics world.
  static bool fits(SceneObject& car);

  void step(SceneObject& car, const CarCommand& command, const CarTuning& tuning,
            float seconds) override;
  float speed() const override;

 private:
  struct Vehicle;

  // The Bullet vehicle on `car`'s body as it is now, made again whenever the
  // body was rebuilt or left the world and came back.
  Vehicle& vehicle_for(RigidBody& body);

  Ref<RigidBody> body_;
  std::unique_ptr<Vehicle> vehicle_;
};

}  // namespace curb
