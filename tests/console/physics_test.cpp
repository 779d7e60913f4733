/*
 * Feeds made-up contact reports to components through the contact command, without running a
 * simulation step. The fixture registers the types and builds a small scene, Bumper turns each
 * report it receives into a log line, and the tests read those lines back with the log command.
 * The log is thus the only evidence of which hooks ran, in what order and with what data.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/physics/physics_schemas.h"
#include "tests/console/console_fixture.h"

namespace curb::console::testing {
namespace {

using nlohmann::ordered_json;

// Logs every contact report it receives, with what the report carries.
class Bumper : public Component {
 public:
  static constexpr const char* kTypeName = "Bumper";
  // Writes one line per report: hook, path of the other object, its collider type, then velocity
  // and points if there are any. A full line reads "collision-enter /Wall BoxCollider v=(0, 0,
  // -12) at (0, 0.5, 2) n=(0, 0, -1)". The tests compare this text exactly, so a change of format
  // must be made in both places.
  void note(const char* hook, const Contact& c) {
    // Null when the other object has no collider, as with Meeting Point; the line then says "no
    // collider".
    const Component* collider = c.other_collider.get_if();
    std::string line = fmt::format("{} {} {}", hook, c.other ? c.other->path() : "none",
                                   collider ? collider->type_name() : "no collider");
    // A zero velocity is left out, so a report without velocity and one with an explicit zero give
    // the same line.
    if (glm::vec3 v = c.relative_velocity; v != glm::vec3(0)) {
      line += fmt::format(" v=({}, {}, {})", v.x, v.y, v.z);
    }
    for (const ContactPoint& p : c.points) {
      line += fmt::format(" at ({}, {}, {}) n=({}, {}, {})", p.point.x, p.point.y, p.point.z,
                          p.normal.x, p.normal.y, p.normal.z);
    }
    runtime().log(line);
  }
  void on_trigger_enter(const Contact& c) override { note("trigger-enter", c); }
  void on_trigger_exit(const Contact& c) override { note("trigger-exit", c); }
  void on_collision_enter(const Contact& c) override { note("collision-enter", c); }
  void on_collision_stay(const Contact& c) override { note("collision-stay", c); }
};

class PhysicsConsoleTest : public ConsoleTest {
 protected:
  void SetUp() override {
    // Both registrations come before the commands below, because add looks the component types up
    // by name.
    register_physics_schemas(schemas(rt));
    schemas(rt).add<Bumper>();
    for (const char* line : {"new Car", "add /Car Bumper", "new Wall", "add /Wall BoxCollider",
                             "new \"Meeting Point\""}) {
      // A fatal failure here leaves SetUp and keeps the test body from running on a half-built
      // scene.
      ASSERT_EQ(ask(line)["ok"], true) << line;
    }
  }
};

// The first target receives the report and the second is the other object it touched. Car carries
// the Bumper, so it is the receiver in all four commands, once by way of @Bumper.
TEST_F(PhysicsConsoleTest, ContactsReachTheHooksAsThePhysicsStepWouldReportThem) {
  ok("contact trigger-enter /Car \"#Meeting Point\"");
  // The JSON is the unquoted rest of the line and may contain spaces, whereas a target with a
  // space needs quotes.
  ok("contact collision-enter /Car /Wall {\"relative_velocity\": [0, 0, -12], \"contacts\": "
     "[{\"point\": [0, 0.5, 2], \"normal\": [0, 0, -1]}]}");
  ok("contact collision-stay @Bumper /Wall");
  ok("contact trigger-exit /Car \"/Meeting Point\"");
  // The raw string needs its own delimiter: the expected text contains )" after the normal, which
  // would end a plain raw string early.
  EXPECT_EQ(ok("log")["lines"], ordered_json::parse(R"json([
    "trigger-enter /Meeting Point no collider",
    "collision-enter /Wall BoxCollider v=(0, 0, -12) at (0, 0.5, 2) n=(0, 0, -1)",
    "collision-stay /Wall BoxCollider",
    "trigger-exit /Meeting Point no collider"])json"));
}

TEST_F(PhysicsConsoleTest, ContactRefusesBadKindsTargetsAndData) {
  struct Row {
    const char* line;
    const char* error;
  };
  // Errors inside the JSON name the spot by path with indexes from 0, so in [1, 2, 1e39] the bad
  // number is relative_velocity/2. For triggers and exits the mere presence of JSON is refused,
  // even an empty {}.
  const Row rows[] = {
      {"contact bump /Car /Wall", "unknown contact kind \"bump\""},
      {"contact trigger-enter /Car", "missing other target"},
      {"contact trigger-enter /Car /Nowhere", "unknown target \"/Nowhere\": no such object"},
      {"contact trigger-enter /Car /Wall {\"relative_velocity\": [1, 0, 0]}",
       "a trigger or an exit carries no relative_velocity or contacts"},
      {"contact collision-exit /Car /Wall {}", "a trigger or an exit carries no"},
      {"contact collision-enter /Car /Wall {\"speed\": 3}", "unknown key \"speed\""},
      {"contact collision-enter /Car /Wall {\"relative_velocity\": [1, 2]}",
       "relative_velocity: expected [x, y, z]"},
      {"contact collision-enter /Car /Wall {\"relative_velocity\": [1, 2, 1e39]}",
       "relative_velocity/2: expected a number of magnitude"},
      {"contact collision-enter /Car /Wall {\"contacts\": [{\"point\": [0, 0, 0]}]}",
       "contacts/0: expected {\"point\": [x, y, z], \"normal\": [x, y, z]}"},
      {"contact collision-enter /Car /Wall {\"contacts\": [{\"point\": [0, 0, 0], \"normal\": 1}]}",
       "contacts/0/normal: expected [x, y, z]"},
      {"contact collision-enter /Car /Wall [1]", "the JSON must be an object"},
      {"contact collision-enter /Car /Wall {", "malformed JSON for the contact"},
  };
  for (const Row& row : rows) {
    const std::string error = fail(row.line);
    EXPECT_NE(error.find(row.error), std::string::npos) << row.line << " -> " << error;
  }
  // Many rows name a valid kind and valid targets, so an empty log proves that no hook ran before
  // the data had been checked.
  EXPECT_EQ(ok("log")["lines"], ordered_json::array());
}

}  // namespace
}  // namespace curb::console::testing
