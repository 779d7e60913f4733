/*
 * Checks when a routine starts, resumes and ends, and which object's fate decides that. A routine
 * is created by calling a coroutine and handed to a component's start_routine(); from then on
 * hiding that owner ends it, and destroying the component whose member it is ends it too. Tests
 * watch this through values the routines write to, the scheduler's waiting count and the error
 * log, advancing time frame by frame. Separate cases cover delayed calls, which fall away with
 * their owner, and objects that are being destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace curb {
namespace {

class Holder : public Component {
 public:
  static constexpr const char* kTypeName = "Holder";
};

// A component whose member routines are run on other components, as the
// conversation's routine runs on the player.
class Talker : public Component {
 public:
  static constexpr const char* kTypeName = "Talker";
  std::vector<std::string> said;
  // Writes through this component, so it may be resumed only while the Talker exists, whoever runs
  // it.
  Routine lines() {
    said.push_back("one");
    co_await wait_seconds(1);
    said.push_back("two");
    co_await wait_seconds(1);
    said.push_back("three");
  }
};

struct RoutineTest : ::testing::Test {
  Runtime rt;
  SceneObject& a = rt.create_object("a");
  Holder& holder = a.add<Holder>();
};

TEST_F(RoutineTest, StartingRunsUpToTheFirstWait) {
  int steps = 0;
  holder.start_routine([](int& n) -> Routine {
    ++n;
    co_await next_frame();
    ++n;
  }(steps));
  EXPECT_EQ(steps, 1);
  rt.run_frame();
  EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, GameTimeWaitStandsStillWhilePausedRealTimeWaitGoesOn) {
  bool game_done = false, real_done = false;
  holder.start_routine([](bool& d) -> Routine {
    co_await wait_seconds(1);
    d = true;
  }(game_done));
  holder.start_routine([](bool& d) -> Routine {
    co_await wait_real_seconds(1);
    d = true;
  }(real_done));
  // Two seconds of real time pass while game time stands at 0, so the game wait still needs its
  // full 60 frames afterwards.
  rt.time().set_time_scale(0);
  rt.run_frames(120);
  EXPECT_TRUE(real_done);
  EXPECT_FALSE(game_done);
  EXPECT_DOUBLE_EQ(rt.time().time(), 0.0);
  rt.time().set_time_scale(1);
  rt.run_frames(59);
  EXPECT_FALSE(game_done);
  rt.run_frame();
  EXPECT_TRUE(game_done);
}

TEST_F(RoutineTest, WaitsOfTwoSecondsEndOnTheFrameTheyAreDue) {
  struct Row {
    double frame_seconds;
    int frames_before;
  };
  // Frame lengths such as 0.1 and 1/60 are inexact in binary, so their sums can miss 2 slightly;
  // the wait is still expected to end on frame 120, 20 or 60 and not one later.
  for (const Row row : {Row{1.0 / 60, 119}, Row{0.1, 19}, Row{1.0 / 30, 59}}) {
    Runtime r;
    r.manual_clock()->set_frame_seconds(row.frame_seconds);
    Holder& h = r.create_object("h").add<Holder>();
    bool done = false;
    h.start_routine([](bool& d) -> Routine {
      co_await wait_seconds(2);
      d = true;
    }(done));
    r.run_frames(row.frames_before);
    EXPECT_FALSE(done) << row.frame_seconds;
    r.run_frame();
    EXPECT_TRUE(done) << row.frame_seconds;
  }
}

TEST_F(RoutineTest, WaitUntilChecksOnceAFrameFromTheNextFrame) {
  int checks = 0;
  bool open = false, passed = false;
  holder.start_routine([](int& c, bool& o, bool& p) -> Routine {
    // The condition refers to the routine's own parameters, which last as long as the suspended
    // routine does.
    co_await wait_until([&] {
      ++c;
      return o;
    });
    p = true;
  }(checks, open, passed));
  EXPECT_EQ(checks, 0);
  rt.run_frames(3);
  EXPECT_EQ(checks, 3);
  EXPECT_FALSE(passed);
  open = true;
  rt.run_frame();
  EXPECT_TRUE(passed);
}

TEST_F(RoutineTest, RunsOnTheComponentItWasStartedOnAndStopsForGoodWhenItIsHidden) {
  SceneObject& contact = rt.create_object("contact");
  Talker& talker = contact.add<Talker>();
  holder.start_routine(talker.lines());
  EXPECT_EQ(talker.said, (std::vector<std::string>{"one"}));
  contact.set_active(false);  // the creator hiding does not matter
  rt.run_frames(60);
  EXPECT_EQ(talker.said.size(), 2u);
  a.set_active(false);  // the owner hiding ends it
  a.set_active(true);
  // Three more seconds would be ample for the last line if the routine had only been paused.
  rt.run_frames(180);
  EXPECT_EQ(talker.said.size(), 2u);
  EXPECT_EQ(rt.scheduler().waiting(), 0u);
}

TEST_F(RoutineTest, DestroyedCreatorEndsTheRoutineInsteadOfResumingIntoIt) {
  SceneObject& contact = rt.create_object("contact");
  Talker& talker = contact.add<Talker>();
  // The holder stays, but the routine writes to said in the talker, so resuming it after the
  // destroy would use a dead object.
  holder.start_routine(talker.lines());
  rt.destroy(contact);
  rt.run_frames(120);
  EXPECT_EQ(rt.scheduler().waiting(), 0u);
  EXPECT_TRUE(rt.error_log().lines().empty());
}

TEST_F(RoutineTest, AFaultEndsOnlyThatRoutine) {
  int good = 0, bad = 0;
  holder.start_routine([](int& n) -> Routine {
    for (;;) {
      co_await next_frame();
      ++n;
    }
  }(good));
  holder.start_routine([](int& n) -> Routine {
    co_await next_frame();
    ++n;
    // The fault is written once and ends this routine, so bad stays at 1 while the other one
    // counts all five frames.
    throw Fault("the bag is missing");
    co_await next_frame();
    ++n;
  }(bad));
  rt.run_frames(5);
  EXPECT_EQ(good, 5);
  EXPECT_EQ(bad, 1);
  EXPECT_EQ(rt.error_log().lines(),
            (std::vector<std::string>{"[Holder on /a] routine: the bag is missing"}));
}

TEST_F(RoutineTest, ARoutineThatHidesItsOwnObjectEndsAtItsNextWait) {
  int after = 0;
  holder.start_routine([](SceneObject& o, int& n) -> Routine {
    co_await next_frame();
    o.set_active(false);
    ++n;  // the rest of this step still runs
    co_await next_frame();
    ++n;
  }(a, after));
  // The hide takes effect at the second wait, so the increment after it is not reached.
  rt.run_frames(3);
  EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, StartingOnAHiddenComponentIsAnErrorAndRunsNothing) {
  a.set_active(false);
  bool ran = false;
  holder.start_routine([](bool& r) -> Routine {
    r = true;
    co_return;
  }(ran));
  EXPECT_FALSE(ran);
  EXPECT_EQ(rt.error_log().lines().size(), 1u);
  SceneObject& contact = rt.create_object("contact");
  // The contact is shown; what counts is the hidden holder, and the log line gives the routine's
  // name, lines.
  holder.start_routine(contact.add<Talker>().lines());
  EXPECT_EQ(rt.error_log().lines().back(),
            "[Holder on /a] start routine lines: its object is not shown");
}

TEST_F(RoutineTest, DelayedCallIsDroppedWithItsOwner) {
  int calls = 0;
  SceneObject& b = rt.create_object("b");
  Holder& h2 = b.add<Holder>();
  rt.call_later(
      holder, 0.5, [&] { ++calls; }, "a");
  rt.call_later(
      h2, 0.5, [&] { ++calls; }, "b");
  rt.destroy(b);
  // b is gone after the first frame, long before both calls fall due on frame 30, so only the
  // holder's runs.
  rt.run_frames(40);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace curb

namespace curb {
namespace {

// Text effects start their routine the moment their object is created.
class StartsWhenCreated : public Component {
 public:
  static constexpr const char* kTypeName = "StartsWhenCreated";
  int ticks = 0;
  void on_created() override { start_routine(tick()); }
  Routine tick() {
    for (;;) {
      ++ticks;
      co_await next_frame();
    }
  }
};

TEST(RoutineOwner, StartsInCreatedAndOutlivesDisablingButNotHiding) {
  Runtime rt;
  SceneObject& o = rt.create_object("label");
  auto& c = o.add<StartsWhenCreated>();
  // add() runs on_created() at once, and the routine counts before its first wait.
  EXPECT_EQ(c.ticks, 1);
  EXPECT_TRUE(rt.error_log().lines().empty());
  c.set_enabled(false);
  // A disabled component keeps its routine: two frames take ticks from 1 to 3.
  rt.run_frames(2);
  EXPECT_EQ(c.ticks, 3);
  o.set_active(false);
  o.set_active(true);
  rt.run_frames(2);
  EXPECT_EQ(c.ticks, 3);
}

}  // namespace
}  // namespace curb

namespace curb {
namespace {

TEST(RoutineOwner, AFirstStepThatHidesItsObjectStopsTheRoutine) {
  Runtime rt;
  SceneObject& o = rt.create_object("o");
  Holder& h = o.add<Holder>();
  int after = 0;
  h.start_routine([](SceneObject& obj, int& n) -> Routine {
    // Hides the owner while start_routine() is still on the stack, so the wait that follows must
    // not stay queued.
    obj.set_active(false);
    co_await next_frame();
    ++n;
  }(o, after));
  o.set_active(true);
  rt.run_frames(3);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(rt.scheduler().waiting(), 0u);
}

// Debris left behind by a dying object's last hook.
class LeavesDebris : public Component {
 public:
  static constexpr const char* kTypeName = "LeavesDebris";
  void on_destroyed() override { runtime().create_object("debris", &object()); }
};

TEST(RoutineOwner, NothingJoinsAnObjectBeingDestroyed) {
  Runtime rt;
  SceneObject& a = rt.create_object("a");
  a.add<LeavesDebris>();
  rt.destroy(a);
  rt.run_frame();
  // The refused object is not left behind as a root either, and the refusal shows up as a single
  // error line.
  EXPECT_TRUE(rt.roots().empty());
  EXPECT_EQ(rt.find_by_name("debris"), nullptr);
  ASSERT_EQ(rt.error_log().lines().size(), 1u);
  EXPECT_NE(rt.error_log().lines()[0].find("while it is being destroyed"), std::string::npos);
}

}  // namespace
}  // namespace curb
