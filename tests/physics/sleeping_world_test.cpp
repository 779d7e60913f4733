#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/physics/physics_fixture.h"

namespace curb::testing {
namespace {

// A crate asleep on the ground while game code slides a kinematic box along a
// line towards it: what the crate hears and whether it moves.
class SleepingWorld : public PhysicsTest {
 protected:
  SleepingWorld() {
    ground();
    crate.set_position({0, 0.5f, 0});
    box(crate, {1, 1, 1});
    body(crate);
  }

  // Runs frames until physics stops writing the crate's transform back: the
  // frames it took, or none.
  std::optional<int> frames_to_sleep() {
    for (int i = 1; i <= 600; ++i) {
      const std::uint32_t version = crate.transform_version();
      rt.run_frame();
      if (crate.transform_version() == version) return i;
    }
    return std::nullopt;
  }
  bool crate_asleep() { return frames_to_sleep().has_value(); }

  // Slides `mover` from x = -6 to x = 6 at 5 units a second along `z`.
  void slide(SceneObject& mover, float y, float z) {
    for (float x = -6; x <= 6; x += 0.1f) {
      mover.set_position({x, y, z});
      rt.run_frame();
    }
  }

  SceneObject& crate = make("crate", {0, 0.5f, 0});
};

TEST_F(SleepingWorld, ABodyAtRestSleepsHalfASecondAfterItSettles) {
  // Set down on the ground, the crate is still from its first step.
  const std::optional<int> frames = frames_to_sleep();
  ASSERT_TRUE(frames.has_value());
  // A frame is one step here.
  const double seconds = *frames * GameTime::kFixedStep;
  // Half a second, whatever the constant says: a prop kept awake longer is
  // solved for every step of it.
  EXPECT_GE(seconds, 0.5);
  EXPECT_LT(seconds, 0.6);
}

TEST_F(SleepingWorld, AKinematicBodyWakesWhatItMeetsAndNothingElse) {
  struct Row {
    const char* what;
    float z;       // of the mover's line
    bool trigger;  // the mover is a trigger
    bool moved;    // the crate is pushed
    std::vector<std::string> heard;
  };
  const Row rows[] = {
      {"passing by", 3, false, false, {}},
      {"driving into it", 0, false, true, {"collision enter mover"}},
      {"a trigger passing through",
       0,
       true,
       false,
       {"trigger enter mover", "trigger stay mover", "trigger exit mover"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    crate.set_position({0, 0.5f, 0});
    ASSERT_TRUE(crate_asleep());
    ContactLog& log = crate.add<ContactLog>();
    SceneObject& mover = make("mover", {-6, 0.5f, row.z});
    box(mover, {1, 1, 1}, row.trigger);
    body(mover, true);
    const glm::vec3 before = crate.position();

    slide(mover, 0.5f, row.z);

    EXPECT_EQ(glm::length(crate.position() - before) > 0.1f, row.moved)
        << "the crate is at " << crate.position().x << ", " << crate.position().z;
    // The ground's stays aside; once struck, what follows is the crate's tumble.
    std::vector<std::string> heard;
    for (const std::string& line : log.story()) {
      const bool again = !heard.empty() && heard.back() == line;
      if (line.ends_with(" mover") && !again) heard.push_back(line);
    }
    if (row.moved) heard.resize(std::min<std::size_t>(heard.size(), 1));
    EXPECT_EQ(heard, row.heard);
    if (row.moved) {
      // Struck at the mover's own speed, measured by Bullet from its moves.
      const ContactEvent* hit = log.first(ContactKind::CollisionEnter);
      ASSERT_NE(hit, nullptr);
      EXPECT_NEAR(glm::length(hit->contact.relative_velocity), 5.0f, 0.5f);
    }
    rt.destroy(mover);
    rt.destroy(log);
    rt.run_frame();
  }
}

}  // namespace
}  // namespace curb::testing
