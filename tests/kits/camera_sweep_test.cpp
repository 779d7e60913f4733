#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/kits/camera_sweep.h"
#include "engine/kits/car_axes.h"
#include "engine/kits/kits_schemas.h"
#include "engine/scene/schema.h"
#include "tests/support/recorder.h"

namespace curb {
namespace {

// A route's intro flown from its end (z 100) back past a checkpoint (z 50) to
// the start (z 0), 4 s long, ending on a recorder's Hit.
class SweepTest : public ::testing::Test {
 protected:
  SweepTest() {
    register_kits_schemas(schemas(rt));
    testing::register_recorder(schemas(rt));
    done = &rt.create_object("HUD").add<testing::Recorder>();
    for (const float z : {100.0f, 50.0f, 0.0f}) {
      SceneObject& stop = rt.create_object("Stop");
      stop.set_position({10, 0, z});
      sweep_stops.emplace_back(stop);
    }
    camera.set_active(false);
    CameraSweep& s = camera.add<CameraSweep>();
    s.stops = sweep_stops;
    s.on_done = {Binding{Ref<Component>(*done), "Hit", std::string("intro over")}};
    sweep = &s;
  }
  void seconds(double s) { rt.run_frames(static_cast<int>(std::lround(s * 60))); }

  Runtime rt;
  testing::Recorder* done = nullptr;
  std::vector<Ref<SceneObject>> sweep_stops;
  SceneObject& camera = rt.create_object("Intro");
  CameraSweep* sweep = nullptr;
};

// Where the flight is at each moment: high behind the end at first, over the
// checkpoint half way, low behind the start at the end, looking on along the
// route all the while; then it is over, once.
TEST_F(SweepTest, FliesFromHighBehindTheFirstStopToLowBehindTheLastAndEndsByItself) {
  camera.set_active(true);
  EXPECT_EQ(camera.position(), glm::vec3(10, 14, 94)) << "high behind the end when it shows";
  struct Row {
    const char* what;
    double at;  // seconds since the start
    glm::vec3 position;
    bool over;
  };
  const Row rows[] = {
      {"half way: over the checkpoint, half way down", 2, {10, 8.25f, 44}, false},
      {"just before the end: nearly behind the start", 3.95, {10, 2.5f, -6}, false},
      {"four seconds: over", 4.05, {10, 2.5f, -6}, true},
  };
  double now = 0;
  for (const Row& row : rows) {
    seconds(row.at - now);
    now = row.at;
    if (!row.over) {
      EXPECT_NEAR(glm::distance(camera.position(), row.position), 0, 0.3f) << row.what;
      EXPECT_GT(camera.forward().z, 0.5f) << row.what << ": looking on along the route";
    }
    EXPECT_EQ(done->calls.size(), row.over ? 1u : 0u) << row.what;
  }
  seconds(2);
  EXPECT_EQ(done->calls, std::vector<std::string>{"intro over"}) << "over once";
}

// A driver who touches the gas, the brake or the wheel wants to go: the intro
// is over at once, on that frame.
TEST_F(SweepTest, ATouchOfAPedalOrTheWheelEndsItAtOnce) {
  for (const char* axis : {kThrottleAxis, kBrakeAxis, kSteeringAxis}) {
    done->calls.clear();
    camera.set_active(false);
    camera.set_active(true);
    seconds(1);
    EXPECT_TRUE(done->calls.empty()) << axis;
    rt.input().axes[axis] = axis == kSteeringAxis ? -0.2f : 1.0f;
    rt.run_frame();
    EXPECT_EQ(done->calls.size(), 1u) << axis;
    rt.input().axes[axis] = 0;
  }
}

TEST_F(SweepTest, StandsStillWhileThePauseHoldsGameTime) {
  camera.set_active(true);
  seconds(1);
  const glm::vec3 held = camera.position();
  rt.time().set_time_scale(0);
  seconds(10);
  EXPECT_EQ(camera.position(), held);
  EXPECT_TRUE(done->calls.empty());
}

TEST_F(SweepTest, ASweepOfOneStopIsAnErrorLine) {
  sweep->stops.resize(1);
  camera.set_active(true);
  rt.run_frame();
  ASSERT_FALSE(rt.error_log().lines().empty());
  EXPECT_EQ(rt.error_log().lines()[0],
            "[CameraSweep on /Intro] frame: a camera sweep needs two stops or more");
}

}  // namespace
}  // namespace curb
