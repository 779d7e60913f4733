/*
 * Checks the console commands that add components, get and set their fields, and call their
 * operations by name. Each test sends lines to a session of its own: ok() returns the answer to a
 * line that must succeed, fail() the error text of one that must not. Probe's fields and log lines
 * show which hooks and operations really ran. After each table of refused lines a field or the
 * component list is read again to show that nothing changed.
 */
#include <gtest/gtest.h>

#include "tests/console/console_fixture.h"

namespace curb::console::testing {
namespace {

using nlohmann::ordered_json;

TEST_F(ConsoleTest, AddSetsItsFieldsBeforeTheHooksRun) {
  ok("new Box");
  ok("new Other");
  ok("add /Box Probe {\"label\": \"box\", \"count\": 3, \"target\": \"#Other\"}");
  // The line already holds the label and the target's path, so both fields were set by the time
  // the created hook ran.
  EXPECT_EQ(ok("log")["lines"], ordered_json::array({"box created -> /Other"}));
  EXPECT_EQ(ok("get /Box:Probe count"), (ordered_json{{"value", 3}}));
  // The target was given by name as "#Other" but is answered as a path.
  EXPECT_EQ(ok("get /Box:Probe target"), (ordered_json{{"value", "/Other"}}));

  ok("hide /Other");
  ok("add /Other Probe {\"label\": \"other\"}");  // on a hidden object: created once it is shown
  // Reading the log also empties it, so the line checked after the show can only have come from
  // the show.
  EXPECT_EQ(ok("log")["lines"], ordered_json::array());
  ok("show /Other");
  EXPECT_EQ(ok("log")["lines"], ordered_json::array({"other created"}));
}

TEST_F(ConsoleTest, AddRefusesBadFieldsAndLeavesNothingBehind) {
  ok("new Box");
  struct Row {
    const char* line;
    const char* error;
  };
  const Row rows[] = {
      {"add /Box Spaceship", "unknown type \"Spaceship\""},
      {"add /Box", "missing Type"},
      {"add /Box Probe {\"colour\": 1}", "Probe has no field \"colour\""},
      {"add /Box Probe {\"count\": \"many\"}", "field count: expected an integer"},
      {"add /Box Probe {\"target\": \"#Nobody\"}",
       "field target: unknown target \"#Nobody\": no such object"},
      {"add /Box Probe [1, 2]", "the fields must be a JSON object"},
      {"add /Box Probe {\"count\": ", "malformed JSON for Probe"},
  };
  for (const Row& row : rows) {
    const std::string error = fail(row.line);
    // Only part of each message is compared, and the failure text shows the line with its full
    // error.
    EXPECT_NE(error.find(row.error), std::string::npos) << row.line << " -> " << error;
  }
  // Several rows name a valid type and fail only on a field, yet no half-made component stays on
  // the object.
  EXPECT_EQ(ok("get /Box")["components"], ordered_json::array());
  EXPECT_EQ(ok("log")["lines"], ordered_json::array());  // no hook ran
}

TEST_F(ConsoleTest, GetAndSetFieldsThroughTheSchema) {
  ok("new A");
  ok("new B");
  ok("add /A Probe");
  ok("add /B Probe");
  ok("set /A:Probe speed 0.1");
  ok("set /A:Probe label \"two words\"");
  ok("set /A:Probe offset [1, 2.5, -3]");
  // A reference to a component needs the :Type part; the name of the object alone is refused, as
  // the next test shows.
  ok("set /A:Probe twin \"#B:Probe\"");
  ok("set /A:Probe weights [0.1, 0.2]");
  EXPECT_EQ(ok("get /A:Probe speed"), (ordered_json{{"value", 0.1}}));  // not 0.10000000149...
  // Without a field name every field is answered, with those never set at their starting values.
  // ordered_json compares the order of the keys too.
  EXPECT_EQ(ok("get /A:Probe"), ordered_json::parse(R"({"type": "Probe", "enabled": true,
    "fields": {"count": 0, "speed": 0.1, "label": "two words", "offset": [1, 2.5, -3],
               "target": null, "twin": "/B:Probe", "items": [], "weights": [0.1, 0.2],
               "on_tap": {"call": "", "target": null}}})"));
  ok("set /A:Probe twin null");
  EXPECT_EQ(ok("get /A:Probe twin"), (ordered_json{{"value", nullptr}}));
}

TEST_F(ConsoleTest, SetAndGetRefuseWhatDoesNotFit) {
  ok("new A");
  ok("add /A Probe");
  ok("new Empty");
  struct Row {
    const char* line;
    const char* error;
  };
  // Numbers that do not fit are refused, not clipped: 99999999999 is beyond the 2147483647 of a
  // 32-bit integer, and 1e999 is beyond the range of a double.
  const Row rows[] = {
      {"set /A:Probe colour 1", "Probe has no field \"colour\""},
      {"set /A:Probe count", "missing JSON value"},
      {"set /A:Probe count 1.5", "field count: expected an integer"},
      {"set /A:Probe count 99999999999", "field count: expected an integer from"},
      {"set /A:Probe offset [1, 2]", "field offset: expected an array of 3 numbers"},
      {"set /A:Probe twin \"#Empty\"",
       "field twin: \"#Empty\" has no component of the expected type"},
      {"set /A:Probe twin \"tag:Untagged\"", "names an object; add :Type for a component"},
      {"set /A:Probe label {oops}", "malformed JSON for the value"},
      {"set /A:Probe offset [1, 1e999, 3]", "malformed JSON for the value: number overflow"},
      {"set /A count 1", "target \"/A\" names an object; add :Type for a component"},
      {"get /A count", "a field belongs to a component: write <target>:Type"},
      {"get /A:Probe colour", "Probe has no field \"colour\""},
      {"get /A:Probe count extra", "too many arguments"},
  };
  for (const Row& row : rows) {
    const std::string error = fail(row.line);
    EXPECT_NE(error.find(row.error), std::string::npos) << row.line << " -> " << error;
  }
  // Several rows tried to write count, and it still has its starting value.
  EXPECT_EQ(ok("get /A:Probe count"), (ordered_json{{"value", 0}}));
}

TEST_F(ConsoleTest, CallRunsOperationsByNameWithTheirArgumentKind) {
  ok("new A");
  ok("add /A Probe {\"label\": \"a\"}");
  ok("call /A:Probe Bump");
  ok("call /A:Probe Add 2");
  ok("call /A:Probe Scale 2.5");
  // The quotes make two words one argument; without them the call is refused for having too many.
  ok("call /A:Probe Say \"hello there\"");
  EXPECT_EQ(ok("call /A:Probe Ready"), (ordered_json{{"value", true}}));
  // Counting from 0, Bump brings 1 and Add brings 2.
  EXPECT_EQ(ok("get /A:Probe count")["value"], 3);
  EXPECT_EQ(ok("get /A:Probe speed")["value"], 2.5);
  EXPECT_EQ(ok("log")["lines"], ordered_json::array({"a created", "hello there"}));

  ok("call /A:Probe Later");  // a routine, started on the component
  // The routine needs game time to pass before its line appears. The log was read just before, so
  // only "later" is left to find.
  ok("seconds 1");
  EXPECT_EQ(ok("log")["lines"], ordered_json::array({"later"}));
}

TEST_F(ConsoleTest, CallRefusesBadOperationsAndArguments) {
  ok("new A");
  ok("add /A Probe");
  struct Row {
    const char* line;
    const char* error;
  };
  // The argument is checked against the kind the operation takes: 2.5 suits Scale but not Add, and
  // 3000000000 is a whole number but too large for a 32-bit integer.
  const Row rows[] = {
      {"call /A:Probe Fly", "Probe has no operation \"Fly\""},
      {"call /A:Probe", "missing operation"},
      {"call /A Bump", "target \"/A\" names an object"},
      {"call /A:Probe Bump 1", "operation Bump takes no argument"},
      {"call /A:Probe Add", "operation Add needs an argument"},
      {"call /A:Probe Add two", "the argument must be a whole number, not \"two\""},
      {"call /A:Probe Add 2.5", "the argument must be a whole number"},
      {"call /A:Probe Add 3000000000", "the argument does not fit an integer"},
      {"call /A:Probe Scale fast", "the argument must be a number"},
      {"call /A:Probe Say a b", "too many arguments"},
  };
  for (const Row& row : rows) {
    const std::string error = fail(row.line);
    EXPECT_NE(error.find(row.error), std::string::npos) << row.line << " -> " << error;
  }
  // Had a refused Bump or Add run after all, count would no longer be 0.
  EXPECT_EQ(ok("get /A:Probe count")["value"], 0);
}

TEST_F(ConsoleTest, AFaultInsideTheGameAnswersNormallyAndShowsInErrors) {
  ok("new A");
  ok("add /A Probe");
  // No target was set, so the operation meets an empty reference. ok() still passes, because the
  // command itself was valid and the fault goes to the error log with the component and operation
  // named.
  ok("call /A:Probe HideTarget");
  EXPECT_EQ(ok("errors")["lines"],
            ordered_json::array({"[Probe on /A] console call HideTarget: empty reference"}));
  EXPECT_EQ(ok("errors")["lines"], ordered_json::array());  // read once
}

}  // namespace
}  // namespace curb::console::testing
