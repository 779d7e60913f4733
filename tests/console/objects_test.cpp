/*
 * Types text commands into a console that creates, finds, moves, hides and destroys scene objects,
 * then compares the JSON answers and error texts. The helpers split the outcomes: ok gives the
 * fields of a good answer, ask the raw answer with its "ok" flag, and fail the error text.
 * Commands and direct calls on rt act on the same runtime, so a scene built through rt is visible
 * to the commands. Several tests run tables of rows against one scene, so a row must not change
 * what later rows rely on.
 */
#include <gtest/gtest.h>

#include "tests/console/console_fixture.h"

namespace curb::console::testing {
namespace {

using nlohmann::ordered_json;

TEST_F(ConsoleTest, NewBuildsObjectsAndGetDescribesThem) {
  EXPECT_EQ(ok("new Car"), (ordered_json{{"path", "/Car"}}));
  EXPECT_EQ(ok("new \"Front Wheel\" /Car"), (ordered_json{{"path", "/Car/Front Wheel"}}));
  ok("add /Car Probe");
  ok("tag /Car Vehicle");
  ok("place /Car 1 2 3 0 90 0");
  // Placed after the car has moved and turned, so the wheel's position is set under a parent that
  // is already rotated by 90 degrees.
  ok("place \"/Car/Front Wheel\" 1 2 4");

  // ordered_json compares the keys in order too, so a field that moves within the answer breaks
  // this check. Whole numbers here still equal floats of the same value.
  EXPECT_EQ(ok("get /Car"), ordered_json::parse(R"({
    "name": "Car", "path": "/Car", "tag": "Vehicle", "shown": true, "shown_in_hierarchy": true,
    "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [1, 1, 1],
    "children": ["Front Wheel"], "components": ["Probe"]})"));
  // The wheel's world position held while its parent turned under it.
  const auto wheel = ok("get \"/Car/Front Wheel\"");
  EXPECT_EQ(wheel["path"], "/Car/Front Wheel");
  // A tolerance rather than equality, since the float result of working through a rotated parent
  // may be off in its last digits.
  EXPECT_NEAR(wheel["position"][2].get<double>(), 4.0, 1e-5);
}

TEST_F(ConsoleTest, ShowAndHideChangeTheShownFlags) {
  ok("new Menu");
  ok("new Panel /Menu");
  ok("hide /Menu");
  auto panel = ok("get /Menu/Panel");
  // The panel's own flag is untouched by hiding its parent; only the combined flag, which takes
  // the ancestors into account, turns false.
  EXPECT_EQ(panel["shown"], true);
  EXPECT_EQ(panel["shown_in_hierarchy"], false);
  ok("show #Menu");
  EXPECT_EQ(ok("get /Menu/Panel")["shown_in_hierarchy"], true);
}

// Builds the tree /A/B/Twin plus a second root /Twin, so that a name or tag matches twice and the
// answer shows which match comes first. A child comes before a later root.
TEST_F(ConsoleTest, TargetsByPathNameTypeAndTagFindHiddenObjectsInSceneOrder) {
  SceneObject& a = rt.create_object("A");
  SceneObject& b = rt.create_object("B", &a);
  rt.create_object("Twin", &b).set_tag("Enemy");
  SceneObject& later = rt.create_object("Twin");  // a later root: found second
  later.set_tag("Enemy");
  // The later object gets its Probe before B does, yet @Probe must find B: the place in the scene
  // decides, not the order in which components were added. The counts 2 and 1 tell the two Probes
  // apart.
  later.add<Probe>().count = 2;
  b.add<Probe>().count = 1;
  // Hides the whole first branch, so each row that resolves to /A/B or /A/B/Twin also proves that
  // hidden objects are found.
  a.set_active(false);

  struct Row {
    const char* target;
    const char* path;  // of the object found, "" for none
  };
  // A path is followed from the roots, so /Twin means the root object, while #Twin takes the first
  // match anywhere, the nested one. A slash at the end of a path makes no difference.
  const Row objects[] = {
      {"/A/B", "/A/B"},           {"/A/B/", "/A/B"},
      {"/Twin", "/Twin"},         {"A/B", ""},  // a path starts with a slash
      {"#Twin", "/A/B/Twin"},     {"@Probe", "/A/B"},
      {"tag:Enemy", "/A/B/Twin"},
  };
  for (const Row& row : objects) {
    auto answer = ask(std::string("get ") + row.target);
    if (*row.path) {
      // value() falls back to "" when the key is absent, so a failed lookup shows up as a mismatch
      // with the full answer printed.
      EXPECT_EQ(answer.value("path", ""), row.path) << row.target << " -> " << answer.dump();
    } else {
      EXPECT_EQ(answer["ok"], false) << row.target << " -> " << answer.dump();
    }
  }

  struct ComponentRow {
    const char* target;
    int count;  // of the Probe found, 0 for none
  };
  // The object is settled first and only then asked for the component. #Twin:Probe therefore fails
  // on the nested Twin instead of going on to the root Twin, which has one.
  const ComponentRow components[] = {
      {"/A/B:Probe", 1},      {"/Twin:Probe", 2},
      {"@Probe:Probe", 1},    {"#Twin:Probe", 0},  // the first Twin has no Probe
      {"tag:Enemy:Probe", 0},
  };
  for (const ComponentRow& row : components) {
    auto answer = ask(std::string("get ") + row.target + " count");
    // Zero can stand for "none" because the Probes in this scene count 1 and 2.
    if (row.count) {
      EXPECT_EQ(answer.value("value", 0), row.count) << row.target << " -> " << answer.dump();
    } else {
      EXPECT_EQ(answer["ok"], false) << row.target << " -> " << answer.dump();
    }
  }
}

TEST_F(ConsoleTest, BadTargetsSayWhatIsWrong) {
  rt.create_object("A");
  struct Row {
    const char* line;
    const char* error;
  };
  // A type nobody registered and a known type with no instance are different errors: compare
  // @Spaceship with @Probe. The object has to exist as well, so /A:Probe names the object that
  // lacks the component.
  const Row rows[] = {
      {"get /Nowhere", "unknown target \"/Nowhere\": no such object"},
      {"get #Nobody", "unknown target \"#Nobody\": no such object"},
      {"get @Probe", "unknown target \"@Probe\": no such object"},
      {"get @Spaceship", "unknown type \"Spaceship\""},
      {"get tag:Player", "unknown target \"tag:Player\": no such object"},
      {"get /A:Probe", "unknown target \"/A:Probe\": /A has no Probe"},
      {"get /A:Spaceship", "unknown type \"Spaceship\""},
      {"get /A:", "target \"/A:\" has no type after ':'"},
      {"get Car", "unknown target \"Car\": a target starts with /, #, @ or tag:"},
      {"get #", "unknown target \"#\": nothing named after the prefix"},
      {"get /", "unknown target \"/\": nothing named after the prefix"},
      {"show /A:Probe", "unknown target \"/A:Probe\": /A has no Probe"},
      {"new B /Nowhere", "unknown target \"/Nowhere\": no such object"},
  };
  for (const Row& row : rows) EXPECT_EQ(fail(row.line), row.error) << row.line;
}

TEST_F(ConsoleTest, ObjectCommandsRefuseBadArguments) {
  ok("new A");
  struct Row {
    const char* line;
    const char* error;
  };
  // The expected texts are fragments, found anywhere in the error. 1e39 is a valid double but lies
  // beyond the float range of about 3.4e38, so it is called too large and not "no number" like
  // nan.
  const Row rows[] = {
      {"new", "missing name (usage: new <name> [<parent target>])"},
      {"new a/b", "an object name must be non-empty and without '/'"},
      {"new \"\"", "an object name must be non-empty and without '/'"},
      {"new B /A extra", "too many arguments"},
      {"show", "missing target (usage: show <target>)"},
      {"hide /A /A", "too many arguments"},
      {"tag /A", "missing tag"},
      {"tag /A \"\"", "the tag must not be empty"},
      {"place /A 1 2", "missing Z"},
      {"place /A 1 2 3 4", "missing RY"},
      {"place /A 1 two 3", "Y must be a number, not \"two\""},
      {"place /A 1 nan 3", "Y must be a number, not \"nan\""},
      {"place /A 1 1e39 3", "Y is too large: 1e39"},
      {"destroy", "missing target"},
  };
  for (const Row& row : rows) {
    const std::string error = fail(row.line);
    EXPECT_NE(error.find(row.error), std::string::npos) << row.line << " -> " << error;
  }
  // Rows such as "place /A 1 2 3 4" start with a usable position and fail later, so the arguments
  // must all be checked before the object moves.
  EXPECT_EQ(ok("get /A")["position"], ordered_json::parse("[0, 0, 0]"));  // nothing half-done
}

TEST_F(ConsoleTest, DestroyTakesEffectAtTheEndOfTheNextFrame) {
  ok("new A");
  ok("add /A Probe");
  ok("new B");
  // One component and one whole object are queued in the same frame; a single frame must remove
  // both.
  ok("destroy /A:Probe");
  ok("destroy /B");
  ok("get /B");  // still there until the frame ends
  ok("frames 1");
  EXPECT_EQ(ok("get /A")["components"], ordered_json::array());
  EXPECT_EQ(fail("get /B"), "unknown target \"/B\": no such object");
}

}  // namespace
}  // namespace curb::console::testing
