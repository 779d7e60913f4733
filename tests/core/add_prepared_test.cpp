/*
 * Checks that add_prepared keeps a component's hooks back until its second callback has prepared
 * what the first one added. The hooks and the callbacks write to the fixture's out, so the order
 * of its lines is the order of the calls.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "tests/core/lifecycle_fixture.h"

namespace curb {
namespace {

using testing::Lines;
using testing::Recorder;
using AddPrepared = testing::Lifecycle;

TEST_F(AddPrepared, HooksWaitUntilPreparedThenRunAsForAnyAdd) {
  SceneObject& o = rt.create_object("o");
  Component& c = o.add_prepared([&](SceneObject& obj) -> Component& { return record(obj, "r"); },
                                [&](Component&) { out.push_back("prepare"); });
  EXPECT_EQ(out, (Lines{"prepare", "r.created", "r.shown"}));
  EXPECT_EQ(o.get<Recorder>(), &c);
  // The started hook waits for a frame; its line follows the three above, at index 3.
  rt.run_frame();
  EXPECT_EQ(out.at(3), "r.started");
}

TEST_F(AddPrepared, OnAHiddenObjectNothingRunsUntilShown) {
  SceneObject& o = rt.create_object("o");
  o.set_active(false);
  o.add_prepared([&](SceneObject& obj) -> Component& { return record(obj, "r"); },
                 [](Component&) {});
  EXPECT_TRUE(out.empty());
  o.set_active(true);
  EXPECT_EQ(out, (Lines{"r.created", "r.shown"}));
}

TEST_F(AddPrepared, FailedPreparationRemovesTheComponentUnseen) {
  SceneObject& o = rt.create_object("o");
  EXPECT_THROW(o.add_prepared([&](SceneObject& obj) -> Component& { return record(obj, "r"); },
                              [](Component&) { throw std::runtime_error("bad field"); }),
               std::runtime_error);
  EXPECT_EQ(o.get<Recorder>(), nullptr);
  EXPECT_TRUE(o.components().empty());
  // Frames run here so that a hook still queued for the removed component would show up in out.
  rt.run_frames(2);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace curb
