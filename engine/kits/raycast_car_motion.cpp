#include "engine/kits/raycast_car_motion.h"

#include <array>

#include "engine/core/fault.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_access.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/rigid_body.h"

namespace curb {
namespace {

// Bullet's suspension numbers count per unit of the car's mass, so they suit a
// car of any weight: about 1.4 bounces a second, the spring settling in one.
constexpr float kStiffness = 20;
constexpr float kDampingCompression = 4.4f;
constexpr float kDampingRelaxation = 2.3f;
constexpr float kFrictionSlip = 10.5f;
// Low, so a hard turn leans the car rather than rolling it over.
constexpr float kRollInfluence = 0.1f;
// Below this a held brake stops braking and backs the car up instead.
constexpr float kStandstill = 0.1f;

// Front left, front right, rear left, rear right.
constexpr int kWheels = 4;
constexpr int kFirstRear = 2;

// The wheels' rays ignore the car itself and anything that pushes nothing.
struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
  GroundRay(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
      : ClosestRayResultCallback(from, to), chassis(&chassis) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == chassis || !object->hasContactResponse()) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }

  const btCollisionObject* chassis;
};

// Bullet's own caster only sees rigid bodies, and our static colliders are not.
struct WheelRaycaster : btVehicleRaycaster {
  WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
      : world(&world), chassis(&chassis) {}

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    GroundRay ray(from, to, *chassis);
    world->rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    // The vehicle only asks whether something was hit.
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
  }

  btCollisionWorld* world;
  const btCollisionObject* chassis;
};

btRaycastVehicle::btVehicleTuning suspension() {
  btRaycastVehicle::btVehicleTuning t;
  t.m_suspensionStiffness = kStiffness;
  t.m_suspensionCompression = kDampingCompression;
  t.m_suspensionDamping = kDampingRelaxation;
  t.m_frictionSlip = kFrictionSlip;
  return t;
}

void check(const CarTuning& t) {
  if (t.wheelbase <= 0) throw Fault("a car's wheelbase must be above 0");
  if (t.wheel_radius <= 0 || t.suspension_rest_length <= 0 || t.half_track <= 0) {
    throw Fault("a car's wheel radius, suspension and track must be above 0");
  }
}

// The hubs in the car's unscaled frame, its pivot at the origin.
std::array<glm::vec3, kWheels> hubs(const CarTuning& t) {
  const float z = t.wheelbase / 2;
  return {glm::vec3(-t.half_track, 0, z), glm::vec3(t.half_track, 0, z),
          glm::vec3(-t.half_track, 0, -z), glm::vec3(t.half_track, 0, -z)};
}

// What one step asks of each wheel: the drive force of a rear wheel, in
// newtons, and the brake of every wheel, as the most impulse it may take off
// this step.
struct WheelForces {
  float engine = 0;
  float brake = 0;
};

WheelForces wheel_forces(float speed, const CarCommand& c, const CarTuning& t, float mass,
                         float seconds) {
  // The impulse a wheel takes off per unit of the car's deceleration.
  const float per_deceleration = mass * seconds / kWheels;
  if (c.brake > 0 && speed > kStandstill) return {0, c.brake * t.braking * per_deceleration};
  const float drive = c.throttle - c.brake;
  if (drive == 0) return {0, t.rolling_drag * per_deceleration};
  if ((drive > 0 && speed >= t.max_speed) || (drive < 0 && speed <= -t.reverse_speed)) return {};
  return {drive * t.acceleration * mass / 2, 0};
}

bool idle(const CarCommand& c) {
  return c.throttle == 0 && c.brake == 0 && c.steering == 0;
}

}  // namespace

