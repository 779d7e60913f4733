/*
 * Runs the validator over fixture content on disk and compares what it reports: which file, which
 * JSON path, which message and in what order. Single scenes go through validate_scene_file, which
 * also follows the templates they stamp, while validate_content starts from a folder's scenes.json
 * and goes on to the scenes named there. Both return a list of issues, empty when nothing is
 * wrong, and text() joins the parts of an issue into one line. Where a whole report is compared as
 * one string, its wording, count and order are all held fixed.
 */
#include "engine/scene/scene_validate.h"

#include <gtest/gtest.h>

#include "tests/scene/scene_rig.h"

namespace curb::testing {
namespace {

std::string texts(const std::vector<SceneIssue>& issues) {
  std::string all;
  for (const auto& i : issues) all += i.text() + "\n";
  return all;
}

class SceneValidateTest : public ::testing::Test {
 protected:
  SceneValidateTest() { register_probes(registry); }
  std::vector<SceneIssue> validate(const std::string& file) {
    // The fixtures folder is passed as the content root, so a stamp of "bicycle" is looked for in
    // the templates folder there.
    return validate_scene_file(registry, std::string(fixtures()) + "/" + file, file, fixtures());
  }
  SchemaRegistry registry;
};

TEST_F(SceneValidateTest, EachBadFileIsRejectedWithFilePathAndExpectation) {
  struct Row {
    const char* file;
    // Differs from file when the fault lies in a template: template_error.json leads to an issue
    // in templates/broken.json, with a path counted from that file's root.
    const char* issue_file;  // where the fault is written: the scene or a template
    // A JSON Pointer, where "/" inside a key is written "~1": lead~1tyre is the key "lead/tyre".
    // It is empty for the absent file, which has nothing to point into.
    const char* path;
    // Looked for as a part of the message, so a row can stop before text that varies, such as the
    // full path of the absent file.
    const char* message;
  };
  const Row rows[] = {
      {"bad/unknown_type.json", "bad/unknown_type.json", "/objects/0/components/0/type",
       "unknown component type \"Nope\""},
      {"bad/unknown_field.json", "bad/unknown_field.json",
       "/objects/0/children/0/components/0/colour",
       "unknown field \"colour\" of Probe; expected one of: count, speed, label"},
      {"bad/wrong_kind.json", "bad/wrong_kind.json", "/objects/0/components/0/offset/1",
       "expected a number"},
      {"bad/wrong_kind_list.json", "bad/wrong_kind_list.json", "/objects/0/components/0/items/1",
       "expected an object reference"},
      {"bad/dangling_id.json", "bad/dangling_id.json", "/objects/1/components/0/target",
       "dangling reference \"#nobody\": expected the id of an object in the same file"},
      {"bad/missing_component.json", "bad/missing_component.json", "/objects/1/components/0/twin",
       "\"#a:Probe\": that object has no Probe component"},
      {"bad/duplicate_id.json", "bad/duplicate_id.json", "/objects/1/id",
       "duplicate id \"gm\"; expected ids unique in the file (first at /objects/0/id)"},
      {"bad/missing_template.json", "bad/missing_template.json", "/objects/0/template",
       "missing template \"bicycle\": expected the file templates/bicycle.json"},
      {"bad/template_error.json", "templates/broken.json", "/components/0/colour",
       "unknown field \"colour\" of Probe"},
      {"bad/template_loop.json", "templates/loop.json", "/children/0/template",
       "template \"loop\" stamps itself"},
      {"bad/bad_override.json", "bad/bad_override.json", "/objects/0/components/0/type",
       "template \"car\" has no Marker component to override"},
      {"bad/add_not_boolean.json", "bad/add_not_boolean.json", "/objects/0/components/0/add",
       "expected true or false"},
      {"bad/bad_inner_override.json", "bad/bad_inner_override.json",
       "/objects/0/overrides/lead~1tyre",
       "template \"convoy\" has no object with id \"lead/tyre\""},
      {"bad/overrides_without_template.json", "bad/overrides_without_template.json",
       "/objects/0/overrides", "overrides belong to a template stamp"},
      {"bad/dangling_stamp.json", "bad/dangling_stamp.json", "/objects/1/components/0/target",
       "dangling reference \"#car/wheel\": \"car\" is not the id of a stamped template"},
      {"bad/bad_binding.json", "bad/bad_binding.json", "/objects/0/components/0/on_tap/call",
       "Probe has no operation \"Jump\""},
      {"bad/binding_arg.json", "bad/binding_arg.json", "/objects/0/components/0/on_tap/arg",
       "Add takes an integer argument"},
      {"bad/bad_property.json", "bad/bad_property.json", "/objects/0/position",
       "expected an array of 3 numbers"},
      {"bad/unknown_key.json", "bad/unknown_key.json", "/objects/0/positon",
       "unknown key; expected one of id, name"},
      {"bad/no_name.json", "bad/no_name.json", "/objects/0/name", "expected the object's name"},
      {"bad/malformed.json", "bad/malformed.json", "/objects",
       "malformed JSON: parse error at line 5"},
      {"bad/absent.json", "bad/absent.json", "", "missing file: expected "},
  };
  for (const Row& row : rows) {
    const auto issues = validate(row.file);
    // One fault must give one issue, with no follow-on findings. The assert also guards front(),
    // which is undefined on an empty list.
    ASSERT_EQ(issues.size(), 1u) << row.file << ":\n" << texts(issues);
    const SceneIssue& issue = issues.front();
    EXPECT_EQ(issue.file, row.issue_file) << row.file;
    EXPECT_EQ(issue.path, row.path) << row.file;
    EXPECT_NE(issue.message.find(row.message), std::string::npos)
        << row.file << ": " << issue.text();
    // An empty path drops its separator too: the text for absent.json starts "bad/absent.json: "
    // and goes straight on to the message.
    const std::string expected_start =
        std::string(row.issue_file) + ": " + (*row.path ? std::string(row.path) + ": " : "");
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(issue.text().rfind(expected_start, 0), 0u) << issue.text();
  }
}

TEST_F(SceneValidateTest, ReportsEveryProblemOfAFile) {
  const auto issues = validate("bad/several.json");
  ASSERT_EQ(issues.size(), 3u) << texts(issues);
  // A fault in the type of component 0 stops neither the check of component 1 nor that of the next
  // object.
  EXPECT_EQ(issues[0].path, "/objects/0/components/0/type");
  EXPECT_EQ(issues[1].path, "/objects/0/components/1/count");
  EXPECT_EQ(issues[2].path, "/objects/1/components/0/target");
}

// A stamp's values end up on the template's objects; their problems still name
// the stamping file and where in it they were written, keys escaped.
TEST_F(SceneValidateTest, AValueNamesWhereItWasWrittenNotWhereItLanded) {
  // The path keeps a key escaped while the message shows it raw: a~1b~0c in the one is "a/b~c" in
  // the other, as "~0" stands for "~".
  EXPECT_EQ(texts(validate("bad/origins.json")),
            "bad/origins.json: /objects/0/components/0/count: expected an integer\n"
            "bad/origins.json: /objects/0/components/1/value: expected an integer\n"
            "bad/origins.json: /objects/1/overrides/lead~1wheel/components/0/value: "
            "expected an integer\n"
            "bad/origins.json: /objects/1/overrides/flag/children/0/components/0/a~1b~0c: "
            "unknown field \"a/b~c\" of Probe; expected one of: count, speed, label, offset, "
            "target, twin, items, weights, on_tap\n");
}

// What a reference finds depends on the named object's components and their
// order; problems come unknown types first, then fields, as a build meets them.
TEST_F(SceneValidateTest, AReferenceSeesTheComponentsOfTheObjectItNames) {
  // The type fault of object 2 comes before the binding fault of object 0, so sorting the report
  // by object index would break this. In "#c:Nope" the part after the colon names the component
  // wanted on object c.
  EXPECT_EQ(texts(validate("bad/references.json")),
            "bad/references.json: /objects/2/components/0/type: unknown component type \"Nope\"\n"
            "bad/references.json: /objects/0/components/1/on_tap/call: "
            "Marker has no operation \"Bump\"\n"
            "bad/references.json: /objects/2/components/2/twin: "
            "\"#c:Nope\": that object has no Nope component\n");
}

// A report goes to a terminal or a log: what a file holds cannot move the cursor or clear the
// screen there, nor leave bytes that are no text.
TEST_F(SceneValidateTest, AReportShowsControlCharactersAndBytesThatAreNoTextEscaped) {
  struct Row {
    SceneIssue issue;
    const char* shown;
  };
  // Escaping covers the file name, the path and the message alike, byte by byte, while valid
  // characters of several bytes stay. \xc3 opens a two-byte character but a comma follows;
  // \xed\xa0\x80 would be a surrogate and \xc0\xaf an overlong "/", both barred in UTF-8.
  const Row rows[] = {
      {{"scenes/a.json", "/objects/0/\x1b[2J", "unknown key"},
       "scenes/a.json: /objects/0/\\x1b[2J: unknown key"},
      {{"scenes/tab\t.json", "", "bell \a, delete \x7f, newline \n"},
       "scenes/tab\\x09.json: bell \\x07, delete \\x7f, newline \\x0a"},
      {{"scenes/a.json", "/café", "ünïcode € 𝄞 stays"}, "scenes/a.json: /café: ünïcode € 𝄞 stays"},
      {{"scenes/a.json", "/x", "lone \xff, cut \xc3, surrogate \xed\xa0\x80, overlong \xc0\xaf"},
       "scenes/a.json: /x: lone \\xff, cut \\xc3, surrogate \\xed\\xa0\\x80, overlong "
       "\\xc0\\xaf"},
  };
  for (const Row& row : rows) EXPECT_EQ(row.issue.text(), row.shown);
  // The same escaping for a key that comes from a file: the control character is shown as \x1b,
  // while ÿ, a valid character, stays.
  EXPECT_EQ(texts(validate("bad/control_characters.json")),
            "bad/control_characters.json: /objects/0/\\x1b[2Jkeyÿ: unknown key; expected one of "
            "id, name, tag, active, position, rotation, scale, children, components, template, "
            "overrides\n");
}

TEST_F(SceneValidateTest, SoundFilesPass) {
  EXPECT_EQ(texts(validate("scenes/level.json")), "");
  EXPECT_EQ(texts(validate("scenes/start.json")), "");
}

TEST_F(SceneValidateTest, ContentCheckCoversTheManifestAndEachFileOnce) {
  // The fixture manifest names one bad file and one that does not exist; the
  // level file serves two names and is checked once.
  const auto issues = validate_content(registry, fixtures());
  ASSERT_EQ(issues.size(), 2u) << texts(issues);
  // A file the manifest names but the folder lacks is reported at its manifest entry, ahead of the
  // issues found inside scene files.
  EXPECT_EQ(issues[0].text(),
            "scenes.json: /scenes/5/file: \"scenes/gone.json\" does not exist: expected a scene "
            "file");
  EXPECT_EQ(issues[1].file, "bad/unknown_type.json");
}

TEST_F(SceneValidateTest, ManifestProblemsNameTheEntry) {
  // Each folder below is a content root with a scenes.json of its own, which is why the reported
  // file is the same for each row.
  const std::string dir = std::string(fixtures()) + "/manifests/";
  struct Row {
    const char* folder;
    const char* path;
    const char* message;
  };
  // The path marks the narrowest place at fault: the array itself when it is empty, the second of
  // two equal names, otherwise the entry's file key.
  const Row rows[] = {
      {"empty", "/scenes", "expected a non-empty array"},
      {"duplicate", "/scenes/1/name", "duplicate scene name \"Splash\""},
      {"outside", "/scenes/0/file", "expected a path inside the content folder"},
      {"no_file", "/scenes/0/file", "expected a non-empty text"},
      {"missing", "/scenes/0/file", "\"scenes/nowhere.json\" does not exist"},
  };
  for (const Row& row : rows) {
    const auto issues = validate_content(registry, dir + row.folder);
    ASSERT_EQ(issues.size(), 1u) << row.folder << ":\n" << texts(issues);
    EXPECT_EQ(issues[0].file, "scenes.json");
    EXPECT_EQ(issues[0].path, row.path) << row.folder;
    EXPECT_NE(issues[0].message.find(row.message), std::string::npos) << issues[0].text();
  }
}

}  // namespace
}  // namespace curb::testing
