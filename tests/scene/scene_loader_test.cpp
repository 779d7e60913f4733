#include "engine/scene/scene_loader.h"

#include <thread>

#include <gtest/gtest.h>

#include "tests/scene/probe.h"

namespace curb::test {
namespace {

// Asks for another scene from inside a frame hook, the way game code does.
class Switcher : public Component {
 public:
  static constexpr const char* kTypeName = "Switcher";
  std::string to;
  void on_frame() override {
    if (to.empty()) return;
    runtime().service<SceneLoader>().load(to);
    to.clear();
  }
};

class SceneLoaderTest : public ::testing::Test, protected SceneRig {
 protected:
  void SetUp() override { enter("Start"); }

  // Runs frames (giving the loading thread its turn) until `until` holds; a
  // bounded wait, never a sleep.
  template <class F>
  bool frames_until(F&& until, int limit = 100000) {
    for (int i = 0; i < limit; ++i) {
      if (until()) return true;
      std::this_thread::yield();
      rt.run_frame();
    }
    return until();
  }
};

TEST_F(SceneLoaderTest, ImmediateLoadSwitchesAtTheEndOfTheFrame) {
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

TEST_F(SceneLoaderTest, BackgroundLoadHoldsUntilActivationIsAllowed) {
  auto load = loader->load_background("Level1");
  load->set_allow_activation(false);
  EXPECT_LT(load->progress(), 1.0f);
  EXPECT_FALSE(load->done());

  std::vector<float> seen{load->progress()};
  ASSERT_TRUE(frames_until([&] {
    seen.push_back(load->progress());
    return load->ready();
  }));
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);

  rt.run_frames(10);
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

TEST_F(SceneLoaderTest, AllowedBackgroundLoadSwitchesOnceReady) {
  auto load = loader->load_background("Level2");
  ASSERT_TRUE(frames_until([&] { return load->done(); }));
  EXPECT_FALSE(load->failed());
  EXPECT_EQ(rt.scene_name(), "Level2");
  EXPECT_NE(rt.find_path("GameManager"), nullptr);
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
        ASSERT_TRUE(frames_until([&] { return load->done(); }));
        EXPECT_TRUE(load->failed());
        EXPECT_NE(rt.error_log().lines().back().find(load->error()), std::string::npos);
      } else {
        EXPECT_FALSE(loader->load(row.name));
      }
      rt.run_frames(2);
      const auto lines = rt.error_log().take_new();
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].rfind(row.line, 0), 0u) << lines[0];
      EXPECT_EQ(rt.scene_name(), "Start");
      EXPECT_EQ(root_names(), (std::vector<std::string>{"Menu", "Keeper"}));
      EXPECT_EQ(rt.debug_log().take_new(), std::vector<std::string>{});
    }
  }
}

TEST_F(SceneLoaderTest, ObjectKeptAcrossLoadsSurvives) {
  SceneObject& keeper = *rt.find_path("Keeper");
  keeper.keep_across_loads();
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
  ASSERT_TRUE(frames_until([&] { return load->ready(); }));
  // The load asks for its switch at the start of the frame; the game asks for
  // another one later in the same frame, and that one is what happens.
  load->set_allow_activation(true);
  switcher.to = "Level2";
  rt.run_frame();
  EXPECT_EQ(rt.scene_name(), "Level2");
  EXPECT_FALSE(load->done());
  rt.run_frame();
  EXPECT_TRUE(load->failed());
  EXPECT_EQ(rt.error_log().lines().back(),
            "[engine] load \"Level1\": another scene switch replaced this one");
}

}  // namespace
}  // namespace curb::test
