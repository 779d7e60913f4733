#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_loader.h"
#include "game/ads/AdsPluginScript.h"
#include "game/combat/Fight.h"
#include "tests/physics/physics_fixture.h"
#include "tests/support/shipped_runtime.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

// The shipped thugs of Level1, released side by side: each one's sense of
// seven units reaches the others and the street around, yet tells him of the
// player alone; the player, walked up to them, is sensed by every one.
TEST(EnemySenses, AThugSensesThePlayerAndNoOtherThug) {
  curb::testing::TempDir dir;
  auto rt = curb::testing::start_shipped(dir);
  rt->service<curb::PrefsStore>().set_int("Vehicle", 1);
  ASSERT_TRUE(rt->service<curb::SceneLoader>().load("Level1"));
  rt->run_frames(2);
  curb::SceneObject& group = *rt->find_by_name("Enemy Group");
  ASSERT_GE(group.children().size(), 2u);
  curb::SceneObject& thug = *group.children().front();
  auto& log = thug.add<curb::testing::ContactLog>();
  group.set_active(true);
  rt->run_frames(30);
  for (const auto& e : log.events) {
    EXPECT_NE(e.kind, curb::ContactKind::TriggerStay) << "sensed " << e.other;
  }

  Fight& player = *rt->find_active<Fight>();
  player.object().set_position(thug.position() + glm::vec3(0, 0, -5));
  rt->run_frames(2);
  EXPECT_NE(log.first(curb::ContactKind::TriggerEnter), nullptr);
  for (const auto& e : log.events) {
    if (e.kind != curb::ContactKind::TriggerEnter) continue;
    EXPECT_EQ(e.other, player.object().name());
  }
  rt.reset();
  AdsPluginScript::Instance = nullptr;
}

}  // namespace
}  // namespace game
