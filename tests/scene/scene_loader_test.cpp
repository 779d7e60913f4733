/*
 * Loads scenes through a running Runtime, at once or in the background, and checks on which frame
 * each effect shows. Every test starts in the scene Start, asks for a load, runs frames by hand
 * and then reads the load's state, the scene name, the roots or the logs. In the fixture's runtime
 * a background load moves one stage a frame, so frame counts are exact; under the steady clock
 * only the order of the stages is fixed. A load that fails leaves the current scene running and
 * logs one line.
 */
#include "engine/scene/scene_loader.h"

#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "tests/scene/scene_rig.h"
#include "tests/support/temp_dir.h"

namespace curb::testing {
namespace {

using curb::testing::TempDir;

// Asks for another scene from inside a frame hook, the way game code does.
class Switcher : public Component {
 public:
  static constexpr const char* kTypeName = "Switcher";
  std::string to;
  std::string background;
  std::shared_ptr<SceneLoad> load;
  // Each request is cleared once made, so a name set by a test causes one load and not one every
  // frame. The background load is kept in load for the test to follow; an immediate one leaves
  // only its switch.
  void on_frame() override {
    if (!background.empty()) load = runtime().service<SceneLoader>().load_background(background);
    background.clear();
    if (to.empty()) return;
    runtime().service<SceneLoader>().load(to);
    to.clear();
  }
};

class SceneLoaderTest : public ::testing::Test, protected SceneRig {
 protected:
  void SetUp() override { enter("Start"); }
};

TEST_F(SceneLoaderTest, ImmediateLoadSwitchesAtTheEndOfTheFrame) {
  // The call only reports that the scene can be loaded. Until the frame has run, the old scene and
  // its roots stay in place.
  ASSERT_TRUE(loader->load("Level1"));
  EXPECT_EQ(rt.scene_name(), "Start");
  EXPECT_EQ(root_names(), (std::vector<std::string>{"Menu", "Keeper"}));
  rt.run_frame();
  EXPECT_EQ(rt.scene_name(), "Level1");
  EXPECT_EQ(root_names(), (std::vector<std::string>{"GameManager", "Car1", "Car2"}));
  // The old scene is hidden and destroyed before the new one comes to life.
  EXPECT_EQ(
      rt.debug_log().take_new(),
      (std::vector<std::string>{"menu hidden", "menu destroyed", "keeper hidden",
                                "keeper destroyed", "boss created -> /GameManager/Door",
                                "red created -> /GameManager", "car created -> /Car2/Wheel"}));
  EXPECT_EQ(rt.error_log().count(), 0u);
}

// The stages a background load shows, one a frame from the frame after it was
// asked for: read, parsed, described, then checked and ready.
constexpr float kStages[] = {0.25f, 0.5f, 0.75f, 1.0f};

TEST_F(SceneLoaderTest, BackgroundLoadShowsOneStageAFrameAndHoldsUntilAllowed) {
  auto load = loader->load_background("Level1");
  load->set_allow_activation(false);
  EXPECT_FLOAT_EQ(load->progress(), 0.0f);
  for (float stage : kStages) {
    rt.run_frame();
    EXPECT_FLOAT_EQ(load->progress(), stage) << "frame " << rt.time().frame();
    EXPECT_EQ(load->ready(), stage == 1.0f);
  }
  // Ten spare frames show that a ready load waits as long as it is not allowed, rather than
  // switching late.
  rt.run_frames(10);
  EXPECT_TRUE(load->ready());
  EXPECT_FALSE(load->done());
  EXPECT_EQ(rt.scene_name(), "Start");
  EXPECT_EQ(root_names(), (std::vector<std::string>{"Menu", "Keeper"}));

  load->set_allow_activation(true);
  rt.run_frame();
  EXPECT_TRUE(load->done());
  EXPECT_FALSE(load->failed());
  EXPECT_EQ(rt.scene_name(), "Level1");
  EXPECT_EQ(root_names(), (std::vector<std::string>{"GameManager", "Car1", "Car2"}));
  EXPECT_EQ(rt.error_log().count(), 0u);
}

TEST_F(SceneLoaderTest, AllowedBackgroundLoadSwitchesAtTheEndOfItsFourthFrame) {
  schemas(rt).add<Switcher>();
  SceneObject& driver = rt.create_object("Driver");
  driver.keep_across_loads();
  driver.add<Switcher>().background = "Level2";
  rt.run_frame();  // the hook asks for it in this frame
  const std::int64_t asked = rt.time().frame();
  auto load = driver.get<Switcher>()->load;
  ASSERT_TRUE(load);
  rt.run_frames(3);
  EXPECT_FLOAT_EQ(load->progress(), 0.75f);
  EXPECT_EQ(rt.scene_name(), "Start");
  // The fourth frame both completes the last stage and switches, as activation was never held
  // back. With the request made in frame N, the new scene is there at the end of frame N + 4.
  rt.run_frame();
  EXPECT_EQ(rt.time().frame(), asked + 4);
  EXPECT_TRUE(load->done());
  EXPECT_FALSE(load->failed());
  EXPECT_EQ(rt.scene_name(), "Level2");
  EXPECT_NE(rt.find_path("GameManager"), nullptr);
}

TEST_F(SceneLoaderTest, TheSameLoadTwiceShowsTheSameStagesOnTheSameFrames) {
  // Described ahead or not, the first load shows what the second does.
  loader->describe_ahead();
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE("load " + std::to_string(run + 1));
    auto load = loader->load_background("Level1");
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
      rt.run_frame();
      // On the fourth frame the load has already switched, and its progress still reads 1. The
      // second run loads Level1 while Level1 is the current scene.
      seen.push_back(load->progress());
    }
    EXPECT_EQ(seen, std::vector<float>(std::begin(kStages), std::end(kStages)));
    EXPECT_TRUE(load->done());
    EXPECT_EQ(rt.scene_name(), "Level1");
  }
}

