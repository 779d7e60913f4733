/*
 * Checks how routines await one another, how they end, and in which order the scheduler resumes
 * them. A started routine runs at once up to its first wait; after that the frames resume it,
 * while the lists it writes and the scheduler's counts show how far it got and whether anything is
 * still queued. Ending a routine through its owner, its handle or a fault also ends the routine
 * linked to it by an await. Frames last 1/60 s here, so a wait of one second is due on frame 60.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace curb {
namespace {

using Lines = std::vector<std::string>;

// A manager whose routines call on one another, as the mission manager's do.
class Manager : public Component {
 public:
  static constexpr const char* kTypeName = "Manager";
  Lines said;

  // The first line is written before any wait, so it appears as soon as the routine is started or
  // awaited.
  Routine waitforsit() {
    said.push_back("sit");
    co_await wait_seconds(1);
    said.push_back("sat");
  }
  Routine waitforRestart() {
    said.push_back("restart");
    co_await waitforsit();
    said.push_back("restarted");
  }
  Routine quick() {
    said.push_back("quick");
    // Makes this a coroutine although it never waits, so it is finished by the end of its first
    // step.
    co_return;
  }
  Routine at_once() {
    co_await quick();
    said.push_back("after quick");
    co_await next_frame();
    said.push_back("next");
  }
  Routine missing_bag() {
    co_await wait_seconds(1);
    // Thrown after a wait, so the fault comes up while the scheduler resumes the child, not inside
    // the call that started the parent.
    throw Fault("no object tagged Bag");
  }
  Routine waitforBag() {
    co_await missing_bag();
    said.push_back("never");
  }
  Routine waitformenu() {
    // The fault comes from the condition and not from the routine's own body, which is a separate
    // path to the error log.
    co_await wait_until([]() -> bool { throw Fault("no Slider"); });
  }
  Routine ticking() {
    for (;;) {
      co_await next_frame();
      said.push_back("tick");
    }
  }
};

struct RoutineCompose : ::testing::Test {
  // Declared first because the object and the manager below are references into this runtime.
  Runtime rt;
  SceneObject& object = rt.create_object("GameManager");
  Manager& gm = object.add<Manager>();
};

// The child's wait is due on frame 60: nothing new after 59 frames, then "sat" and "restarted"
// both on the next one, with no extra frame between the child's end and the parent.
TEST_F(RoutineCompose, AnAwaitedChildStartsAtOnceAndItsParentGoesOnTheFrameItEnds) {
  gm.start_routine(gm.waitforRestart());
  EXPECT_EQ(gm.said, (Lines{"restart", "sit"}));
  rt.run_frames(59);
  EXPECT_EQ(gm.said.size(), 2u);
  rt.run_frame();
  EXPECT_EQ(gm.said, (Lines{"restart", "sit", "sat", "restarted"}));
  EXPECT_EQ(rt.scheduler().waiting(), 0u);
}

TEST_F(RoutineCompose, AChildThatEndsInItsFirstStepLetsItsParentGoOnInTheSameStep) {
  gm.start_routine(gm.at_once());
  EXPECT_EQ(gm.said, (Lines{"quick", "after quick"}));
  rt.run_frame();
  EXPECT_EQ(gm.said.back(), "next");
}

// A parent waiting on its child counts as waiting too, hence two. Showing the object again does
// not revive them, though 120 frames is twice the child's wait.
TEST_F(RoutineCompose, HidingTheOwnerStopsParentAndChildAlike) {
  gm.start_routine(gm.waitforRestart());
  EXPECT_EQ(rt.scheduler().waiting(), 2u);
  object.set_active(false);
  object.set_active(true);
  rt.run_frames(120);
  EXPECT_EQ(gm.said, (Lines{"restart", "sit"}));
  EXPECT_EQ(rt.scheduler().waiting(), 0u);
  EXPECT_EQ(rt.scheduler().clock_waits(), 0u);
}

// The line names missing_bag, where the fault arose, and not waitforBag, which awaited it. The
// parent ends without resuming, so "never" is not written and no second line is logged.
TEST_F(RoutineCompose, AFaultInAChildIsOneLineNamingItAndEndsTheParent) {
  gm.start_routine(gm.waitforBag());
  rt.run_frames(120);
  EXPECT_EQ(gm.said, Lines{});
  EXPECT_EQ(rt.error_log().lines(),
            Lines{"[Manager on /GameManager] routine missing_bag: no object tagged Bag"});
  EXPECT_EQ(rt.scheduler().waiting(), 0u);
}

// The contact's lines awaited from the manager's routine, as the briefing is.
class Contact : public Component {
 public:
  static constexpr const char* kTypeName = "Contact";
  // The list is held by reference while the routine waits, so it must outlive the routine.
  Routine lines(Lines& said) {
    co_await wait_seconds(1);
    said.push_back("line");
  }
};

// The child is made by the contact but awaited by the manager's routine. Destroying the contact
// ends the child at the close of the first frame, and the parent must end with it, not wait for
// ever or go on to "after"; this counts as no fault.
TEST_F(RoutineCompose, AChildWhoseCreatorIsDestroyedEndsItsParentToo) {
  Contact& contact = rt.create_object("Contact").add<Contact>();
  // The lambda is a temporary, gone once this statement ends, while its routine lives on. What it
  // needs is therefore passed as parameters, which the coroutine keeps; captures would die with
  // the lambda.
  gm.start_routine([](Contact& c, Lines& said) -> Routine {
    co_await c.lines(said);
    said.push_back("after");
  }(contact, gm.said));
  rt.destroy(contact.object());
  rt.run_frames(120);
  EXPECT_EQ(gm.said, Lines{});
  EXPECT_EQ(rt.scheduler().waiting(), 0u);
  EXPECT_TRUE(rt.error_log().lines().empty());
}

TEST_F(RoutineCompose, AHandleStopsThatRoutineAloneAndWithItTheChildItAwaits) {
  const RoutineHandle restart = gm.start_routine(gm.waitforRestart());
  const RoutineHandle ticks = gm.start_routine(gm.ticking());
  rt.run_frame();
  gm.stop_routine(restart);
  EXPECT_TRUE(restart.ended());
  EXPECT_FALSE(ticks.ended());
  rt.run_frames(120);
  EXPECT_EQ(std::count(gm.said.begin(), gm.said.end(), "sat"), 0);
  // One tick in the frame before the stop and 120 after it: the other routine never missed a
  // frame.
  EXPECT_EQ(std::count(gm.said.begin(), gm.said.end(), "tick"), 121);
  EXPECT_EQ(rt.scheduler().waiting(), 1u);
  gm.stop_routine(restart);  // already ended: nothing to do
  EXPECT_TRUE(rt.error_log().lines().empty());
}

// The manager ticks once, in the single frame before the stop, while the other component's routine
// goes on to 1 + 120 ticks and is the one still waiting.
TEST_F(RoutineCompose, StopRoutinesStopsEveryRoutineItOwnsAndNoOtherComponents) {
  Manager& other = rt.create_object("Other").add<Manager>();
  const RoutineHandle restart = gm.start_routine(gm.waitforRestart());
  const RoutineHandle ticks = gm.start_routine(gm.ticking());
  const RoutineHandle theirs = other.start_routine(other.ticking());
  rt.run_frame();
  gm.stop_routines();
  EXPECT_TRUE(restart.ended());
  EXPECT_TRUE(ticks.ended());
  EXPECT_FALSE(theirs.ended());
  rt.run_frames(120);
  EXPECT_EQ(gm.said, (Lines{"restart", "sit", "tick"}));
  EXPECT_EQ(std::count(other.said.begin(), other.said.end(), "tick"), 121);
  EXPECT_EQ(rt.scheduler().waiting(), 1u);
}

TEST_F(RoutineCompose, AHandleKnowsWhenItsRoutineHasEnded) {
  const RoutineHandle sit = gm.start_routine(gm.waitforsit());
  EXPECT_FALSE(sit.ended());
  rt.run_frames(60);
  EXPECT_TRUE(sit.ended());
  // A handle that was never given a routine counts as ended, so it can be asked without a check
  // first.
  EXPECT_TRUE(RoutineHandle().ended());
}

// The refused stop changes nothing: the fault is thrown and the routine keeps running.
TEST_F(RoutineCompose, ARoutineOfAnotherComponentIsNotYoursToStop) {
  Manager& other = rt.create_object("Other").add<Manager>();
  const RoutineHandle theirs = other.start_routine(other.ticking());
  EXPECT_THROW(gm.stop_routine(theirs), Fault);
  EXPECT_FALSE(theirs.ended());
}

TEST_F(RoutineCompose, ARoutineStoppedFromItsOwnStepEndsAtThatStepsWait) {
  int steps = 0;
  RoutineHandle self;
  // The first step runs before start_routine returns, so the handle is still unset then. The wait
  // at the top of the loop puts off its first use until a frame has begun and the handle is
  // assigned.
  self = gm.start_routine([](Manager& m, RoutineHandle& me, int& n) -> Routine {
    for (;;) {
      co_await next_frame();
      ++n;
      // Stopping does not cut the running step short. It goes on to the next wait and ends there,
      // so five frames count one step.
      m.stop_routine(me);
    }
  }(gm, self, steps));
  rt.run_frames(5);
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(self.ended());
}

TEST(RoutineFaultLines, NameTheRoutineThatFailed) {
  struct Row {
    const char* what;
    std::function<Routine(Manager&)> start;
    const char* line;
  };
  const Row rows[] = {
      {"a member routine by its own name", [](Manager& m) { return m.missing_bag(); },
       "[Manager on /GameManager] routine missing_bag: no object tagged Bag"},
      {"a lambda has no name to give",
       [](Manager&) -> Routine {
         // The outer lambda is a plain function that returns the inner one's routine; the inner
         // one captures nothing, so its going away does no harm.
         return []() -> Routine {
           co_await next_frame();
           throw Fault("no object tagged Bag");
         }();
       },
       "[Manager on /GameManager] routine: no object tagged Bag"},
  };
  for (const Row& row : rows) {
    Runtime rt;
    Manager& gm = rt.create_object("GameManager").add<Manager>();
    gm.start_routine(row.start(gm));
    // One frame more than the 60 that missing_bag waits; the lambda's fault comes much sooner.
    rt.run_frames(61);
    EXPECT_EQ(rt.error_log().lines(), Lines{row.line}) << row.what;
  }
}

// The faulting condition ends its routine, so it is not asked again on later frames and the log
// holds a single line after three.
TEST(RoutineFaultLines, AConditionThatFaultsNamesItsRoutine) {
  Runtime rt;
  Manager& gm = rt.create_object("GameManager").add<Manager>();
  gm.start_routine(gm.waitformenu());
  rt.run_frames(3);
  EXPECT_EQ(rt.error_log().lines(),
            Lines{"[Manager on /GameManager] routine waitformenu: no Slider"});
  EXPECT_EQ(rt.scheduler().waiting(), 0u);
}

// Routines due on the same frame resume in the order they were started,
// whatever they wait on.
TEST(RoutineOrder, DueOnOneFrameTheyResumeInStartOrderWhateverTheyWaitOn) {
  Runtime rt;
  Manager& gm = rt.create_object("GameManager").add<Manager>();
  Lines order;
  auto game = [](Lines& out) -> Routine {
    co_await wait_seconds(0.5);
    out.push_back("game");
  };
  auto real = [](Lines& out) -> Routine {
    co_await wait_real_seconds(0.5);
    out.push_back("real");
  };
  auto until = [](Lines& out, const Runtime& r) -> Routine {
    // The limit lies between frame 29 at about 0.483 s and frame 30 at 0.5 s, so the condition
    // first holds on the frame where the timed waits fall due.
    co_await wait_until([&r] { return r.time().time() > 0.49; });
    out.push_back("until");
  };
  auto later_game = [](Lines& out) -> Routine {
    co_await wait_seconds(0.25);
    // This second wait is queued around frame 15, after the plain 0.5 s wait that was started
    // later, yet it must still resume ahead of it on frame 30.
    co_await wait_seconds(0.25);
    out.push_back("game again");
  };
  gm.start_routine(real(order));
  gm.start_routine(later_game(order));
  gm.start_routine(until(order, rt));
  gm.start_routine(game(order));
  rt.run_frames(30);
  EXPECT_EQ(order, (Lines{"real", "game again", "until", "game"}));
}

TEST(RoutineOrder, AWaveOfHundredsDueTogetherResumesInStartOrder) {
  Runtime rt;
  Manager& gm = rt.create_object("GameManager").add<Manager>();
  // Each arrives at 0.6 s by its own way, so they join the clock's queue on
  // different frames, out of start order.
  std::vector<int> order;
  std::vector<std::int64_t> frames;
  for (int i = 0; i < 600; ++i) {
    gm.start_routine([](int n, std::vector<int>& out, std::vector<std::int64_t>& at,
                        const Runtime& r) -> Routine {
      // Gives 0.1, 0.3, 0.5, 0.2 and 0.4 s for n from 0 to 4, then repeats. The second waits are
      // thus queued around frames 6, 18, 30, 12 and 24, and all come due at 0.6 s, frame 36.
      const double first = 0.1 * (1 + (n * 7) % 5);
      co_await wait_seconds(first);
      co_await wait_seconds(0.6 - first);
      out.push_back(n);
      at.push_back(r.time().frame());
    }(i, order, frames, rt));
  }
  rt.run_frames(40);
  // Checked before the order, since a list cut short could still be sorted.
  ASSERT_EQ(order.size(), 600u);
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  EXPECT_EQ(std::count(frames.begin(), frames.end(), 36), 600);
}

TEST(RoutineOrder, AConditionSeesWhatARoutineStartedBeforeItDidThisFrame) {
  Runtime rt;
  Manager& gm = rt.create_object("GameManager").add<Manager>();
  bool open = false;
  int passed_on = -1;
  gm.start_routine([](bool& o) -> Routine {
    co_await wait_seconds(0.5);
    o = true;
  }(open));
  gm.start_routine([](bool& o, int& frame, const Runtime& r) -> Routine {
    co_await wait_until([&o] { return o; });
    frame = static_cast<int>(r.time().frame());
  }(open, passed_on, rt));
  rt.run_frames(40);
  // Frame 30 is when the first routine sets the flag. The second, started after it, has its
  // condition asked later in the same frame, so it does not slip to frame 31.
  EXPECT_EQ(passed_on, 30);
}

TEST(RoutineWaits, HiddenOrDestroyedWhileWaitingTheyLeaveNothingQueued) {
  Runtime rt;
  SceneObject& hidden = rt.create_object("hidden");
  SceneObject& destroyed = rt.create_object("destroyed");
  for (SceneObject* o : {&hidden, &destroyed}) {
    Manager& m = o->add<Manager>();
    for (int i = 0; i < 500; ++i) {
      // A wait this long cannot come due within the test, so the queue can empty only because the
      // owners were hidden or destroyed.
      m.start_routine([]() -> Routine { co_await wait_seconds(1e6); }());
      m.start_routine([]() -> Routine { co_await wait_real_seconds(1e6); }());
    }
  }
  // Two objects with 500 game-time and 500 real-time waits each.
  EXPECT_EQ(rt.scheduler().clock_waits(), 2000u);
  hidden.set_active(false);
  rt.destroy(destroyed);
  rt.run_frame();
  EXPECT_EQ(rt.scheduler().clock_waits(), 0u);
  EXPECT_EQ(rt.scheduler().waiting(), 0u);
}

}  // namespace
}  // namespace curb
