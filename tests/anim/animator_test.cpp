/*
 * Runs an Animator inside a real Runtime, frame by frame, with a small script component that
 * counts the calls it receives. Setting a parameter only records it; the next frame takes it up,
 * clears it and starts its clip, and later frames advance the clip time and call the operations
 * named by the events they pass. With 0.125 s frames a clip of 1 s needs one frame to start and
 * eight to play. Faults in events end up in the runtime's error log, which the tests compare line
 * by line.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/anim/anim_schemas.h"
#include "engine/core/runtime.h"
#include "tests/support/no_refs.h"

namespace curb {
namespace {

using nlohmann::json;
using testing::NoRefs;

// Stands in for a game script on the animated character.
class Guy : public Component {
 public:
  // Clips below target the component by this name, and the expected error lines print it.
  static constexpr const char* kTypeName = "Guy";
  int talks = 0;
  std::vector<std::string> said;
  void Talk1() { ++talks; }
  void Say(std::string s) { said.push_back(std::move(s)); }
  // The text of the fault must come out at the end of the error line.
  void Boom() { throw Fault("the bag is gone"); }
  // Switches the animator off from inside one of its own events, while it is still working through
  // them.
  void StopAnimator() { object().get<Animator>()->set_enabled(false); }
};

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An exact binary step, so clip times land on event times without rounding.
    rt.manual_clock()->set_frame_seconds(0.125);
    // clips() finds the Animator's field through its schema, and events find Guy's operations by
    // the names registered below, so both are registered before a test loads a clip.
    register_anim_schemas(schemas(rt));
    schemas(rt)
        .add<Guy>()
        .op("Talk1", &Guy::Talk1)
        .op("Say", &Guy::Say)
        .op("Boom", &Guy::Boom)
        .op("StopAnimator", &Guy::StopAnimator);
    guy = &rt.create_object("guy");
    script = &guy->add<Guy>();
    anim = &guy->add<Animator>();
  }

  // Clips go in through the schema, as a scene file gives them.
  void clips(const json& j) { schemas(rt).of(*anim).field("clips")->read(*anim, j, NoRefs{}); }

  Runtime rt;
  SceneObject* guy = nullptr;
  Guy* script = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, ParameterPlaysItsClipFiresItsEventOnceAndIsCleared) {
  clips(json::parse(R"([{"parameter": "Talk", "duration": 1.5,
      "events": [{"time": 0.5, "call": "Talk1", "target": "Guy"}]}])"));
  anim->set_bool("Talk", true);
  EXPECT_TRUE(anim->get_bool("Talk"));
  // set_bool() starts nothing by itself; until a frame runs there is no current clip.
  EXPECT_EQ(anim->current_clip(), "");

  rt.run_frame();  // the clip starts at the end of this frame
  EXPECT_FALSE(anim->get_bool("Talk"));
  EXPECT_EQ(anim->current_clip(), "Talk");
  EXPECT_EQ(invoke(*anim, "CurrentClip"), "Talk");

  rt.run_frames(3);  // clip time 0.375
  EXPECT_EQ(script->talks, 0);
  rt.run_frame();  // 0.5
  EXPECT_EQ(script->talks, 1);
  rt.run_frames(7);  // 1.375
  EXPECT_EQ(anim->current_clip(), "Talk");
  rt.run_frame();  // 1.5: the clip is over
  EXPECT_EQ(anim->current_clip(), "");
  // Long enough to play the clip again if it looped or if the parameter had not been cleared.
  rt.run_frames(20);
  EXPECT_EQ(script->talks, 1);
  EXPECT_TRUE(rt.error_log().lines().empty());
}

TEST_F(AnimatorTest, ClipStandsStillWhileTheGameIsPaused) {
  clips(json::parse(R"([{"parameter": "Talk", "duration": 1.0,
      "events": [{"time": 0, "call": "Talk1"}, {"time": 0.25, "call": "Talk1"}]}])"));
  anim->set_bool("Talk", true);
  rt.time().set_time_scale(0);
  rt.run_frames(50);
  // Started, but not a moment of it has played: not even its first event.
  EXPECT_EQ(anim->current_clip(), "Talk");
  EXPECT_FALSE(anim->get_bool("Talk"));
  EXPECT_FLOAT_EQ(anim->clip_time(), 0);
  EXPECT_EQ(script->talks, 0);

  rt.time().set_time_scale(1);
  rt.run_frame();
  // The frame from 0 to 0.125 fires the event at time 0, so the first step has to include its own
  // start.
  EXPECT_EQ(script->talks, 1);
  rt.time().set_time_scale(0);
  rt.run_frames(50);
  EXPECT_FLOAT_EQ(anim->clip_time(), 0.125f);
  EXPECT_EQ(script->talks, 1);
  rt.time().set_time_scale(1);
  rt.run_frame();
  // The next step ends exactly on 0.25 and fires that event, so a step includes its end as well.
  EXPECT_EQ(script->talks, 2);
}

TEST_F(AnimatorTest, EventsFireInTimeOrderWithTheirArgument) {
  clips(json::parse(R"([{"parameter": "Talk", "duration": 1.0, "events": [
      {"time": 0.75, "call": "Say", "arg": "late"},
      {"time": 0.25, "call": "Say", "arg": "early"},
      {"time": 0.25, "call": "Say", "arg": "early too"}]}])"));
  anim->set_bool("Talk", true);
  // The first frame starts the clip and the second covers its whole second at once. Events passed
  // in the same step as the clip's end must still fire, by time, and those with equal times in the
  // order given.
  rt.manual_clock()->set_frame_seconds(1.0);  // one long frame passes all three
  rt.run_frames(2);
  EXPECT_EQ(script->said, (std::vector<std::string>{"early", "early too", "late"}));
}

TEST_F(AnimatorTest, FaultyEventIsOneErrorLineAndTheClipGoesOn) {
  struct Row {
    const char* event;
    const char* line;
  };
  // The name in brackets tells how far the lookup got: Guy once the component was found, Animator
  // when there was no component to call. Without a target, the components on the object are
  // searched for one that has the operation.
  const Row rows[] = {
      {R"({"time": 0.25, "call": "Boom", "target": "Guy"})",
       "[Guy on /guy] animation event Boom: the bag is gone"},
      {R"({"time": 0.25, "call": "Nope", "target": "Guy"})",
       "[Guy on /guy] animation event Nope: Guy has no operation Nope"},
      {R"({"time": 0.25, "call": "Talk1", "target": "Nobody"})",
       "[Animator on /guy] animation event Talk1: no Nobody on /guy"},
      {R"({"time": 0.25, "call": "Nope"})",
       "[Animator on /guy] animation event Nope: no component on /guy has an operation Nope"},
      {R"({"time": 0.25, "call": "Say"})",
       "[Guy on /guy] animation event Say: operation Say takes a text"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.event);
    // The script and the log are shared by all rows, so both are reset for each.
    script->talks = 0;
    rt.error_log().clear();
    json clip = json::parse(R"({"parameter": "Act", "duration": 1.0,
        "events": [{"time": 0.5, "call": "Talk1"}]})");
    // Appended behind the event at 0.5 although it is due at 0.25; it fires first, and Talk1
    // afterwards shows that the clip went on.
    clip["events"].push_back(json::parse(row.event));
    clips(json::array({clip}));
    anim->set_bool("Act", true);
    // One frame to start and eight of 0.125 s to play the full second.
    rt.run_frames(9);
    EXPECT_EQ(rt.error_log().lines(), std::vector<std::string>{row.line});
    EXPECT_EQ(script->talks, 1);
    EXPECT_EQ(anim->current_clip(), "");
  }
}

TEST_F(AnimatorTest, ClipPlaysToItsEndAndOneParameterWaitsMeanwhile) {
  clips(json::parse(R"([
      {"parameter": "Kick1", "duration": 0.5, "events": [{"time": 0.25, "call": "Say", "arg": "k1"}]},
      {"parameter": "Kick2", "duration": 0.5, "events": [{"time": 0.25, "call": "Say", "arg": "k2"}]},
      {"parameter": "Hit", "duration": 0.5, "events": [{"time": 0.25, "call": "Say", "arg": "hit"}]}])"));
  anim->set_bool("Kick1", true);
  rt.run_frame();
  anim->set_bool("Kick1", true);  // already playing: nothing
  anim->set_bool("Kick2", true);  // waits ...
  rt.run_frame();
  anim->set_bool("Hit", true);  // ... until a later one takes its place
  rt.run_frame();
  // Hit is already cleared though its clip has not started: a frame takes the parameter up, and
  // the wait is kept apart from the flag.
  EXPECT_FALSE(anim->get_bool("Hit"));
  EXPECT_EQ(anim->current_clip(), "Kick1");
  // Kick1 stood at 0.25 after two steps, so two more bring it to its end. Hit took the single
  // waiting place from Kick2, which is why "k2" is never said.
  rt.run_frames(2);  // Kick1 ends at 0.5 and Hit follows
  EXPECT_EQ(anim->current_clip(), "Hit");
  rt.run_frames(10);
  EXPECT_EQ(script->said, (std::vector<std::string>{"k1", "hit"}));
  EXPECT_EQ(anim->current_clip(), "");
}

TEST_F(AnimatorTest, ParameterSetEveryStepDoesNotStarveOneSetInBetween) {
  // A fighting enemy sets "Fight" on every step and "Kick2" every few seconds;
  // the kick's event must still land.
  clips(json::parse(R"([
      {"parameter": "Fight", "duration": 0.5},
      {"parameter": "Kick2", "duration": 0.5, "events": [{"time": 0.375, "call": "Talk1"}]}])"));
  for (int frame = 0; frame < 40; ++frame) {
    anim->set_bool("Fight", true);
    // Kick2 is set once in 40 frames and Fight in each of them. If a repeated Fight could push the
    // waiting kick out, talks would stay 0.
    if (frame == 10) anim->set_bool("Kick2", true);
    rt.run_frame();
  }
  EXPECT_EQ(script->talks, 1);
  // Fight is still being set, so it plays again once the kick is over.
  EXPECT_EQ(anim->current_clip(), "Fight");
}

TEST_F(AnimatorTest, ParameterWithoutClipIsClearedAndFalseWithdrawsIt) {
  clips(json::parse(R"([{"parameter": "Talk", "duration": 1.0,
      "events": [{"time": 0, "call": "Talk1"}]}])"));
  anim->set_bool("Walk", true);
  anim->set_bool("Talk", true);
  // Withdrawn before any frame ran, so the clip never starts and its event at time 0 does not
  // fire.
  anim->set_bool("Talk", false);
  EXPECT_FALSE(anim->get_bool("Talk"));
  rt.run_frames(10);
  // No clip belongs to Walk, yet the flag is cleared and does not stay set for good.
  EXPECT_FALSE(anim->get_bool("Walk"));
  EXPECT_EQ(anim->current_clip(), "");
  EXPECT_EQ(script->talks, 0);
}

TEST_F(AnimatorTest, DisabledAnimatorRecordsButPlaysNothingAndStartsAfreshWhenEnabled) {
  clips(json::parse(R"([{"parameter": "Talk", "duration": 1.0,
      "events": [{"time": 0.5, "call": "Talk1"}]}])"));
  anim->set_enabled(false);
  anim->set_bool("Talk", true);
  rt.run_frames(20);
  EXPECT_TRUE(anim->get_bool("Talk"));
  EXPECT_EQ(anim->current_clip(), "");

  anim->set_enabled(true);
  // No frame has run since enabling, so it is enabling itself that throws away what was recorded
  // meanwhile.
  EXPECT_FALSE(anim->get_bool("Talk"));
  rt.run_frames(20);
  EXPECT_EQ(anim->current_clip(), "");
  EXPECT_EQ(script->talks, 0);

  // Disabled mid-clip: frozen, then gone when enabled again.
  anim->set_bool("Talk", true);
  // One frame starts the clip and two advance it to 0.25, short of the event at 0.5.
  rt.run_frames(3);
  anim->set_enabled(false);
  rt.run_frames(20);
  EXPECT_EQ(anim->current_clip(), "Talk");
  EXPECT_FLOAT_EQ(anim->clip_time(), 0.25f);
  anim->set_enabled(true);
  rt.run_frames(20);
  EXPECT_EQ(anim->current_clip(), "");
  EXPECT_EQ(script->talks, 0);
}

TEST_F(AnimatorTest, EventThatStopsTheAnimatorEndsTheBatch) {
  clips(json::parse(R"([{"parameter": "Die", "duration": 1.0, "events": [
      {"time": 0.25, "call": "StopAnimator"}, {"time": 0.25, "call": "Talk1"}]}])"));
  // Both events fall due in the same step and fire in the order given. The second must be dropped
  // once the first has disabled the animator; firing the batch without looking again would leave
  // talks at 1.
  anim->set_bool("Die", true);
  rt.run_frames(10);
  EXPECT_FALSE(anim->enabled());
  EXPECT_EQ(script->talks, 0);
}

}  // namespace
}  // namespace curb
