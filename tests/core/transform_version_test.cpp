#include <functional>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace curb {
namespace {

// Every way of moving an object, or putting it elsewhere in the hierarchy,
// raises its transform version; reading it does not.
TEST(TransformVersion, EveryWriteOfTheTransformOrTheParentRaisesIt) {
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
    const std::uint32_t before = o.transform_version();
    const std::uint32_t world_before = o.world_version();
    (void)o.position();
    (void)o.rotation();
    EXPECT_EQ(o.transform_version(), before) << row.what;
    row.act(o, parent);
    EXPECT_NE(o.transform_version(), before) << row.what;
    EXPECT_NE(o.world_version(), world_before) << row.what;
  }
}

// The world version of an object goes up with everything that can move it in
// the world, above it as well as its own, and with nothing else.
TEST(WorldVersion, ChangesWithTheObjectOrAnythingAboveItOnly) {
  struct Row {
    const char* what;
    std::function<void(SceneObject& top, SceneObject& middle, SceneObject& other)> act;
    bool moves_top;
    bool moves_middle;
    bool moves_leaf;
  };
  const Row rows[] = {
      {"the top moved",
       [](SceneObject& t, SceneObject&, SceneObject&) {
         t.translate({1, 0, 0});
       },
       true, true, true},
      {"the middle turned",
       [](SceneObject&, SceneObject& m, SceneObject&) {
         m.rotate({0, 1, 0}, 10);
       },
       false, true, true},
      {"the middle put under another",
       [](SceneObject&, SceneObject& m, SceneObject& other) { m.set_parent(&other); }, false, true,
       true},
      {"the middle made a root",
       [](SceneObject&, SceneObject& m, SceneObject&) { m.set_parent(nullptr); }, false, true,
       true},
      {"another root moved",
       [](SceneObject&, SceneObject&, SceneObject& other) {
         other.set_position({0, 5, 0});
       },
       false, false, false},
      {"only read",
       [](SceneObject& t, SceneObject& m, SceneObject&) {
         (void)t.position();
         (void)m.lossy_scale();
       },
       false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Runtime rt;
    SceneObject& top = rt.create_object("top");
    SceneObject& middle = rt.create_object("middle", &top);
    SceneObject& leaf = rt.create_object("leaf", &middle);
    SceneObject& other = rt.create_object("other");
    const std::uint32_t top_before = top.world_version();
    const std::uint32_t middle_before = middle.world_version();
    const std::uint32_t leaf_before = leaf.world_version();
    row.act(top, middle, other);
    EXPECT_EQ(middle.world_version() != middle_before, row.moves_middle);
    EXPECT_EQ(leaf.world_version() != leaf_before, row.moves_leaf);
    // Nothing below the top moves what is above it.
    EXPECT_EQ(top.world_version() != top_before, row.moves_top);
  }
}

}  // namespace
}  // namespace curb
