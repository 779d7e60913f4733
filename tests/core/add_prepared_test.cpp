#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "tests/core/recorder.h"

namespace curb {
namespace {

using testing::Recorder;
using Lines = std::vector<std::string>;

Component& make_recorder(SceneObject& o, Lines& out) {
  Recorder::next_out = &out;
  Recorder::next_name = "r";
  return o.add<Recorder>();
}

TEST(AddPrepared, HooksWaitUntilPreparedThenRunAsForAnyAdd) {
  Lines out;  // before the runtime: its teardown still records
  Runtime rt;
  SceneObject& o = rt.create_object("o");
  Component& c =
      o.add_prepared([&](SceneObject& obj) -> Component& { return make_recorder(obj, out); },
                     [&](Component&) { out.push_back("prepare"); });
  EXPECT_EQ(out, (Lines{"prepare", "r.created", "r.shown"}));
  EXPECT_EQ(o.get<Recorder>(), &c);
  rt.run_frame();
  EXPECT_EQ(out.at(3), "r.started");
}

TEST(AddPrepared, OnAHiddenObjectNothingRunsUntilShown) {
  Lines out;  // before the runtime: its teardown still records
  Runtime rt;
  SceneObject& o = rt.create_object("o");
  o.set_active(false);
  o.add_prepared([&](SceneObject& obj) -> Component& { return make_recorder(obj, out); },
                 [](Component&) {});
  EXPECT_TRUE(out.empty());
  o.set_active(true);
  EXPECT_EQ(out, (Lines{"r.created", "r.shown"}));
}

TEST(AddPrepared, FailedPreparationRemovesTheComponentUnseen) {
  Lines out;  // before the runtime: its teardown still records
  Runtime rt;
  SceneObject& o = rt.create_object("o");
  EXPECT_THROW(
      o.add_prepared([&](SceneObject& obj) -> Component& { return make_recorder(obj, out); },
                     [](Component&) { throw std::runtime_error("bad field"); }),
      std::runtime_error);
  EXPECT_EQ(o.get<Recorder>(), nullptr);
  EXPECT_TRUE(o.components().empty());
  rt.run_frames(2);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace curb
