/*
 * Runs a walker through three stages, one step a frame, led by which car driven_car reports. While
 * a car is reported he walks to its door, is hidden and then follows its position and rotation;
 * when it is no longer the one reported, get_out puts him beside it. The height he stood at when
 * boarding began is kept for both doors, and the parts hidden on the way in are the ones shown
 * again on the way out.
 */
#include "engine/kits/car_boarding.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/kits/car_control_panel.h"
#include "engine/kits/drivable_car.h"
#include "engine/kits/on_foot_control.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh.h"
#include "engine/physics/sphere_cast.h"

namespace curb {

namespace {

// How wide a walker is, for a door the street leaves room at.
constexpr float kWalkerRadius = 0.3f;

// A vector with next to no horizontal length gives +z, so callers get a unit direction and never
// divide by zero.
glm::vec3 flat(glm::vec3 v) {
  v.y = 0;
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : glm::vec3(0, 0, 1);
}

bool joystick_shown(const OnFootControl& walker) {
  return walker.joystick && walker.joystick->object().active_in_hierarchy();
}

}  // namespace

DrivableCar* driven_car(Runtime& runtime) {
  if (!runtime.find_active<CarControlPanel>()) return nullptr;
  if (const OnFootControl* walker = runtime.find_active<OnFootControl>()) {
    if (joystick_shown(*walker)) return nullptr;
  }
  return runtime.find_active<DrivableCar>();
}

void CarBoarding::on_frame() {
  DrivableCar* car = driven_car(runtime());
  if (stage_ == Stage::OnFoot) {
    if (!car) return;
    car_ = car->object();
    // No return here: the first step of the walk is taken in this same frame.
    start_boarding();
  }
  if (!car_) {
    // The car is gone: he is back on his feet where he was carried to.
    if (stage_ == Stage::Inside) show_body(true);
    stage_ = Stage::OnFoot;
    return;
  }
  const SceneObject& seat = *car_;
  // A switch straight to another car also lands here; he gets out of the old one first and boards
  // the new one on a later frame.
  if (!car || &car->object() != &seat) return get_out(seat);
  if (stage_ == Stage::Boarding) return walk_to_door(seat);
  object().set_position(seat.position());
  object().set_rotation(seat.rotation());
}

void CarBoarding::start_boarding() {
  stage_ = Stage::Boarding;
  from_ = object().position();
  ground_y_ = from_.y;
  boarding_for_ = 0;
  const OnFootControl* control = object().get<OnFootControl>();
  const float speed = control ? control->speed : 4.0f;
  const float way = glm::distance(from_, door_of(*car_, true));
  // At speed 4, a door 8 units off would take 2 seconds, so the default cap of 1.5 applies and he
  // covers the way faster. A speed of zero or less puts him at the door at once.
  walk_for_ = speed > 0 ? std::min(way / speed, walk_seconds) : 0.0f;
}

void CarBoarding::walk_to_door(const SceneObject& car) {
  boarding_for_ += runtime().time().delta();
  // Worked out afresh each frame, so he still arrives at the door if the car rolls meanwhile.
  const glm::vec3 door = door_of(car, true);
  const float walked = walk_for_ > 0 ? std::clamp(boarding_for_ / walk_for_, 0.0f, 1.0f) : 1.0f;
  SceneObject& walker = object();
  walker.set_position(from_ + (door - from_) * walked);
  if (walked < 1.0f) {
    walker.set_rotation(look_rotation(flat(door - from_)));
    if (Animator* animator = walker.get<Animator>()) animator->set_bool("Walk", true);
  } else {
    walker.set_rotation(look_rotation(flat(car.position() - door)));
  }
  if (boarding_for_ >= walk_for_ + stand_seconds) go_in();
}

void CarBoarding::go_in() {
  stage_ = Stage::Inside;
  show_body(false);
}

void CarBoarding::get_out(const SceneObject& car) {
  const glm::vec3 driver = door_of(car, true);
  const glm::vec3 door = door_free(car, driver) ? driver : door_of(car, false);
  // With both doors blocked he gets out on the driver's side all the same.
  object().set_position(door_free(car, door) ? door : driver);
  object().set_rotation(look_rotation(flat(car.forward())));
  if (stage_ == Stage::Inside) show_body(true);
  stage_ = Stage::OnFoot;
  car_ = nullptr;
}

// The driver sits on the car's left.
glm::vec3 CarBoarding::door_of(const SceneObject& car, bool driver_side) const {
  const glm::vec3 side = flat(car.right()) * (driver_side ? -door_offset : door_offset);
  glm::vec3 door = car.position() + side;
  door.y = ground_y_;
  return door;
}

// Sweeps a walker-sized sphere from the car's middle to the door, so a wall between the two blocks
// it as well as something standing at the door. The car and the walker themselves don't count.
bool CarBoarding::door_free(const SceneObject& car, glm::vec3 door) const {
  glm::vec3 middle = car.position();
  middle.y = door.y;
  const SceneObject& walker = object();
  const auto blocks = [&](const Collider& c) {
    return !c.is_trigger && !c.object().is_under(car) && !c.object().is_under(walker);
  };
  return !sphere_cast(runtime(), middle, door, kWalkerRadius, blocks);
}

void CarBoarding::show_body(bool shown) {
  if (shown) {
    for (auto& part : hidden_) {
      if (part) part->set_enabled(true);
    }
    hidden_.clear();
    return;
  }
  const auto hide = [this](Component* part) {
    // A part already off is not noted in hidden_, so getting out does not switch it on.
    if (!part->enabled()) return;
    part->set_enabled(false);
    hidden_.emplace_back(part);
  };
  for (Mesh* mesh : object().get_all_in_children<Mesh>(true)) hide(mesh);
  for (Collider* collider : object().get_all_in_children<Collider>(true)) hide(collider);
}

}  // namespace curb
