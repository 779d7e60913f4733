/*
 * Runs the car sound and footstep components in a real Runtime and checks what reaches the audio
 * service. Sounds that keep going are looked up in its list of loops, while one-shots are
 * collected with take_played(), which the tests also call beforehand to discard earlier sounds.
 * Input axes, contacts and positions are set directly, so no physics scene is needed.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_service.h"
#include "engine/core/contact.h"
#include "engine/core/runtime.h"
#include "engine/kits/car_axes.h"
#include "engine/kits/car_control_panel.h"
#include "engine/kits/car_sound.h"
#include "engine/kits/drivable_car.h"
#include "engine/kits/footsteps.h"
#include "engine/kits/vehicle_controller.h"

namespace curb {
namespace {

// Matches the clip name alone, whichever object is playing it.
bool playing(Runtime& rt, const std::string& clip) {
  for (const LoopingSound& l : audio(rt).loops()) {
    if (l.clip == clip) return true;
  }
  return false;
}

TEST(CarSound, TheEngineIsHeardOnlyWhileTheCarIsDrivenAndTheTyresOnlyInAHardFastTurn) {
  struct Row {
    const char* what;
    bool driving, panel;
    float throttle, steering;
    bool engine, tyres;
  };
  // The last row expects the engine with no throttle: it follows the car being driven, not the
  // pedal.
  const Row rows[] = {
      {"parked with its controls off screen", true, false, 1, 1, false, false},
      {"the driving flag cleared", false, true, 1, 1, false, false},
      {"driven straight", true, true, 1, 0, true, false},
      {"a gentle turn", true, true, 1, 0.3f, true, false},
      {"a hard turn at speed", true, true, 1, 1, true, true},
      {"a hard turn at a standstill", true, true, 0, 1, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Runtime rt;
    SceneObject& body = rt.create_object("Car");
    body.add<DrivableCar>();
    body.add<CarSound>();
    rt.create_object("Vehicle Control").add<CarControlPanel>().object().set_active(row.panel);
    vehicle_controller(rt).set_driving(row.driving);
    // A panel nobody presses leaves these axes as they are written here.
    rt.input().axes[kThrottleAxis] = row.throttle;
    rt.input().axes[kSteeringAxis] = row.steering;
    // Two seconds at 60 frames a second: full throttle at 8 units/s² gives about 16 units/s, fast
    // enough for the tyre rows.
    rt.run_frames(120);
    EXPECT_EQ(playing(rt, "engine_loop"), row.engine);
    EXPECT_EQ(playing(rt, "tyre_screech"), row.tyres);
  }
}

TEST(CarSound, HidingTheCarSilencesItAndOnlyAHardHitCrashes) {
  Runtime rt;
  SceneObject& body = rt.create_object("Car");
  body.add<DrivableCar>();
  CarSound& sound = body.add<CarSound>();
  rt.create_object("Vehicle Control").add<CarControlPanel>();
  rt.run_frames(2);
  ASSERT_TRUE(playing(rt, "engine_loop"));

  audio(rt).take_played();
  Contact soft;
  soft.relative_velocity = {0, 0, 5.9f};
  sound.on_collision_enter(soft);
  EXPECT_TRUE(audio(rt).take_played().empty());
  Contact hard;
  // Negative on purpose: the size of the hit counts, not its direction along the axis.
  hard.relative_velocity = {0, 0, -12};
  sound.on_collision_enter(hard);
  const auto crash = audio(rt).take_played();
  ASSERT_EQ(crash.size(), 1u);
  EXPECT_EQ(crash[0].clip, "crash");
  EXPECT_EQ(crash[0].path, "/Car");

  // No frame runs before the check, so the loops must end during deactivation itself.
  body.set_active(false);
  EXPECT_TRUE(audio(rt).loops().empty());
}

TEST(Footsteps, OneStepEachStrideWalkedAndNoneStandingOrJumping) {
  struct Row {
    const char* what;
    glm::vec3 per_frame;
    // Whole strides only: 4 / 1.4 is 2.86, giving 2 steps, and 8 / 1.4 is 5.71, giving 5.
    std::size_t steps;
  };
  // A second at 60 frames; a stride is 1.4 units.
  const Row rows[] = {
      {"standing", {0, 0, 0}, 0},
      {"walking at 4 units a second", {0, 0, 4.0f / 60}, 2},
      {"running at 8 units a second, sideways", {8.0f / 60, 0, 0}, 5},
      {"only rising or falling", {0, 0.1f, 0}, 0},
      {"carried 5 units a frame (a car, a restart)", {5, 0, 0}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Runtime rt;
    SceneObject& walker = rt.create_object("Walker");
    walker.add<Footsteps>();
    rt.run_frame();
    // Drops anything the first frame played, so only the 60 moves below are counted.
    audio(rt).take_played();
    for (int f = 0; f < 60; ++f) {
      walker.set_position(walker.position() + row.per_frame);
      rt.run_frame();
    }
    const auto steps = audio(rt).take_played();
    EXPECT_EQ(steps.size(), row.steps);
    for (const PlayedSound& s : steps) EXPECT_EQ(s.clip, "footstep");
  }
}

}  // namespace
}  // namespace curb