TEST_F(SceneLoaderTest, BadLoadLogsOneLineAndTheSceneGoesOn) {
  struct Row {
    const char* name;
    const char* line;
  };
  const Row rows[] = {
      {"Nope", "[engine] load \"Nope\": scenes.json: /scenes: no scene named \"Nope\""},
      {"Broken",
       "[engine] load \"Broken\": bad/unknown_type.json: /objects/0/components/0/type: unknown "
       "component type \"Nope\""},
      {"Gone", "[engine] load \"Gone\": scenes/gone.json: missing file: expected "},
  };
  for (const Row& row : rows) {
    for (bool background : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (background ? " in the background" : " at once"));
      rt.error_log().take_new();
      if (background) {
        auto load = loader->load_background(row.name);
        // Four frames cover the latest stage at which a load can fail, the check that rejects
        // Broken.
        rt.run_frames(4);
        EXPECT_TRUE(load->failed());
        EXPECT_NE(rt.error_log().lines().back().find(load->error()), std::string::npos);
      } else {
        EXPECT_FALSE(loader->load(row.name));
      }
      // Two more frames would bring out a second log line or a late switch.
      rt.run_frames(2);
      const auto lines = rt.error_log().take_new();
      ASSERT_EQ(lines.size(), 1u);
      // Only the start is compared, because the line for Gone goes on with a path that depends on
      // where the fixtures are.
      EXPECT_EQ(lines[0].rfind(row.line, 0), 0u) << lines[0];
      EXPECT_EQ(rt.scene_name(), "Start");
      EXPECT_EQ(root_names(), (std::vector<std::string>{"Menu", "Keeper"}));
      EXPECT_EQ(rt.debug_log().take_new(), std::vector<std::string>{});
    }
  }
}

// A content folder with one scene failing at each stage, loaded in the
// background scene after scene.
void expect_each_fails_at_its_stage(Runtime& rt, bool ahead) {
  TempDir content;
  std::filesystem::create_directory(content.path() / "bad");
  for (const char* file :
       {"bad/malformed.json", "bad/duplicate_id.json", "bad/unknown_type.json"}) {
    std::filesystem::copy_file(std::filesystem::path(fixtures()) / file, content.path() / file);
  }
  // The stream is a temporary, closed at the end of this statement, so the manifest is complete on
  // disk before the loader is made.
  std::ofstream(content.file("scenes.json")) << R"({"scenes": [
      {"name": "Gone", "file": "gone.json"},
      {"name": "Malformed", "file": "bad/malformed.json"},
      {"name": "Twins", "file": "bad/duplicate_id.json"},
      {"name": "Broken", "file": "bad/unknown_type.json"}]})";
  // Declared after content and therefore destroyed before it, so the loader does not outlive the
  // TempDir it reads from.
  SceneLoader bad(rt, content.path());
  if (ahead) bad.describe_ahead();
  struct Row {
    const char* name;
    int frame;  // after the one it was asked in
    const char* why;
  };
  const Row rows[] = {
      {"Gone", 1, "missing file"},              // read
      {"Malformed", 2, "bad/malformed.json"},   // parsed
      {"Twins", 3, "duplicate id"},             // described
      {"Broken", 4, "unknown component type"},  // checked on the main thread
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    rt.error_log().take_new();
    auto load = bad.load_background(row.name);
    // Stops one frame short of the failure: no frames for Gone, three for Broken. Up to there the
    // load must look healthy and log nothing, so failing too early is caught as well as failing
    // too late.
    rt.run_frames(row.frame - 1);
    EXPECT_FALSE(load->done());
    EXPECT_TRUE(rt.error_log().take_new().empty());
    rt.run_frame();
    EXPECT_TRUE(load->failed());
    EXPECT_NE(load->error().find(row.why), std::string::npos) << load->error();
    EXPECT_EQ(rt.error_log().take_new().size(), 1u);
    EXPECT_EQ(rt.scene_name(), "Start");
  }
}

