#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "tests/support/recorder.h"

namespace curb {
namespace {

using testing::record;
using Lines = std::vector<std::string>;

// Components with some of the frame hooks each: every pass still runs them in
// the order they were attached, whatever hooks the ones between them have.
class FrameOnly : public Component {
 public:
  static constexpr const char* kTypeName = "FrameOnly";
  Lines* out = nullptr;
  void on_frame() override { out->push_back("f.frame"); }
};

class LateAndGui : public Component {
 public:
  static constexpr const char* kTypeName = "LateAndGui";
  Lines* out = nullptr;
  void on_late_frame() override { out->push_back("l.late"); }
  void on_gui() override { out->push_back("l.gui"); }
};

// Its hook comes from the type it derives from.
class InheritsFrame : public FrameOnly {
 public:
  static constexpr const char* kTypeName = "InheritsFrame";
};

class Quiet : public Component {
 public:
  static constexpr const char* kTypeName = "Quiet";
};

TEST(HookOrder, EachPassRunsItsComponentsInAttachOrder) {
  Lines out;  // before the runtime: its teardown still records
  Runtime rt;
  rt.manual_clock()->set_frame_seconds(0.02);  // one physics step a frame
  SceneObject& a = rt.create_object("a");
  SceneObject& b = rt.create_object("b");
  a.add<LateAndGui>().out = &out;
  b.add<Quiet>();
  record(b, out, "r");
  a.add<FrameOnly>().out = &out;
  b.add<InheritsFrame>().out = &out;
  rt.run_frame();
  out.clear();

  rt.run_frame();
  EXPECT_EQ(out, (Lines{"r.physics", "r.frame", "f.frame", "f.frame", "l.late", "r.late", "l.gui",
                        "r.gui"}));
}

TEST(HookOrder, ComponentsAddedOrDestroyedDuringAPassKeepTheOrder) {
  Lines out;  // before the runtime: its teardown still records
  Runtime rt;
  rt.manual_clock()->set_frame_seconds(0.02);  // one physics step a frame
  SceneObject& o = rt.create_object("o");
  record(o, out, "first");
  Component& doomed = o.add<FrameOnly>();
  static_cast<FrameOnly&>(doomed).out = &out;
  record(o, out, "last");
  rt.run_frame();
  rt.destroy(doomed);
  out.clear();

  rt.run_frame();  // destroyed at the end of this frame: still runs in it
  EXPECT_EQ(out, (Lines{"first.physics", "last.physics", "first.frame", "f.frame", "last.frame",
                        "first.late", "last.late", "first.gui", "last.gui"}));
  record(o, out, "new");
  out.clear();

  rt.run_frame();
  EXPECT_EQ(out, (Lines{"new.started", "first.physics", "last.physics", "new.physics",
                        "first.frame", "last.frame", "new.frame", "first.late", "last.late",
                        "new.late", "first.gui", "last.gui", "new.gui"}));
}

}  // namespace
}  // namespace curb
