#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "tests/core/recorder.h"

namespace curb {
namespace {

using testing::record;
using testing::Recorder;
using Lines = std::vector<std::string>;

// Routines resume between frame and late-frame hooks; a delayed call runs at
// the end of the frame; posted work runs first.
class Sequencer : public Component {
 public:
  static constexpr const char* kTypeName = "Sequencer";
  Lines* out = nullptr;
  Routine step() {
    for (;;) {
      co_await next_frame();
      out->push_back("routine");
    }
  }
  void on_started() override { start_routine(step()); }
};

TEST(Lifecycle, FrameOrderIsFixed) {
  Lines out;  // before the runtime: its teardown still records
  Runtime rt;
  rt.manual_clock()->set_frame_seconds(0.02);
  SceneObject& o = rt.create_object("o");
  record(o, out, "r");
  o.add<Sequencer>().out = &out;
  EXPECT_EQ(out, (Lines{"r.created", "r.shown"}));
  out.clear();

  rt.run_frame();  // first frame: started, then one physics step, frame, late, gui
  EXPECT_EQ(out, (Lines{"r.started", "r.physics", "r.frame", "r.late", "r.gui"}));
  out.clear();

  rt.post_to_main([&] { out.push_back("posted"); });
  rt.call_later(
      *o.get<Recorder>(), 0.0, [&] { out.push_back("later"); }, "later");
  rt.run_frame();
  EXPECT_EQ(out, (Lines{"posted", "r.physics", "r.frame", "routine", "r.late", "r.gui", "later"}));
}

TEST(Lifecycle, NestedShowAndHideRunHooksOfChangedComponentsOnly) {
  Lines out;  // before the runtime: its teardown still records
  Runtime rt;
  SceneObject& parent = rt.create_object("parent");
  SceneObject& child = rt.create_object("child", &parent);
  SceneObject& hidden_grandchild = rt.create_object("gc", &child);
  hidden_grandchild.set_active(false);
  record(parent, out, "p");
  record(child, out, "c");
  record(hidden_grandchild, out, "g");
  EXPECT_EQ(out, (Lines{"p.created", "p.shown", "c.created", "c.shown"}));
  out.clear();

  parent.set_active(false);
  EXPECT_EQ(out, (Lines{"p.hidden", "c.hidden"}));
  out.clear();

  hidden_grandchild.set_active(true);  // still under a hidden parent: nothing
  EXPECT_TRUE(out.empty());

  parent.set_active(true);
  EXPECT_EQ(out, (Lines{"p.shown", "c.shown", "g.created", "g.shown"}));
}

TEST(Lifecycle, StartedRunsOnceBeforeTheFirstFrameEvenAcrossHideAndShow) {
  Lines out;  // before the runtime: its teardown still records
  Runtime rt;
  SceneObject& o = rt.create_object("o");
  record(o, out, "r");
  o.set_active(false);
  rt.run_frames(2);  // hidden before its first frame: no start yet
  o.set_active(true);
  rt.run_frames(2);
  o.set_active(false);
  o.set_active(true);
  rt.run_frame();
  EXPECT_EQ(std::count(out.begin(), out.end(), "r.started"), 1);
  EXPECT_EQ(std::count(out.begin(), out.end(), "r.created"), 1);
  EXPECT_EQ(std::count(out.begin(), out.end(), "r.shown"), 3);
}

TEST(Lifecycle, DisabledComponentIsCreatedButNotShown) {
  Lines out;  // before the runtime: its teardown still records
  Runtime rt;
  SceneObject& o = rt.create_dormant("o");
  Recorder& r = record(o, out, "r");
  r.set_enabled(false);
  rt.wake(o);
  rt.run_frame();
  EXPECT_EQ(out, (Lines{"r.created"}));
  r.set_enabled(true);
  rt.run_frame();
  EXPECT_EQ(
      out, (Lines{"r.created", "r.shown", "r.started", "r.physics", "r.frame", "r.late", "r.gui"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  Lines out;  // before the runtime: its teardown still records
  Runtime rt;
  SceneObject& o = rt.create_object("o");
  SceneObject& child = rt.create_object("child", &o);
  record(o, out, "p");
  record(child, out, "c");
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
  EXPECT_THROW(ref->name(), Fault);
}

TEST(Lifecycle, DelayedDestroyOfObjectAndOfOneComponent) {
  Lines out;  // before the runtime: its teardown still records
  Runtime rt;
  SceneObject& o = rt.create_object("o");
  Ref<Component> rec(record(o, out, "r"));
  Ref<SceneObject> obj(o);
  rt.destroy(*rec, 0.5);
  rt.destroy(o, 1.0);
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
    ++frames;
    Ref<SceneObject> missing;
    missing->set_active(false);
  }
};

TEST(Lifecycle, FaultInAHookIsOneErrorLineAndTheGameGoesOn) {
  Lines out;  // before the runtime: its teardown still records
  Runtime rt;
  SceneObject& o = rt.create_object("car");
  Thrower& t = o.add<Thrower>();
  record(o, out, "r");
  rt.run_frames(2);
  EXPECT_EQ(t.frames, 2);
  EXPECT_EQ(std::count(out.begin(), out.end(), "r.frame"), 2);  // the next hook still ran
  // The second frame's fault is the same one again: counted, not written.
  EXPECT_EQ(rt.error_log().lines(), (Lines{"[Thrower on /car] frame: empty reference"}));
}

TEST(Lifecycle, KeptObjectSurvivesASceneSwitch) {
  Lines out;  // before the runtime: its teardown still records
  Runtime rt;
  SceneObject& kept = rt.create_object("ads");
  SceneObject& child = rt.create_object("holder");
  child.set_parent(&kept);
  SceneObject& gone = rt.create_object("level");
  record(gone, out, "gone");
  kept.keep_across_loads();
  Ref<SceneObject> kept_ref(kept), gone_ref(gone);
  bool built = false;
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

TEST(Lifecycle, PostToMainFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
  Lines out;  // before the runtime: its teardown still records
  Runtime rt;
  SceneObject& o = rt.create_object("o");
  record(o, out, "r");
  rt.run_frame();
  out.clear();
  std::thread worker([&] { rt.post_to_main([&] { out.push_back("posted"); }); });
  worker.join();
  EXPECT_TRUE(out.empty());
  rt.run_frame();
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.front(), "posted");
}

TEST(Lifecycle, FindsByTagPathNameAndType) {
  Lines out;  // before the runtime: its teardown still records
  Runtime rt;
  SceneObject& a = rt.create_object("A");
  SceneObject& b = rt.create_object("B", &a);
  SceneObject& c = rt.create_object("C", &b);
  SceneObject& d = rt.create_object("D");
  record(c, out, "c");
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
  EXPECT_EQ(rt.find_component<Recorder>(true), c.get<Recorder>());
  EXPECT_EQ(rt.find_path("/A/B/C"), &c);
  EXPECT_EQ(c.path(), "/A/B/C");
  EXPECT_THROW(a.child(1), Fault);
}

TEST(Lifecycle, RandomRangesStayInsideTheirBoundsAndRepeatWithTheSeed) {
  Random a(7), b(7);
  for (int i = 0; i < 1000; ++i) {
    const int n = a.range(0, 3);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 3);
    EXPECT_EQ(n, b.range(0, 3));
    const float f = a.range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
    b.range(1.0f, 2.0f);
  }
  EXPECT_EQ(a.range(5, 5), 5);
}

}  // namespace
}  // namespace curb

namespace curb {
namespace {

TEST(Lifecycle, RequireGivesTheComponentOrAFaultNamingWhatIsMissing) {
  Lines out;
  Runtime rt;
  SceneObject& car = rt.create_object("car");
  Recorder& r = testing::record(car, out, "r");
  EXPECT_EQ(&car.require<Recorder>(), &r);
  SceneObject& wall = rt.create_object("wall");
  try {
    wall.require<Recorder>();
    ADD_FAILURE() << "no fault";
  } catch (const Fault& f) {
    EXPECT_STREQ(f.what(), "wall has no Recorder");
  }
}

}  // namespace
}  // namespace curb
