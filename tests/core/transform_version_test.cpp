/*
 * Runs one table of transform and parent writes through the same steps, each row in a new runtime.
 * A row watches an object, notes its version, proves that reads leave version and moved list
 * alone, then performs its write and expects a changed version and the object in the list. The
 * watch has to come before the write, since only watched objects are listed.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace curb {
namespace {

// Every way of moving an object, or putting it elsewhere in the hierarchy,
// raises its transform version and lists it as moved when it is watched;
// reading it does neither.
TEST(TransformVersion, EveryWriteOfTheTransformOrTheParentRaisesItAndListsIt) {
  struct Row {
    const char* what;
    std::function<void(SceneObject&, SceneObject&)> act;
  };
  const Row rows[] = {
      {"local position",
       [](SceneObject& o, SceneObject&) {
         o.set_local_position({1, 0, 0});
       }},
      {"local rotation",
       [](SceneObject& o, SceneObject&) {
         o.set_local_rotation({0, 0, 1, 0});
       }},
      {"local scale",
       [](SceneObject& o, SceneObject&) {
         o.set_local_scale({2, 2, 2});
       }},
      {"local euler",
       [](SceneObject& o, SceneObject&) {
         o.set_local_euler_angles({0, 90, 0});
       }},
      {"position",
       [](SceneObject& o, SceneObject&) {
         o.set_position({0, 1, 0});
       }},
      {"rotation",
       [](SceneObject& o, SceneObject&) {
         o.set_rotation({0, 1, 0, 0});
       }},
      {"euler",
       [](SceneObject& o, SceneObject&) {
         o.set_euler_angles({90, 0, 0});
       }},
      {"translate",
       [](SceneObject& o, SceneObject&) {
         o.translate({0, 0, 1});
       }},
      {"rotate",
       [](SceneObject& o, SceneObject&) {
         o.rotate({0, 1, 0}, 30);
       }},
      {"look at",
       [](SceneObject& o, SceneObject&) {
         o.look_at({5, 0, 5});
       }},
      {"new parent", [](SceneObject& o, SceneObject& p) { o.set_parent(&p); }},
      {"new parent, local kept", [](SceneObject& o, SceneObject& p) { o.set_parent(&p, false); }},
  };
  for (const Row& row : rows) {
    Runtime rt;
    SceneObject& parent = rt.create_object("parent");
    parent.set_position({3, 0, 0});
    SceneObject& o = rt.create_object("o");
    MovedObjects::watch(o);
    // Noted after the set-up, so that whatever creating and watching the object did to the version
    // does not count as the row's change.
    const std::uint32_t before = o.transform_version();
    (void)o.position();
    (void)o.rotation();
    EXPECT_EQ(o.transform_version(), before) << row.what;
    EXPECT_TRUE(rt.moved_objects().take().empty()) << row.what;
    row.act(o, parent);
    // Only a difference is asked for, so a call that raises the version by more than one passes
    // too.
    EXPECT_NE(o.transform_version(), before) << row.what;
    // The list holds the object once and nothing else. The parent is not watched, so it stays out
    // in the two rows that hang the object under it.
    EXPECT_EQ(rt.moved_objects().take(), std::vector<SceneObject*>{&o}) << row.what;
  }
}

}  // namespace
}  // namespace curb
