#include <gtest/gtest.h>

#include "tests/console/console_fixture.h"

namespace curb::console::testing {
namespace {

using nlohmann::ordered_json;

TEST_F(ConsoleTest, AddSetsItsFieldsBeforeTheHooksRun) {
  ok("new Box");
  ok("new Other");
  ok("add /Box Crate {\"label\": \"box\", \"count\": 3, \"target\": \"#Other\"}");
  EXPECT_EQ(ok("log")["lines"], ordered_json::array({"Crate created box"}));
  EXPECT_EQ(ok("get /Box:Crate count"), (ordered_json{{"value", 3}}));
  EXPECT_EQ(ok("get /Box:Crate target"), (ordered_json{{"value", "/Other"}}));

  ok("hide /Other");
  ok("add /Other Crate");  // on a hidden object: created once it is shown
  EXPECT_EQ(ok("log")["lines"], ordered_json::array());
  ok("show /Other");
  EXPECT_EQ(ok("log")["lines"], ordered_json::array({"Crate created "}));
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
      {"add /Box Crate {\"colour\": 1}", "Crate has no field \"colour\""},
      {"add /Box Crate {\"count\": \"many\"}", "field count: expected an integer"},
      {"add /Box Crate {\"target\": \"#Nobody\"}",
       "field target: unknown target \"#Nobody\": no such object"},
      {"add /Box Crate [1, 2]", "the fields must be a JSON object"},
      {"add /Box Crate {\"count\": ", "malformed JSON for Crate"},
  };
  for (const Row& row : rows) {
    const std::string error = fail(row.line);
    EXPECT_NE(error.find(row.error), std::string::npos) << row.line << " -> " << error;
  }
  EXPECT_EQ(ok("get /Box")["components"], ordered_json::array());
  EXPECT_EQ(ok("log")["lines"], ordered_json::array());  // no hook ran
}

TEST_F(ConsoleTest, GetAndSetFieldsThroughTheSchema) {
  ok("new A");
  ok("new B");
  ok("add /A Crate");
  ok("add /B Crate");
  ok("set /A:Crate speed 0.1");
  ok("set /A:Crate label \"two words\"");
  ok("set /A:Crate offset [1, 2.5, -3]");
  ok("set /A:Crate twin \"#B:Crate\"");
  ok("set /A:Crate weights [0.1, 0.2]");
  EXPECT_EQ(ok("get /A:Crate speed"), (ordered_json{{"value", 0.1}}));  // not 0.10000000149...
  EXPECT_EQ(ok("get /A:Crate"), ordered_json::parse(R"({"type": "Crate", "enabled": true,
    "fields": {"count": 0, "speed": 0.1, "label": "two words", "offset": [1, 2.5, -3],
               "target": null, "twin": "/B:Crate", "weights": [0.1, 0.2]}})"));
  ok("set /A:Crate twin null");
  EXPECT_EQ(ok("get /A:Crate twin"), (ordered_json{{"value", nullptr}}));
}

TEST_F(ConsoleTest, SetAndGetRefuseWhatDoesNotFit) {
  ok("new A");
  ok("add /A Crate");
  ok("new Empty");
  struct Row {
    const char* line;
    const char* error;
  };
  const Row rows[] = {
      {"set /A:Crate colour 1", "Crate has no field \"colour\""},
      {"set /A:Crate count", "missing JSON value"},
      {"set /A:Crate count 1.5", "field count: expected an integer"},
      {"set /A:Crate count 99999999999", "field count: expected an integer from"},
      {"set /A:Crate offset [1, 2]", "field offset: expected an array of 3 numbers"},
      {"set /A:Crate twin \"#Empty\"",
       "field twin: \"#Empty\" has no component of the expected type"},
      {"set /A:Crate twin \"tag:Untagged\"", "names an object; add :Type for a component"},
      {"set /A:Crate label {oops}", "malformed JSON for the value"},
      {"set /A:Crate offset [1, 1e999, 3]", "malformed JSON for the value: number overflow"},
      {"set /A count 1", "target \"/A\" names an object; add :Type for a component"},
      {"get /A count", "a field belongs to a component: write <target>:Type"},
      {"get /A:Crate colour", "Crate has no field \"colour\""},
      {"get /A:Crate count extra", "too many arguments"},
  };
  for (const Row& row : rows) {
    const std::string error = fail(row.line);
    EXPECT_NE(error.find(row.error), std::string::npos) << row.line << " -> " << error;
  }
  EXPECT_EQ(ok("get /A:Crate count"), (ordered_json{{"value", 0}}));
}

TEST_F(ConsoleTest, CallRunsOperationsByNameWithTheirArgumentKind) {
  ok("new A");
  ok("add /A Crate");
  ok("call /A:Crate Bump");
  ok("call /A:Crate Add 2");
  ok("call /A:Crate Scale 2.5");
  ok("call /A:Crate Say \"hello there\"");
  EXPECT_EQ(ok("call /A:Crate Ready"), (ordered_json{{"value", true}}));
  EXPECT_EQ(ok("get /A:Crate count")["value"], 3);
  EXPECT_EQ(ok("get /A:Crate speed")["value"], 2.5);
  EXPECT_EQ(ok("log")["lines"], ordered_json::array({"Crate created ", "hello there"}));

  ok("call /A:Crate Later");  // a routine, started on the component
  ok("seconds 1");
  EXPECT_EQ(ok("log")["lines"], ordered_json::array({"later"}));
}

TEST_F(ConsoleTest, CallRefusesBadOperationsAndArguments) {
  ok("new A");
  ok("add /A Crate");
  struct Row {
    const char* line;
    const char* error;
  };
  const Row rows[] = {
      {"call /A:Crate Fly", "Crate has no operation \"Fly\""},
      {"call /A:Crate", "missing operation"},
      {"call /A Bump", "target \"/A\" names an object"},
      {"call /A:Crate Bump 1", "operation Bump takes no argument"},
      {"call /A:Crate Add", "operation Add needs an argument"},
      {"call /A:Crate Add two", "the argument must be a whole number, not \"two\""},
      {"call /A:Crate Add 2.5", "the argument must be a whole number"},
      {"call /A:Crate Add 3000000000", "the argument does not fit an integer"},
      {"call /A:Crate Scale fast", "the argument must be a number"},
      {"call /A:Crate Say a b", "too many arguments"},
  };
  for (const Row& row : rows) {
    const std::string error = fail(row.line);
    EXPECT_NE(error.find(row.error), std::string::npos) << row.line << " -> " << error;
  }
  EXPECT_EQ(ok("get /A:Crate count")["value"], 0);
}

TEST_F(ConsoleTest, AFaultInsideTheGameAnswersNormallyAndShowsInErrors) {
  ok("new A");
  ok("add /A Crate");
  ok("call /A:Crate HideTarget");
  EXPECT_EQ(ok("errors")["lines"],
            ordered_json::array({"[Crate on /A] console call HideTarget: empty reference"}));
  EXPECT_EQ(ok("errors")["lines"], ordered_json::array());  // read once
}

}  // namespace
}  // namespace curb::console::testing
