/*
 * Tells the schema registry which component types the kits offer, pairing each public name with a
 * pointer to the member behind it. The strings are separate from the C++ names, so renaming a
 * member leaves the public name as it was, while changing a string changes what users of the
 * schema must write. Members left out, such as private run-time state, are not exposed here. The
 * helpers are local to this unit and run only through the one public function at the end.
 */
#include "engine/kits/kits_schemas.h"

#include "engine/kits/ai_character_control.h"
#include "engine/kits/camera_sweep.h"
#include "engine/kits/car_boarding.h"
#include "engine/kits/car_control_panel.h"
#include "engine/kits/car_sound.h"
#include "engine/kits/drivable_car.h"
#include "engine/kits/follow_camera.h"
#include "engine/kits/footsteps.h"
#include "engine/kits/hit_reaction.h"
#include "engine/kits/joystick.h"
#include "engine/kits/minimap.h"
#include "engine/kits/minimap_icon.h"
#include "engine/kits/minimap_target_icon.h"
#include "engine/kits/nav_agent.h"
#include "engine/kits/on_foot_control.h"
#include "engine/kits/pulse.h"
#include "engine/kits/third_person_character.h"
#include "engine/scene/schema.h"

namespace curb {

namespace {

// Nearly all of these are copied into CarTuning on each step that moves the car. top_speed_steer
// is not: it first scales max_steer by speed, so 30 degrees with a share of 0.5 gives 22.5 at half
// the top speed.
void register_vehicles(SchemaRegistry& registry) {
  registry.add<DrivableCar>()
      .field("max_speed", &DrivableCar::max_speed)
      .field("reverse_speed", &DrivableCar::reverse_speed)
      .field("acceleration", &DrivableCar::acceleration)
      .field("braking", &DrivableCar::braking)
      .field("rolling_drag", &DrivableCar::rolling_drag)
      .field("max_steer", &DrivableCar::max_steer)
      .field("top_speed_steer", &DrivableCar::top_speed_steer)
      .field("wheelbase", &DrivableCar::wheelbase)
      .field("wheel_radius", &DrivableCar::wheel_radius)
      .field("suspension_rest_length", &DrivableCar::suspension_rest_length)
      .field("half_track", &DrivableCar::half_track);
  // Both operations take a button name, and one outside kButtons raises a Fault.
  registry.add<CarControlPanel>()
      .field("gas", &CarControlPanel::gas)
      .field("brake", &CarControlPanel::brake)
      .field("left", &CarControlPanel::left)
      .field("right", &CarControlPanel::right)
      .field("steer_in", &CarControlPanel::steer_in)
      .field("steer_out", &CarControlPanel::steer_out)
      .op("Press", &CarControlPanel::press)
      .op("Release", &CarControlPanel::release);
}

// The engine clip must exist, since CarSound raises a Fault when its loop cannot start.
// crash_speed sets both the quietest hit heard and the scale of loudness: at 6, hits reach full
// volume from 18.
void register_sounds(SchemaRegistry& registry) {
  registry.add<CarSound>()
      .field("engine", &CarSound::engine)
      .field("tyres", &CarSound::tyres)
      .field("crash", &CarSound::crash)
      .field("engine_volume", &CarSound::engine_volume)
      .field("tyres_volume", &CarSound::tyres_volume)
      .field("idle_pitch", &CarSound::idle_pitch)
      .field("top_pitch", &CarSound::top_pitch)
      .field("crash_speed", &CarSound::crash_speed);
  // Keep stride above zero, or a step plays on every frame that is not a teleport. Distance beyond
  // a stride carries over: 1.5 units walked at 1.4 leaves 0.1.
  registry.add<Footsteps>()
      .field("step", &Footsteps::step)
      .field("volume", &Footsteps::volume)
      .field("stride", &Footsteps::stride);
}

void register_characters(SchemaRegistry& registry) {
  registry.add<Joystick>()
      .field("radius", &Joystick::radius)
      .field("stick", &Joystick::stick)
      .op("Recentre", &Joystick::recentre)
      .op("ZeroAxes", &Joystick::zero_axes);
  registry.add<OnFootControl>()
      .field("check", &OnFootControl::check)
      .field("joystick", &OnFootControl::joystick)
      .field("camera", &OnFootControl::camera)
      .field("speed", &OnFootControl::speed)
      .field("radius", &OnFootControl::radius);
  registry.add<CarBoarding>()
      .field("door_offset", &CarBoarding::door_offset)
      .field("walk_seconds", &CarBoarding::walk_seconds)
      .field("stand_seconds", &CarBoarding::stand_seconds);
  // The camera's offset has no field because it is taken from where the camera stands on the first
  // late frame that has a target.
  registry.add<FollowCamera>()
      .field("damping", &FollowCamera::damping)
      .field("return_rate", &FollowCamera::return_rate)
      .field("clearance", &FollowCamera::clearance);
  registry.add<CameraSweep>()
      .field("stops", &CameraSweep::stops)
      .field("seconds", &CameraSweep::seconds)
      .field("high", &CameraSweep::high)
      .field("low", &CameraSweep::low)
      .field("back", &CameraSweep::back)
      .field("on_done", &CameraSweep::on_done);
  // A non-empty sound also needs an AudioSource on the same object, which the reaction requires
  // when it plays.
  registry.add<HitReaction>()
      .field("health", &HitReaction::health)
      .field("flash_color", &HitReaction::flash_color)
      .field("flash_strength", &HitReaction::flash_strength)
      .field("flash_seconds", &HitReaction::flash_seconds)
      .field("knock_back", &HitReaction::knock_back)
      .field("sound", &HitReaction::sound)
      .field("flashes", &HitReaction::flashes)
      .field("flashes_seconds", &HitReaction::flashes_seconds);
  registry.add<AiCharacterControl>().field("target", &AiCharacterControl::target);
  registry.add<ThirdPersonCharacter>();
  // Only stopping is an operation; a destination is set from C++ through set_destination.
  registry.add<NavAgent>()
      .field("speed", &NavAgent::speed)
      .field("stopping_distance", &NavAgent::stopping_distance)
      .op("Stop", &NavAgent::stop);
}

// Shared by both icon types, which inherit these members from MinimapIcon. The member pointers
// therefore have the base class's type even when Icon is MinimapTargetIcon, and the registry's
// builder has to accept that.
template <class Icon>
void register_icon(SchemaRegistry& registry) {
  registry.add<Icon>()
      .field("target", &Icon::target)
      .field("shown", &Icon::shown)
      .op("Show", &Icon::show)
      .op("Hide", &Icon::hide);
}

void register_markers(SchemaRegistry& registry) {
  registry.add<Pulse>().field("period", &Pulse::period).field("glow", &Pulse::glow);
}

void register_minimap(SchemaRegistry& registry) {
  registry.add<Minimap>().field("centre", &Minimap::centre).field("scale", &Minimap::scale);
  register_icon<MinimapIcon>(registry);
  register_icon<MinimapTargetIcon>(registry);
}

}  // namespace

// A new helper above has no effect until it is called here.
void register_kits_schemas(SchemaRegistry& registry) {
  register_vehicles(registry);
  register_characters(registry);
  register_minimap(registry);
  register_sounds(registry);
  register_markers(registry);
}

}  // namespace curb
