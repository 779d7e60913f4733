/*
 * Checks that content which is too deep, too large, malformed or out of range comes back from the
 * validator as issues with a file and a path, not as a crash or an endless run. String helpers
 * build the JSON, the fixture writes it into a temporary content folder, and validate_scene_file
 * or validate_content reads it from there. The expected nesting paths are computed from
 * kMaxJsonNesting and kMaxNesting, but the messages spell out 1024, 256 and 100000, so changing a
 * limit means changing those texts too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/scene/content_limits.h"
#include "engine/scene/scene_validate.h"
#include "tests/scene/scene_rig.h"
#include "tests/support/temp_dir.h"

namespace curb::testing {
namespace {

// Cuts each issue to 300 characters, since the paths of the deep cases run to thousands: 511 times
// "/children/0" is 5621 characters.
std::string texts(const std::vector<SceneIssue>& issues) {
  std::string all;
  for (const auto& i : issues) all += i.text().substr(0, 300) + "\n";
  return all;
}

std::string repeat(const std::string& piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// An object whose children nest `levels` deep below it.
std::string nested_children(std::size_t levels) {
  // Each level opens an object and an array, so it costs two levels of JSON nesting but one of
  // object nesting.
  return repeat(R"({"name": "N", "children": [)", levels) + R"({"name": "Leaf"})" +
         repeat("]}", levels);
}

// "/objects/0" and then `levels` times "/children/0".
std::string children_path(std::size_t levels) {
  return "/objects/0" + repeat("/children/0", levels);
}

// The text is spliced in as it stands, so several objects separated by commas fit too, as the fan
// scene below needs.
std::string one_object_scene(const std::string& object) {
  return R"({"objects": [)" + object + "]}";
}

std::string probe_with(const std::string& field, const std::string& value) {
  return one_object_scene(R"({"name": "P", "components": [{"type": "Probe", ")" + field + R"(": )" +
                          value + "}]}");
}

// Content folders written by each test: scenes, templates and a manifest.
class ContentLimitsTest : public ::testing::Test {
 protected:
  // The folders must exist before write() runs, because an ofstream does not create them and would
  // fail without a word.
  ContentLimitsTest() {
    register_probes(registry);
    std::filesystem::create_directories(dir.path() / "scenes");
    std::filesystem::create_directories(dir.path() / "templates");
  }

  void write(const std::string& name, const std::string& text) const {
    std::ofstream(dir.path() / name, std::ios::binary) << text;
  }

  // The name serves twice: as the place below the content folder and as the file name the issues
  // report.
  std::vector<SceneIssue> validate(const std::string& name, const std::string& text) const {
    write(name, text);
    return validate_scene_file(registry, dir.path() / name, name, dir.path());
  }

  SchemaRegistry registry;
  testing::TempDir dir;
};

TEST_F(ContentLimitsTest, NestingPastTheLimitIsOneIssueWithFileAndPath) {
  struct Case {
    const char* what;
    std::function<std::string()> scene;
    std::string path;
    const char* message;
  };
  // The root, "objects" and object 0 take JSON levels 1 to 3 and each step into children adds two,
  // so the object 511 steps down sits at 3 + 2 * 511 = 1025, the first past 1024. For the label,
  // the component is level 5 and the outermost array level 6, so 1019 steps of "/0" reach 1025.
  const Case cases[] = {
      // Deep enough to overflow the stack of a recursive reader or copy.
      {"children 40,000 deep", [] { return one_object_scene(nested_children(40000)); },
       // The JSON limit counts the "children" arrays and the objects alike.
       children_path(kMaxJsonNesting / 2 - 1), "arrays and objects nested deeper than 1024"},
      {"a field value of 300,000 nested arrays",
       [] { return probe_with("label", repeat("[", 300000) + repeat("]", 300000)); },
       "/objects/0/components/0/label" + repeat("/0", kMaxJsonNesting - 5),
       "arrays and objects nested deeper than 1024"},
      {"children one past the object limit",
       [] { return one_object_scene(nested_children(kMaxNesting)); }, children_path(kMaxNesting),
       "objects nested deeper than 256 levels"},
      {"a field value one past the value limit",
       [] {
         return probe_with("label", repeat("[", kMaxNesting + 1) + repeat("]", kMaxNesting + 1));
       },
       "/objects/0/components/0/label", "value nested deeper than 256 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto issues = validate("scenes/deep.json", c.scene());
    // Stops the test before issues[0] is read from an empty list, and allows one issue however
    // many levels lie past the limit.
    ASSERT_EQ(issues.size(), 1u) << texts(issues);
    EXPECT_EQ(issues[0].file, "scenes/deep.json");
    EXPECT_EQ(issues[0].path, c.path);
    EXPECT_NE(issues[0].message.find(c.message), std::string::npos) << issues[0].message;
  }
}

TEST_F(ContentLimitsTest, NestingUpToTheLimitIsSound) {
  // Only the field's kind is wrong: the depth itself is accepted.
  const auto values = validate(
      "scenes/deep.json", probe_with("label", repeat("[", kMaxNesting) + repeat("]", kMaxNesting)));
  ASSERT_EQ(values.size(), 1u) << texts(values);
  EXPECT_EQ(values[0].message, "expected a text");
  // 255 levels of children below the outer object make 256 objects in a line, exactly the limit.
  EXPECT_EQ(texts(validate("scenes/deep.json", one_object_scene(nested_children(kMaxNesting - 1)))),
            "");
}

TEST_F(ContentLimitsTest, TemplatesStampingTemplatesAreLimitedInDepthAndInObjects) {
  // A chain: t0 stamps t1, which stamps t2, and so on, each a file of its own.
  for (std::size_t i = 0; i <= kMaxNesting + 1; ++i) {
    // Writes t0 to t257. The last one names t258, which has no file, but the depth limit ends the
    // walk before that matters.
    write("templates/t" + std::to_string(i) + ".json",
          R"({"template": "t)" + std::to_string(i + 1) + R"("})");
  }
  const auto chain = validate("scenes/chain.json", one_object_scene(R"({"template": "t0"})"));
  ASSERT_EQ(chain.size(), 1u) << texts(chain);
  // t0 to t255 are 256 templates inside each other, so the stamp written in t255 is the first one
  // too many.
  EXPECT_EQ(chain[0].file, "templates/t255.json");
  EXPECT_EQ(chain[0].path, "/template");
  EXPECT_NE(chain[0].message.find("templates stamped inside each other deeper than 256"),
            std::string::npos)
      << chain[0].message;

  // Ten children stamping the next level of ten, six levels: a million objects.
  write("templates/f6.json", R"({"name": "Leaf"})");
  for (int level = 5; level >= 0; --level) {
    std::string children;
    for (int i = 0; i < 10; ++i) {
      children +=
          std::string(i ? ", " : "") + R"({"template": "f)" + std::to_string(level + 1) + R"("})";
    }
    write("templates/f" + std::to_string(level) + ".json",
          R"({"name": "F", "children": [)" + children + "]}");
  }
  // The fault is the scene's stamp that multiplies them, not the leaf met when the count ran out.
  const auto fan =
      validate("scenes/fan.json", one_object_scene(R"({"name": "A"}, {"template": "f0"})"));
  ASSERT_EQ(fan.size(), 1u) << texts(fan);
  // Index 1 is the stamp of f0, as the plain object "A" takes index 0. The names in brackets trace
  // one way down to the leaf.
  EXPECT_EQ(fan[0].text(),
            "scenes/fan.json: /objects/1/template: more than 100000 objects in one scene "
            "(templates stamping templates multiply them: stamped here through \"f0\" \"f1\" "
            "\"f2\" \"f3\" \"f4\" \"f5\" \"f6\")");
}

TEST_F(ContentLimitsTest, EveryJsonFailureIsAnIssueAndValidateGoesOnToTheNextFile) {
  write("scenes.json", R"({"scenes": [
    {"name": "Flag", "file": "scenes/flag.json"},
    {"name": "Huge", "file": "scenes/huge.json"},
    {"name": "Cut", "file": "scenes/cut.json"},
    {"name": "Folder", "file": "scenes"},
    {"name": "Odd", "file": "scenes/odd.json"}
  ]})");
  write("templates/box.json", R"({"name": "Box"})");
  write("scenes/flag.json",
        one_object_scene(R"({"template": "box", "components": [{"type": "Probe", "add": 1}]})"));
  write("scenes/huge.json", one_object_scene(R"({"name": "A", "position": [0, 1e999, 0]})"));
  write("scenes/cut.json", "{\"objects\": [\n  {\"name\": \"A\"},\n  {\"name\": ");
  // The scale and the unknown type X would be issues in a file that parses; here the syntax error
  // is the one finding.
  write("scenes/odd.json", one_object_scene(R"({"name": "A", "scale": [1, 1e300, 1]})") +
                               one_object_scene(R"({"name": "B", "components": [{"type": "X"}]})"));
  const auto issues = validate_content(registry, dir.path());
  ASSERT_EQ(issues.size(), 5u) << texts(issues);
  // The manifest's own issue comes first although its entry is the fourth; the scene files follow
  // in manifest order.
  EXPECT_EQ(issues[0].text(),
            "scenes.json: /scenes/3/file: \"scenes\" is a folder: expected a "
            "scene file");
  EXPECT_EQ(issues[1].text(),
            "scenes/flag.json: /objects/0/components/0/add: expected true or false");
  EXPECT_EQ(issues[2].file, "scenes/huge.json");
  EXPECT_EQ(issues[2].path, "/objects/0/position/1");
  EXPECT_NE(issues[2].message.find("number out of range"), std::string::npos);
  EXPECT_NE(issues[2].message.find("1e999"), std::string::npos);
  EXPECT_EQ(issues[3].file, "scenes/cut.json");
  EXPECT_EQ(issues[3].path, "/objects/1");
  EXPECT_NE(issues[3].message.find("malformed JSON: parse error at line 3"), std::string::npos)
      << issues[3].message;
  // Two documents in one file: the second is a syntax error after the first.
  EXPECT_EQ(issues[4].file, "scenes/odd.json");
  EXPECT_NE(issues[4].message.find("malformed JSON"), std::string::npos) << issues[4].message;
}

TEST_F(ContentLimitsTest, AScaleOutsideTheFloatRangeIsRefused) {
  // 1e300 fits a double but not a float, whose largest value is about 3.4e38, so the file parses
  // and the check of the property refuses it, naming the whole array.
  const auto issues =
      validate("scenes/odd.json", one_object_scene(R"({"name": "A", "scale": [1, 1e300, 1]})"));
  ASSERT_EQ(issues.size(), 1u) << texts(issues);
  EXPECT_EQ(issues[0].path, "/objects/0/scale");
  EXPECT_NE(issues[0].message.find("magnitude at most"), std::string::npos);
}

TEST_F(ContentLimitsTest, AFindingMetManyTimesIsReportedOnceInTheOrderFirstMet) {
  write("templates/bad.json", R"({"name": "Bad", "components": [{"type": "Nope"}]})");
  std::string objects;
  // Stamps of the bad template take the even indexes and objects with a type of their own the odd
  // ones. The 500 stamps share one issue and X0 to X499 add one each, 501 in all; for i = 3 that
  // is issue 4 at /objects/7.
  for (int i = 0; i < 500; ++i) {
    objects += std::string(i ? ", " : "") + R"({"template": "bad"}, {"name": "U)" +
               std::to_string(i) + R"(", "components": [{"type": "X)" + std::to_string(i) +
               R"("}]})";
  }
  const auto issues = validate("scenes/many.json", R"({"objects": [)" + objects + "]}");
  ASSERT_EQ(issues.size(), 501u);
  EXPECT_EQ(issues[0].file, "templates/bad.json");
  for (int i = 0; i < 500; ++i) {
    EXPECT_EQ(issues[1 + i].path, "/objects/" + std::to_string(2 * i + 1) + "/components/0/type");
  }
}

}  // namespace
}  // namespace curb::testing
