#include <algorithm>

#include "tests/game/mission/mission_rig.h"

namespace game::testing {
namespace {

constexpr const char* kFrameFault =
    "[GameManager on /GameManager] frame: index -1 past the end of a list of 6";

// A "Vehicle" outside 1-6 breaks the manager's step every frame: the error log
// gets the fault once and, when it stops, its count, not a line a frame.
TEST_F(MissionRig, AVehicleOutsideTheListIsOneFaultLineAndItsCount) {
  play(1, 0);
  run_seconds(5);
  const auto frame_faults = [&] {
    const auto lines = rt.error_log().lines();
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.starts_with(kFrameFault); });
  };
  EXPECT_EQ(frame_faults(), 1);
  EXPECT_TRUE(rt.error_log().contains(kFrameFault));

  prefs->set_int("Vehicle", 2);  // the step reads it every frame: the fault stops
  run_seconds(1);
  EXPECT_EQ(frame_faults(), 2);
  EXPECT_EQ(rt.error_log().lines().back().rfind(std::string(kFrameFault) + " (repeated ", 0), 0u)
      << rt.error_log().lines().back();
}

}  // namespace
}  // namespace game::testing
