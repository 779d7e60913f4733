/*
 * Writes a small content folder into a temporary directory, loads a scene from it, edits the files
 * on disk and loads again, to show that the second load reads the disk and not a remembered copy.
 * The constructor lays down the manifest, scenes and template, then hands the loader to the
 * runtime; reload() goes by way of the empty scene and back, and street() reads the result off the
 * runtime's roots. A load needs frames after it, since the switch to the new scene happens in a
 * frame.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/scene_loader.h"
#include "tests/scene/scene_rig.h"
#include "tests/support/temp_dir.h"

namespace curb::testing {
namespace {

// A scene loaded again is made from its files as they read now: a scene file or
// a template edited between two loads shows in the second, and one left alone
// gives the same scene.
class SceneReloadTest : public ::testing::Test {
 public:
  SceneReloadTest() {
    // Before any load, because lamp.json names the type Probe.
    register_probes(schemas(rt));
    std::filesystem::create_directory(content.path() / "templates");
    std::ofstream(content.file("scenes.json"))
        << R"({"scenes": [{"name": "Street", "file": "street.json"},
                          {"name": "Empty", "file": "empty.json"}]})";
    std::ofstream(content.file("empty.json")) << R"({"objects": []})";
    write_street("Street");
    write_lamp(1);
    loader = &rt.provide(std::make_unique<SceneLoader>(rt, content.path()));
  }

  void write_street(const std::string& name) {
    // Opening truncates the file, and the temporary stream closes at the end of the statement, so
    // the next load finds the new text whole.
    std::ofstream(content.file("street.json"))
        << R"({"objects": [{"name": ")" << name << R"(", "children": [{"template": "lamp"}]}]})";
  }
  void write_lamp(int count) {
    std::ofstream(content.file("templates/lamp.json"))
        << R"({"name": "Lamp", "components": [{"type": "Probe", "count": )" << count << "}]}";
  }

  // Leaves the street, then loads it again, at once or in the background.
  void reload(bool background) {
    loader->load("Empty");
    rt.run_frame();
    if (background) {
      auto load = loader->load_background("Street");
      rt.run_frames(4);
      // A failed ASSERT leaves only this helper; the caller goes on to its own check of street().
      ASSERT_TRUE(load->done()) << load->error();
    } else {
      ASSERT_TRUE(loader->load("Street"));
      rt.run_frame();
    }
  }

  // The street's root name and its lamp's count, as built.
  std::pair<std::string, int> street() const {
    const SceneObject* root = rt.roots().empty() ? nullptr : rt.roots().front();
    // A count of -1 matches no expected row, so a missing root, lamp or Probe shows as a mismatch
    // and not as a crash.
    if (!root || root->child_count() == 0) return {"", -1};
    const auto* probe = root->child(0).get<Probe>();
    return {root->name(), probe ? probe->count : -1};
  }

  // Declared before the runtime so that it is destroyed after it: the folder outlasts the loader
  // the runtime holds.
  TempDir content;
  Runtime rt;
  SceneLoader* loader = nullptr;
};

TEST_F(SceneReloadTest, ASecondLoadSeesTheFilesAsTheyReadNow) {
  struct Row {
    const char* what;
    std::function<void(SceneReloadTest&)> edit;
    std::pair<std::string, int> expected;
  };
  const Row rows[] = {
      {"nothing changed", [](SceneReloadTest&) {}, {"Street", 1}},
      {"the scene file", [](SceneReloadTest& t) { t.write_street("Avenue"); }, {"Avenue", 1}},
      {"a template it stamps", [](SceneReloadTest& t) { t.write_lamp(7); }, {"Street", 7}},
  };
  for (bool background : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.what) + (background ? ", in the background" : ", at once"));
      // An earlier row's edit is still on disk, such as the name "Avenue", so both files are put
      // back first.
      write_street("Street");
      write_lamp(1);
      reload(background);
      ASSERT_EQ(street(), (std::pair<std::string, int>{"Street", 1}));
      row.edit(*this);
      reload(background);
      EXPECT_EQ(street(), row.expected);
      EXPECT_EQ(rt.error_log().count(), 0u) << rt.error_log().take_new().front();
    }
  }
}

TEST_F(SceneReloadTest, AFileBrokenSinceTheLastLoadFailsTheNextOne) {
  ASSERT_TRUE(loader->load("Street"));
  rt.run_frame();
  // Cut off inside the components array, so it no longer parses. Empty stamps no template and is
  // not affected.
  std::ofstream(content.file("templates/lamp.json")) << R"({"name": "Lamp", "components": [)";
  loader->load("Empty");
  rt.run_frame();
  EXPECT_FALSE(loader->load("Street"));
  ASSERT_EQ(rt.error_log().count(), 1u);
  EXPECT_NE(rt.error_log().take_new().front().find("templates/lamp.json"), std::string::npos);
  std::filesystem::remove(content.file("templates/lamp.json"));
  auto load = loader->load_background("Street");
  rt.run_frames(4);
  // In the background the failure comes through the load's own handle, not as a return value.
  EXPECT_TRUE(load->failed());
  EXPECT_NE(load->error().find("lamp"), std::string::npos) << load->error();
}

}  // namespace
}  // namespace curb::testing