TEST_F(SceneLoaderTest, ABadFileFailsTheLoadOnTheFrameOfTheStageThatFoundIt) {
  expect_each_fails_at_its_stage(rt, false);
}

// Every scene described ahead, while the loads run: none fails sooner, and the
// thread says nothing of its own.
TEST_F(SceneLoaderTest, DescribedAheadABadFileStillFailsItsOwnLoadOnItsFrame) {
  expect_each_fails_at_its_stage(rt, true);
}

TEST_F(SceneLoaderTest, UnderTheSteadyClockALoadShowsEveryStageInOrderAndSwitches) {
  // A second runtime, apart from the fixture's, with a clock of its own. It shares no schemas with
  // rt, so the probes are registered again before Level1 is loaded.
  Runtime window(std::make_unique<SteadyClock>());
  register_probes(schemas(window));
  SceneLoader& steady = window.provide(std::make_unique<SceneLoader>(window, fixtures()));
  auto load = steady.load_background("Level1");
  std::vector<float> seen{0.0f};
  // Bounded: the frames it takes depend on the loading thread, never the stages.
  for (int i = 0; i < 1000000 && !load->done(); ++i) {
    // Progress is read before each frame and the loop ends once the load is done. The last stage
    // and the switch fall in the same frame, so 1 is never seen here and the list ends at 0.75.
    if (load->progress() != seen.back()) seen.push_back(load->progress());
    std::this_thread::yield();
    window.run_frame();
  }
  EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f}));
  EXPECT_TRUE(load->done());
  EXPECT_EQ(window.scene_name(), "Level1");
}

TEST_F(SceneLoaderTest, ObjectKeptAcrossLoadsSurvives) {
  SceneObject& keeper = *rt.find_path("Keeper");
  keeper.keep_across_loads();
  // A Ref can be tested after the switch, where using a plain reference to a destroyed object
  // would be undefined.
  Ref<SceneObject> kept(keeper);
  enter("Level1");
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->active_in_hierarchy());
  EXPECT_TRUE(kept->get<Probe>()->active());
  EXPECT_EQ(root_names(), (std::vector<std::string>{"Keeper", "GameManager", "Car1", "Car2"}));
  EXPECT_FALSE(rt.debug_log().contains("keeper hidden"));
  EXPECT_TRUE(rt.debug_log().contains("menu destroyed"));
}

TEST_F(SceneLoaderTest, BackgroundSwitchReplacedByALaterOneFails) {
  schemas(rt).add<Switcher>();
  SceneObject& driver = rt.create_object("Driver");
  driver.keep_across_loads();
  Switcher& switcher = driver.add<Switcher>();

  auto load = loader->load_background("Level1");
  load->set_allow_activation(false);
  rt.run_frames(4);
  ASSERT_TRUE(load->ready());
  // The load asks for its switch at the start of the frame; the game asks for
  // another one later in the same frame, and that one is what happens.
  load->set_allow_activation(true);
  switcher.to = "Level2";
  rt.run_frame();
  EXPECT_EQ(rt.scene_name(), "Level2");
  // In this frame the load has lost its switch but does not show it yet. It is neither done nor
  // switched to, and the next frame turns it into a failure with its log line.
  EXPECT_FALSE(load->done());
  rt.run_frame();
  EXPECT_TRUE(load->failed());
  EXPECT_EQ(rt.error_log().lines().back(),
            "[engine] load \"Level1\": another scene switch replaced this one");
}

}  // namespace
}  // namespace curb::testing
