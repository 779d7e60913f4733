/*
 * Checks walking to a destination, first with a bare agent and then with an enemy whose control
 * component steers it after a target. The agent moves its object at a set speed and halts at the
 * stopping distance; the control passes the target's position on to the agent, and the character
 * turns to face the way it goes. Positions are worked out from 60 frames to the second.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/kits/ai_character_control.h"
#include "engine/kits/nav_agent.h"
#include "engine/kits/third_person_character.h"

namespace curb {
namespace {

TEST(NavAgent, WalksStraightToItsDestinationAndStops) {
  struct Row {
    const char* what;
    float stopping_distance;
    glm::vec3 destination;
    int frames;
    glm::vec3 at;
    bool arrived;
  };
  // Each row gets a fresh runtime and a speed of 3. The fourth row stops 1.5 short of 6, at 4.5;
  // the diagonal is 5 units long, which two seconds at 3 units a second more than cover.
  const Row rows[] = {
      {"one second covers 3 units", 0, {6, 0, 0}, 60, {3, 0, 0}, false},
      {"arrives and stays put", 0, {6, 0, 0}, 180, {6, 0, 0}, true},
      {"never steps past it", 0, {6, 0, 0}, 600, {6, 0, 0}, true},
      {"halts at the stopping distance", 1.5f, {0, 0, -6}, 600, {0, 0, -4.5f}, true},
      {"already within it", 10, {0, 0, -6}, 60, {0, 0, 0}, true},
      {"diagonal", 0, {3, 0, 4}, 120, {3, 0, 4}, true},
  };
  for (const Row& row : rows) {
    Runtime rt;
    SceneObject& walker = rt.create_object("walker");
    NavAgent& agent = walker.add<NavAgent>();
    agent.speed = 3;
    agent.stopping_distance = row.stopping_distance;
    agent.set_destination(row.destination);
    rt.run_frames(row.frames);
    EXPECT_NEAR(glm::distance(walker.position(), row.at), 0, 1e-3f) << row.what;
    EXPECT_EQ(agent.arrived(), row.arrived) << row.what;
    if (row.arrived) {
      EXPECT_EQ(agent.desired_velocity(), glm::vec3(0)) << row.what;
    }
  }
}

TEST(NavAgent, StandsWhilePausedOrStopped) {
  Runtime rt;
  SceneObject& walker = rt.create_object("walker");
  NavAgent& agent = walker.add<NavAgent>();
  // Far enough away that the walker cannot arrive during the test, so only the pause and the stop
  // can hold it still.
  agent.set_destination({0, 0, 100});
  EXPECT_NEAR(glm::length(agent.desired_velocity()), agent.speed, 1e-5f);
  rt.time().set_time_scale(0);
  rt.run_frames(30);
  EXPECT_EQ(walker.position(), glm::vec3(0));
  rt.time().set_time_scale(1);
  rt.run_frames(30);
  const glm::vec3 stopped_at = walker.position();
  EXPECT_GT(stopped_at.z, 1);
  agent.stop();
  rt.run_frames(30);
  EXPECT_EQ(walker.position(), stopped_at);
  EXPECT_FALSE(agent.has_destination());
  // Stopping drops the destination, and without one the agent does not count as arrived, although
  // it stands still.
  EXPECT_FALSE(agent.arrived());
  EXPECT_EQ(agent.desired_velocity(), glm::vec3(0));
}

class EnemyTest : public ::testing::Test {
 protected:
  EnemyTest() {
    agent.speed = 3;
    agent.stopping_distance = 1;
  }

  Runtime rt;
  SceneObject& player = rt.create_object("player");
  SceneObject& enemy = rt.create_object("enemy");
  // The control is added before the character and the agent it works with, so following must not
  // depend on their being there first.
  AiCharacterControl& ai = enemy.add<AiCharacterControl>();
  ThirdPersonCharacter& body = enemy.add<ThirdPersonCharacter>();
  NavAgent& agent = enemy.add<NavAgent>();
};

TEST_F(EnemyTest, FollowsItsTargetAndStopsShortOfIt) {
  player.set_position({0, 0, 10});
  ai.target = &player;
  rt.run_frames(120);
  EXPECT_NEAR(enemy.position().z, 6, 0.06f);  // 3 units a second, give or take a frame
  EXPECT_NEAR(glm::dot(enemy.forward(), {0, 0, 1}), 1, 1e-4f);
  EXPECT_TRUE(body.moving());

  player.set_position({20, 0, 6});
  // Ten seconds allow 30 units, well over the 19 or so needed to come within 1 of the player.
  rt.run_frames(600);
  EXPECT_NEAR(glm::distance(enemy.position(), player.position()), 1, 1e-3f);
  EXPECT_NEAR(glm::dot(enemy.forward(), {1, 0, 0}), 1, 1e-4f);
  EXPECT_FALSE(body.moving());
}

TEST_F(EnemyTest, WithoutATargetItLeavesTheCharacterAlone) {
  rt.run_frames(60);
  EXPECT_FALSE(agent.has_destination());
  EXPECT_EQ(enemy.position(), glm::vec3(0));

  // A target that is destroyed is no target.
  ai.target = &player;
  player.set_position({0, 0, 10});
  rt.run_frames(30);
  rt.destroy(player);
  rt.run_frame();
  // The agent may still hold the last destination it was given. Clearing it shows that the control
  // sets no new one: if it did, the enemy would walk on.
  agent.stop();
  const glm::vec3 left_at = enemy.position();
  rt.run_frames(30);
  EXPECT_EQ(enemy.position(), left_at);
  EXPECT_TRUE(rt.error_log().lines().empty());
}

TEST_F(EnemyTest, ADisabledCharacterIgnoresMoves) {
  body.set_enabled(false);
  body.move({1, 0, 0});
  EXPECT_FALSE(body.moving());
  EXPECT_EQ(enemy.forward(), glm::vec3(0, 0, 1));
}

TEST_F(EnemyTest, AMissingAgentStopsTheStep) {
  rt.destroy(agent);
  ai.target = &player;
  rt.run_frame();
  ASSERT_FALSE(rt.error_log().lines().empty());
  // The failed step becomes a log line naming the component, its object's path, the phase and the
  // reason, and the frame still completes.
  EXPECT_EQ(rt.error_log().lines()[0], "[AiCharacterControl on /enemy] frame: empty reference");
}

}  // namespace
}  // namespace curb
