/*
 * Checks what a man shows when his health bar falls: a flash towards white on his meshes, a knock
 * backwards, a sound and a screen edge shown for a moment. The tests only set the bar's value and
 * run frames; the reaction notices the fall by itself. Its parts end at different times, so the
 * checks fall at chosen frames, and a pause must hold them all.
 */
#include "engine/kits/hit_reaction.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/physics/mesh.h"
#include "engine/ui/slider.h"

namespace curb {
namespace {

// A man facing up the street (+z) with a shirt and a head, his health bar, and
// a red edge of the screen hidden until he is hit.
class HitReactionTest : public ::testing::Test {
 protected:
  HitReactionTest() {
    man.set_position({0, 0.8f, 10});
    man.add<Mesh>().color = kShirt;
    head.add<Mesh>().color = kSkin;
    man.add<AudioSource>();
    bar.set_max_value(10);
    bar.set_value(10);
    HitReaction& reaction = man.add<HitReaction>();
    reaction.health = &bar;
    reaction.knock_back = 0.25f;
    reaction.sound = "kick";
    reaction.flashes = {Ref<SceneObject>(&edge)};
    edge.set_active(false);
    // A frame at full health comes before any test lowers the bar, and emptying the played list
    // afterwards means later checks count only sounds from their own steps.
    rt.run_frames(1);
    audio(rt).take_played();
  }
  glm::vec4 shirt() const { return man.get<Mesh>()->color; }

  static constexpr glm::vec4 kShirt{0.2f, 0.3f, 0.7f, 1};
  static constexpr glm::vec4 kSkin{0.8f, 0.6f, 0.5f, 1};
  Runtime rt;
  SceneObject& man = rt.create_object("Man");
  SceneObject& head = rt.create_object("Head", &man);
  Slider& bar = rt.create_object("Health Bar").add<Slider>();
  SceneObject& edge = rt.create_object("Hurt Edge");
};

TEST_F(HitReactionTest, AFallInHealthFlashesHimKnocksHimBackPlaysItsSoundAndShowsTheFlashes) {
  bar.set_value(5);
  rt.run_frames(1);
  // The shirt's blue starts at 0.7, so 0.9 is two thirds of the way to 1; the head's goes from 0.5
  // past 0.8.
  EXPECT_GT(shirt().b, 0.9f);  // most of the way to white
  EXPECT_GT(head.get<Mesh>()->color.b, 0.8f);
  EXPECT_TRUE(edge.active_self());
  const auto played = audio(rt).take_played();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].clip, "kick");
  EXPECT_TRUE(played[0].one_shot);

  rt.run_frames(9);  // a sixth of a second: the flash is over, the knock too
  EXPECT_EQ(shirt(), kShirt);
  EXPECT_EQ(head.get<Mesh>()->color, kSkin);
  // He faces +z, so backwards is towards lower z: 10 - 0.25 = 9.75.
  EXPECT_NEAR(man.position().z, 10 - 0.25f, 1e-3f);
  EXPECT_TRUE(edge.active_self());
  rt.run_frames(15);
  EXPECT_FALSE(edge.active_self());
  EXPECT_TRUE(audio(rt).take_played().empty());
}

TEST_F(HitReactionTest, NothingShowsWithoutAFallAndAPauseHoldsTheFlash) {
  struct Row {
    const char* what;
    float value;
    bool reacts;
  };
  const Row rows[] = {
      {"health going up", 10, false},
      {"the same value set again", 10, false},
      {"the smallest fall", 9.5f, true},
  };
  // This fall to 8 is played out and its sound thrown away, so the first row is a rise from 8 to
  // 10. The rows depend on their order: each is compared with the value before it, and the last
  // must react, since the pause below holds its flash.
  bar.set_value(8);
  rt.run_frames(30);
  audio(rt).take_played();
  for (const Row& row : rows) {
    bar.set_value(row.value);
    rt.run_frames(1);
    EXPECT_EQ(audio(rt).take_played().size(), row.reacts ? 1u : 0u) << row.what;
    EXPECT_EQ(edge.active_self(), row.reacts) << row.what;
  }
  rt.time().set_time_scale(0);
  rt.run_frames(60);
  EXPECT_NE(shirt(), kShirt) << "still flashing while paused";
  EXPECT_TRUE(edge.active_self());
  rt.time().set_time_scale(1);
  rt.run_frames(30);
  // Compared exactly: the colour must return to its own value, with nothing of the flash left in
  // it.
  EXPECT_EQ(shirt(), kShirt);
  EXPECT_FALSE(edge.active_self());
}

}  // namespace
}  // namespace curb
