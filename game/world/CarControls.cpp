/*
 * Answers two trigger tags by taking the driving away and making the car's body kinematic. Both
 * branches share one delayed routine; parking also freezes the body at once and shows the Skip
 * object.
 */
#include "game/world/CarControls.h"

#include "engine/core/runtime.h"
#include "engine/kits/vehicle_controller.h"
#include "engine/physics/rigid_body.h"
#include "game/mission/GameManager.h"

namespace game {

void CarControls::on_trigger_enter(const curb::Contact& contact) {
  curb::SceneObject& other = *contact.other;
  if (other.compare_tag("parking")) {
    curb::vehicle_controller(runtime()).set_driving(false);
    GameManager::instance->Skip->set_active(true);
    runtime().log("enter");
    object().require<curb::RigidBody>().is_kinematic = true;
    // Sets the body kinematic a second time after 0.1 s, in case it was released meanwhile.
    start_routine(waitforstop());
  }
  if (other.compare_tag("EnemyTrigger")) {
    curb::vehicle_controller(runtime()).set_driving(false);
    // The body is not frozen until the routine's wait ends.
    start_routine(waitforstop());
  }
}

// Real time: the car stops also when the game is paused as it arrives.
curb::Routine CarControls::waitforstop() {
  co_await curb::wait_real_seconds(kStopAgainSeconds);
  object().require<curb::RigidBody>().is_kinematic = true;
}

}  // namespace game