struct RaycastCarMotion::Vehicle {
  Vehicle(btDiscreteDynamicsWorld& world, btRigidBody& chassis)
      : world(&world),
        chassis(&chassis),
        raycaster(world, chassis),
        car(tuning, &chassis, &raycaster) {
    const btVector3 down(0, -1, 0);
    const btVector3 axle(-1, 0, 0);
    for (int i = 0; i < kWheels; ++i) {
      // Placed for real by `fit` before every step.
      car.addWheel(btVector3(0, 0, 0), down, axle, 1, 1, tuning, i < kFirstRear);
    }
  }

  // The hubs where the car's fields put them, as Bullet's body sees it.
  void fit(const CarTuning& t, glm::vec3 centre_of_mass) {
    const auto at = hubs(t);
    for (int i = 0; i < kWheels; ++i) {
      btWheelInfo& w = car.getWheelInfo(i);
      w.m_chassisConnectionPointCS = to_bt(at[static_cast<std::size_t>(i)] - centre_of_mass);
      w.m_wheelsRadius = t.wheel_radius;
      w.m_suspensionRestLength1 = t.suspension_rest_length;
      // A hub rises at most to the pivot.
      w.m_maxSuspensionTravelCm = t.suspension_rest_length * 100;
      w.m_rollInfluence = kRollInfluence;
    }
  }

  void drive(const WheelForces& f, float steer_radians) {
    for (int i = 0; i < kWheels; ++i) {
      const bool front = i < kFirstRear;
      car.setSteeringValue(front ? steer_radians : 0, i);
      car.applyEngineForce(front ? 0 : f.engine, i);
      car.setBrake(f.brake, i);
    }
  }

  // What the vehicle was made on, to see the body change under it.
  btDiscreteDynamicsWorld* world;
  btRigidBody* chassis;
  btRaycastVehicle::btVehicleTuning tuning = suspension();
  WheelRaycaster raycaster;
  btRaycastVehicle car;
};

RaycastCarMotion::RaycastCarMotion() = default;
RaycastCarMotion::~RaycastCarMotion() = default;

bool RaycastCarMotion::fits(SceneObject& car) {
  RigidBody* body = car.get<RigidBody>();
  return body && !body->is_kinematic && bullet_body(*body).rigid;
}

RaycastCarMotion::Vehicle& RaycastCarMotion::vehicle_for(RigidBody& body) {
  const BulletBody bullet = bullet_body(body);
  if (!bullet.rigid) throw Fault("a car on wheels needs its rigid body in the physics world");
  // A new body made at the old one's address is still this car's body now, so
  // comparing addresses is enough.
  if (!vehicle_ || vehicle_->chassis != bullet.rigid || vehicle_->world != bullet.world) {
    vehicle_ = std::make_unique<Vehicle>(*bullet.world, *bullet.rigid);
  }
  body_ = &body;
  return *vehicle_;
}

void RaycastCarMotion::step(SceneObject& car, const CarCommand& command, const CarTuning& tuning,
                            float seconds) {
  check(tuning);
  RigidBody* body = car.get<RigidBody>();
  if (!body) throw Fault("a car on wheels needs a RigidBody");
  Vehicle& v = vehicle_for(*body);
  btRigidBody& chassis = *v.chassis;
  // A parked car may sleep; input wakes it.
  if (!chassis.isActive()) {
    if (idle(command)) return;
    chassis.activate(true);
  }
  v.fit(tuning, bullet_body(*body).centre_of_mass);
  const float mass = 1 / chassis.getInvMass();
  v.drive(wheel_forces(speed(), command, tuning, mass, seconds),
          glm::radians(command.steering * tuning.max_steer_degrees));
  // Impulses now, for the world's step to integrate, rather than as an action
  // the world keeps: Bullet never holds the vehicle, so a body rebuilt or gone
  // between steps leaves it no dangling pointer to step.
  v.car.updateVehicle(seconds);
}

float RaycastCarMotion::speed() const {
  const RigidBody* body = body_.get_if();
  if (!body) return 0;
  return glm::dot(body->velocity(), body->object().forward());
}

}  // namespace curb
