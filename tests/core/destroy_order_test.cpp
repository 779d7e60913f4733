#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace curb {
namespace {

// Objects are kept in the order they were made, not in hierarchy order: here
// two kept roots sit between a destroyed root's child and its grandchild.
// Destroying the root must free its whole subtree and read nothing already
// freed on the way (the sanitizer build catches a walk through a freed parent).
TEST(DestroyOrder, ASubtreeMadeAroundKeptObjectsGoesCleanly) {
  Runtime rt;
  SceneObject& doomed = rt.create_object("Doomed");
  SceneObject& child = rt.create_object("Child", &doomed);
  SceneObject& first = rt.create_object("First");
  SceneObject& second = rt.create_object("Second");
  SceneObject& grandchild = rt.create_object("Grandchild", &child);
  Ref<SceneObject> child_ref(child);
  Ref<SceneObject> grandchild_ref(grandchild);

  rt.destroy(doomed);
  rt.run_frame();
  EXPECT_FALSE(child_ref);
  EXPECT_FALSE(grandchild_ref);
  EXPECT_EQ(rt.roots(), (std::vector<SceneObject*>{&first, &second}));
  EXPECT_EQ(rt.find_path("/Doomed/Child"), nullptr);
}

}  // namespace
}  // namespace curb
