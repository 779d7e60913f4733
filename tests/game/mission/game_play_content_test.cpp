/*
 * Loads the shipped "Game Play" scene through the scene loader and checks the running result
 * against the HUD's level records. The stored vehicle and level are written before the load,
 * because the HUD takes them up as it starts. One test walks levels 1 to 15 in the same runtime;
 * the other collects the tags found under the three routes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/runtime.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/schema.h"
#include "engine/ui/label.h"
#include "game/mission/HudCameraScript.h"
#include "game/world/GetPoints.h"
#include "tests/support/game_runtime.h"

namespace game {
namespace {

// The shipped route scene, entered with every level number of the grid.
struct GamePlayContent : ::testing::Test, curb::testing::GameRuntime {
  void SetUp() override { load_scenes_from(std::string(CURB_SOURCE_DIR) + "/content"); }
};

TEST_F(GamePlayContent, EveryLevelOfTheGridStartsOnItsRouteWithItsTarget) {
  for (int level = 1; level <= 15; ++level) {
    SCOPED_TRACE(level);
    // Cycles through vehicles 1 to 6: level 6 takes vehicle 6, level 7 starts again at 1 and level
    // 15 takes 3.
    prefs->set_int("Vehicle", (level - 1) % 6 + 1);
    prefs->set_int("Level", level);
    ASSERT_TRUE(rt.service<curb::SceneLoader>().load("Game Play"));
    rt.run_frames(3);
    EXPECT_TRUE(rt.error_log().lines().empty()) << rt.error_log().lines().front();
    HudCameraScript& hud = *HudCameraScript::instance;
    // Levels count from 1 and the list from 0, so level 15 is entry 14; at() throws if the scene
    // holds too few records.
    const LevelInfo& record = hud.levels.at(static_cast<std::size_t>(level - 1));
    EXPECT_EQ(record.levelno, std::to_string(level));
    curb::SceneObject& route = *record.EndPoint->parent();
    EXPECT_TRUE(route.active_in_hierarchy());
    EXPECT_EQ(hud.Loader->position(), record.startPoint->child(0).position());
    EXPECT_EQ(hud.totalpoints->text, std::to_string(record.levelscore) + "/");
    // Only the first checkpoint shows at the start.
    for (std::size_t i = 0; i < record.checkPoints.size(); ++i) {
      EXPECT_EQ(record.checkPoints[i]->active_self(), i == 0) << i;
    }
    EXPECT_FALSE(record.EndPoint->active_self());
  }
}

TEST_F(GamePlayContent, EveryRouteHasAPropOfEveryScoreTagAndCrashBarriers) {
  prefs->set_int("Vehicle", 1);
  prefs->set_int("Level", 2);
  ASSERT_TRUE(rt.service<curb::SceneLoader>().load("Game Play"));
  rt.run_frame();
  for (const char* name : {"/Route A", "/Route B", "/Route C"}) {
    std::set<std::string> tags;
    // Looks at direct children, so a tagged object nested deeper does not count.
    for (const curb::SceneObject* child : rt.find_path(name)->children()) tags.insert(child->tag());
    for (const char* tag : {"football", "card", "cards", "bottle", "vlc", "box", "target", "pipe",
                            "CheckPoint", "EndPoint", "GameOver"}) {
      EXPECT_TRUE(tags.count(tag)) << name << " has no " << tag;
    }
  }
}

}  // namespace
}  // namespace game
