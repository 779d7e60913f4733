/*
 * Drives a runtime frame by frame and checks which component hooks run, in what order, and what
 * destruction, scene switches, posted work and lookups do around them. Recorders append lines such
 * as "r.frame" to the fixture's shared list, which a test compares whole or counts; clearing it
 * between steps separates what the setup wrote from what the next frame writes. Time moves only
 * with the frames run. Where a test sets no frame length a frame lasts 1/60 s, so 30 frames make
 * 0.5 s, and the 0.02 s physics step does not fall on every frame.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "tests/core/lifecycle_fixture.h"

namespace curb {
namespace {

using testing::Lifecycle;
using testing::Lines;
using testing::Recorder;

// Routines resume between frame and late-frame hooks; a delayed call runs at
// the end of the frame; posted work runs first.
class Sequencer : public Component {
 public:
  static constexpr const char* kTypeName = "Sequencer";
  Lines* out = nullptr;
  Routine step() {
    for (;;) {
      // The wait comes before the write, so a routine started in the first frame's started hook
      // writes nothing until the second frame.
      co_await next_frame();
      out->push_back("routine");
    }
  }
  void on_started() override { start_routine(step()); }
};

// A frame of 0.02 s holds exactly one physics step, which lets both frames be compared as whole
// lists.
TEST_F(Lifecycle, FrameOrderIsFixed) {
  rt.manual_clock()->set_frame_seconds(0.02);
  SceneObject& o = rt.create_object("o");
  record(o, "r");
  o.add<Sequencer>().out = &out;
  // Created and shown run inside the attach itself, before any frame; started waits for the first
  // frame.
  EXPECT_EQ(out, (Lines{"r.created", "r.shown"}));
  out.clear();

  rt.run_frame();  // first frame: started, then one physics step, frame, late, gui
  EXPECT_EQ(out, (Lines{"r.started", "r.physics", "r.frame", "r.late", "r.gui"}));
  out.clear();

  rt.post_to_main([&] { out.push_back("posted"); });
  // A delay of zero still does not run the call on the spot: it comes after the gui hooks of the
  // next frame run.
  rt.call_later(
      *o.get<Recorder>(), 0.0, [&] { out.push_back("later"); }, "later");
  rt.run_frame();
  EXPECT_EQ(out, (Lines{"posted", "r.physics", "r.frame", "routine", "r.late", "r.gui", "later"}));
}

// Attach order decides, not hierarchy: the child's first recorder runs before the parent's, and
// its third after it.
TEST_F(Lifecycle, WithinAPassHooksRunInTheOrderTheComponentsWereAttached) {
  SceneObject& parent = rt.create_object("parent");
  SceneObject& child = rt.create_object("child", &parent);
  record(child, "first");  // attached before its parent's: runs before it
  record(parent, "second");
  record(child, "third");
  // This frame takes the started hooks out of the way. Together with the next one it makes about
  // 0.033 s, enough for the single physics step expected below.
  rt.run_frame();
  out.clear();
  rt.run_frame();
  EXPECT_EQ(out, (Lines{"first.physics", "second.physics", "third.physics", "first.frame",
                        "second.frame", "third.frame", "first.late", "second.late", "third.late",
                        "first.gui", "second.gui", "third.gui"}));
}

// Writes what delta() says in its physics-step and frame hooks.
class Deltas : public Component {
 public:
  static constexpr const char* kTypeName = "Deltas";
  std::vector<float> physics, frame;
  // The same call is made in both hooks, so any difference between the two lists comes from when
  // delta() is asked.
  void on_physics_step() override { physics.push_back(runtime().time().delta()); }
  void on_frame() override { frame.push_back(runtime().time().delta()); }
};

// Game time is the frame's length times the scale, and steps are cut from it: 0.04 s at half speed
// gives 0.02 s, one step. The cap limits the steps alone; after a stall of 1 s the frame hook
// still sees a delta of 1.0.
TEST_F(Lifecycle, DeltaIsTheFixedStepInsidePhysicsStepsAndTheFramesGameTimeElsewhere) {
  struct Row {
    const char* what;
    double frame_seconds;
    float time_scale;
    std::size_t steps;  // physics steps on that frame
    float frame_delta;
  };
  const Row rows[] = {
      {"a 50 Hz frame: one step", 0.02, 1, 1, 0.02f},
      {"a slow frame of 0.05 s: two steps, the rest carried over", 0.05, 1, 2, 0.05f},
      {"half speed: game time halves, the step does not", 0.04, 0.5f, 1, 0.02f},
      {"paused: no step at all", 0.05, 0, 0, 0},
      {"a stall of a second: the catch-up is capped at 0.2 s, ten steps", 1.0, 1, 10, 1.0f},
      {"half a second at double speed: a second of game time, still ten steps", 0.5, 2, 10, 1.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row needs its own runtime, since time left over from one frame counts towards the next:
    // the 0.05 s row leaves 0.01 s behind.
    Runtime fresh;
    fresh.manual_clock()->set_frame_seconds(row.frame_seconds);
    fresh.time().set_time_scale(row.time_scale);
    Deltas& d = fresh.create_object("o").add<Deltas>();
    fresh.run_frame();
    EXPECT_EQ(d.physics.size(), row.steps);
    for (float step : d.physics) EXPECT_FLOAT_EQ(step, 0.02f);
    // Stops the test here if the frame hook did not run exactly once, because the next line
    // indexes the list.
    ASSERT_EQ(d.frame.size(), 1u);
    EXPECT_FLOAT_EQ(d.frame[0], row.frame_delta);
  }
}

// An object is in play only if it and everything above it are active. The grandchild starts
// inactive, so attaching its recorder runs no hook, not even created.
TEST_F(Lifecycle, NestedShowAndHideRunHooksOfChangedComponentsOnly) {
  SceneObject& parent = rt.create_object("parent");
  SceneObject& child = rt.create_object("child", &parent);
  SceneObject& hidden_grandchild = rt.create_object("gc", &child);
  hidden_grandchild.set_active(false);
  record(parent, "p");
  record(child, "c");
  record(hidden_grandchild, "g");
  EXPECT_EQ(out, (Lines{"p.created", "p.shown", "c.created", "c.shown"}));
  out.clear();

  // The grandchild was never shown, so it gets no hidden hook either.
  parent.set_active(false);
  EXPECT_EQ(out, (Lines{"p.hidden", "c.hidden"}));
  out.clear();

  hidden_grandchild.set_active(true);  // still under a hidden parent: nothing
  EXPECT_TRUE(out.empty());

  // The grandchild's own flag was set while its parent was hidden, so its delayed created hook
  // runs now, just ahead of its first shown.
  parent.set_active(true);
  EXPECT_EQ(out, (Lines{"p.shown", "c.shown", "g.created", "g.shown"}));
}

TEST_F(Lifecycle, StartedRunsOnceBeforeTheFirstFrameEvenAcrossHideAndShow) {
  SceneObject& o = rt.create_object("o");
  record(o, "r");
  o.set_active(false);
  rt.run_frames(2);  // hidden before its first frame: no start yet
  o.set_active(true);
  rt.run_frames(2);
  o.set_active(false);
  o.set_active(true);
  rt.run_frame();
  EXPECT_EQ(std::count(out.begin(), out.end(), "r.started"), 1);
  EXPECT_EQ(std::count(out.begin(), out.end(), "r.created"), 1);
  // Shown once on attach, once when made active after the two hidden frames, and once after the
  // last hide. Started and created stay at one through all of it.
  EXPECT_EQ(std::count(out.begin(), out.end(), "r.shown"), 3);
}

// A dormant object holds back its hooks, which leaves time to disable the recorder before created
// runs. Waking then gives created alone; shown and started wait until the component is enabled.
TEST_F(Lifecycle, DisabledComponentIsCreatedButNotShown) {
  SceneObject& o = rt.create_dormant("o");
  Recorder& r = record(o, "r");
  r.set_enabled(false);
  rt.wake(o);
  rt.run_frame();
  EXPECT_EQ(out, (Lines{"r.created"}));
  r.set_enabled(true);
  rt.run_frame();
  EXPECT_EQ(
      out, (Lines{"r.created", "r.shown", "r.started", "r.physics", "r.frame", "r.late", "r.gui"}));
}

// Destruction only marks the subtree: it gets one more full frame of hooks, then hidden for parent
// and child, and only after both of those, destroyed for each.
TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  SceneObject& o = rt.create_object("o");
  SceneObject& child = rt.create_object("child", &o);
  record(o, "p");
  record(child, "c");
  Ref<SceneObject> ref(child);
  rt.run_frame();
  out.clear();

  rt.destroy(o);
  EXPECT_TRUE(ref);  // still there until the frame ends
  rt.run_frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(out, (Lines{"p.physics", "c.physics", "p.frame", "c.frame", "p.late", "c.late", "p.gui",
                        "c.gui", "p.hidden", "c.hidden", "p.destroyed", "c.destroyed"}));
  EXPECT_TRUE(rt.roots().empty());
  // A reference to a destroyed object turns empty, and using it throws instead of reaching freed
  // memory.
  EXPECT_THROW(ref->name(), Fault);
}

TEST_F(Lifecycle, DelayedDestroyOfObjectAndOfOneComponent) {
  SceneObject& o = rt.create_object("o");
  Ref<Component> rec(record(o, "r"));
  Ref<SceneObject> obj(o);
  rt.destroy(*rec, 0.5);
  rt.destroy(o, 1.0);
  // At 1/60 s a frame, 29 frames make about 0.483 s, just short of the component's 0.5 s; the next
  // frame reaches it. The object's own delay runs on untouched to frame 60.
  rt.run_frames(29);
  EXPECT_TRUE(rec);
  rt.run_frame();  // 0.5 s
  EXPECT_FALSE(rec);
  EXPECT_TRUE(obj);
  EXPECT_EQ(o.get<Recorder>(), nullptr);
  rt.run_frames(30);  // 1.0 s
  EXPECT_FALSE(obj);
}

class Thrower : public Component {
 public:
  static constexpr const char* kTypeName = "Thrower";
  int frames = 0;
  void on_frame() override {
    // Counted before the fault, so the number tells how often the hook was entered, not how often
    // it finished.
    ++frames;
    Ref<SceneObject> missing;
    missing->set_active(false);
  }
};

// A fault ends only the hook that threw it. The component is not switched off, so it faults again
// on the second frame, and the recorder attached after it runs both times.
TEST_F(Lifecycle, FaultInAHookIsOneErrorLineAndTheGameGoesOn) {
  SceneObject& o = rt.create_object("car");
  Thrower& t = o.add<Thrower>();
  record(o, "r");
  rt.run_frames(2);
  EXPECT_EQ(t.frames, 2);
  EXPECT_EQ(std::count(out.begin(), out.end(), "r.frame"), 2);  // the next hook still ran
  // The second frame's fault is the same one again: counted, not written.
  EXPECT_EQ(rt.error_log().lines(), (Lines{"[Thrower on /car] frame: empty reference"}));
}

TEST_F(Lifecycle, KeptObjectSurvivesASceneSwitch) {
  SceneObject& kept = rt.create_object("ads");
  SceneObject& child = rt.create_object("holder");
  // The child is made as a root and moved under the kept object, so it survives through its parent
  // without being marked itself.
  child.set_parent(&kept);
  SceneObject& gone = rt.create_object("level");
  record(gone, "gone");
  kept.keep_across_loads();
  Ref<SceneObject> kept_ref(kept), gone_ref(gone);
  bool built = false;
  // The switch is only requested here. The builder and the change of name both happen within the
  // next frame, so what the lambda captures by reference must live until then.
  rt.switch_scene("Main Menu", [&] {
    built = true;
    rt.create_object("menu");
  });
  EXPECT_EQ(rt.scene_name(), "");
  rt.run_frame();
  EXPECT_TRUE(built);
  EXPECT_EQ(rt.scene_name(), "Main Menu");
  EXPECT_TRUE(kept_ref);
  EXPECT_FALSE(gone_ref);
  EXPECT_NE(rt.find_path("/ads/holder"), nullptr);
  EXPECT_NE(rt.find_path("menu"), nullptr);
  EXPECT_EQ(out.back(), "gone.destroyed");
}

TEST_F(Lifecycle, PostToMainFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
  SceneObject& o = rt.create_object("o");
  record(o, "r");
  rt.run_frame();
  out.clear();
  std::thread worker([&] { rt.post_to_main([&] { out.push_back("posted"); }); });
  // Joining first makes sure the work is already queued, so the empty list shows that posting does
  // not run it. The lambda itself runs inside run_frame on this thread, so the list is never
  // written from the worker.
  worker.join();
  EXPECT_TRUE(out.empty());
  rt.run_frame();
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.front(), "posted");
}

// Paths work with or without the leading slash. Where two objects carry the tag, the single search
// gives the first of the list that the full search returns.
TEST_F(Lifecycle, FindsByTagPathNameAndType) {
  SceneObject& a = rt.create_object("A");
  SceneObject& b = rt.create_object("B", &a);
  SceneObject& c = rt.create_object("C", &b);
  SceneObject& d = rt.create_object("D");
  record(c, "c");
  c.set_tag("Player");
  d.set_tag("Player");
  EXPECT_EQ(rt.find_path("/A/B/C"), &c);
  EXPECT_EQ(rt.find_path("A/B"), &b);
  EXPECT_EQ(rt.find_path("/A/X"), nullptr);
  EXPECT_EQ(rt.find_with_tag("Player"), &c);
  EXPECT_EQ(rt.find_all_with_tag("Player"), (std::vector<SceneObject*>{&c, &d}));
  EXPECT_EQ(rt.find_component<Recorder>(), c.get<Recorder>());
  EXPECT_EQ(rt.find_component("Recorder"), c.get<Recorder>());
  EXPECT_EQ(a.get_in_children<Recorder>(), c.get<Recorder>());
  b.set_active(false);
  // Hidden objects are out of play for tag and type searches, not for paths.
  EXPECT_EQ(rt.find_with_tag("Player"), &d);
  EXPECT_EQ(rt.find_component<Recorder>(), nullptr);
  // Passing true brings hidden objects back into the type search.
  EXPECT_EQ(rt.find_component<Recorder>(true), c.get<Recorder>());
  EXPECT_EQ(rt.find_path("/A/B/C"), &c);
  EXPECT_EQ(c.path(), "/A/B/C");
  // The only child has index 0, so index 1 is out of range and faults.
  EXPECT_THROW(a.child(1), Fault);
}

// The upper bound is excluded, so range(0, 3) gives 0, 1 or 2. Both generators draw once per turn,
// which keeps them in step; an extra draw from one would break the comparison.
TEST(Random, RangeStaysInsideItsBoundsAndRepeatsWithTheSeed) {
  Random a(7), b(7);
  for (int i = 0; i < 1000; ++i) {
    const int n = a.range(0, 3);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 3);
    EXPECT_EQ(n, b.range(0, 3));
  }
  // An empty range is not an error: equal bounds give that bound back.
  EXPECT_EQ(a.range(5, 5), 5);
}

TEST_F(Lifecycle, RequireGivesTheComponentOrAFaultNamingWhatIsMissing) {
  SceneObject& car = rt.create_object("car");
  Recorder& r = record(car, "r");
  EXPECT_EQ(&car.require<Recorder>(), &r);
  SceneObject& wall = rt.create_object("wall");
  try {
    wall.require<Recorder>();
    // Reached only if require returned, which would otherwise let the test pass without checking
    // the message.
    ADD_FAILURE() << "no fault";
  } catch (const Fault& f) {
    EXPECT_STREQ(f.what(), "wall has no Recorder");
  }
}

}  // namespace
}  // namespace curb
