#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/kits/pulse.h"
#include "engine/physics/mesh.h"

namespace curb {
namespace {

// A marker's mesh in a beat of 1.2 s, seen every tenth of a second: its colour
// goes half of the way to white and back, and stands still while paused.
TEST(Pulse, TheMeshGlowsTowardsWhiteAndBackOnceABeatInGameTime) {
  const glm::vec3 base{0.8f, 0.6f, 0};
  struct Row {
    const char* what;
    int frames;
    bool pause_after_three;
    float towards_white;  // the share of the way from the colour to white
  };
  const Row rows[] = {
      {"a quarter of the beat", 3, false, 0.25f}, {"half the beat, brightest", 6, false, 0.5f},
      {"three quarters", 9, false, 0.25f},        {"the beat over", 12, false, 0},
      {"paused after a quarter", 9, true, 0.25f},
  };
  for (const Row& row : rows) {
    Runtime rt;
    rt.manual_clock()->set_frame_seconds(0.1);
    SceneObject& marker = rt.create_object("Marker");
    Mesh& mesh = marker.add<Mesh>();
    mesh.color = glm::vec4(base, 0.9f);
    Pulse& pulse = marker.add<Pulse>();
    pulse.period = 1.2f;
    pulse.glow = 0.5f;
    for (int i = 0; i < row.frames; ++i) {
      if (row.pause_after_three && i == 3) rt.time().set_time_scale(0);
      rt.run_frame();
    }
    const glm::vec3 expected = glm::mix(base, glm::vec3(1), row.towards_white);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(mesh.color[c], expected[c], 1e-3f) << row.what;
    EXPECT_FLOAT_EQ(mesh.color.a, 0.9f) << row.what;
  }
}

}  // namespace
}  // namespace curb
