#include <vector>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace curb {
namespace {

using Objects = std::vector<SceneObject*>;

// A watched object "w" under "parent" under "top", with a child "below" of
// its own and a sibling "beside"; only "w" is watched.
struct Tree {
  Runtime rt;
  SceneObject& top = rt.create_object("top");
  SceneObject& parent = rt.create_object("parent", &top);
  SceneObject& w = rt.create_object("w", &parent);
  SceneObject& below = rt.create_object("below", &w);
  SceneObject& beside = rt.create_object("beside", &parent);
  SceneObject& elsewhere = rt.create_object("elsewhere");

  Tree() { MovedObjects::watch(w); }
  Objects take() { return rt.moved_objects().take(); }
};

// A move of the watched object or of anything above it is listed, once
// until taken; moves that cannot carry it are not.
TEST(MovedObjects, MovesAtOrAboveAWatchedObjectAreListedOnce) {
  Tree t;
  for (SceneObject* o : {&t.below, &t.beside, &t.elsewhere}) o->translate({1, 0, 0});
  EXPECT_EQ(t.take(), Objects{});

  t.w.translate({1, 0, 0});
  t.top.translate({1, 0, 0});
  t.w.rotate({0, 1, 0}, 10);
  EXPECT_EQ(t.take(), (Objects{&t.w, &t.top}));
  EXPECT_EQ(t.take(), Objects{});
  t.parent.set_local_scale(glm::vec3(2));
  EXPECT_EQ(t.take(), Objects{&t.parent});

  MovedObjects::unwatch(t.w);
  t.top.translate({1, 0, 0});
  EXPECT_EQ(t.take(), Objects{});
}

// What counts as above a watched object follows it through the hierarchy.
TEST(MovedObjects, AWatchedObjectTakesItsCountToANewParent) {
  Tree t;
  t.w.set_parent(&t.elsewhere);
  EXPECT_EQ(t.take(), Objects{&t.w});
  t.top.translate({1, 0, 0});
  EXPECT_EQ(t.take(), Objects{});
  t.elsewhere.translate({1, 0, 0});
  EXPECT_EQ(t.take(), Objects{&t.elsewhere});

  // A parent above the watched one, moved whole, carries it too.
  t.elsewhere.set_parent(&t.beside);
  t.take();
  t.top.translate({1, 0, 0});
  EXPECT_EQ(t.take(), Objects{&t.top});
  EXPECT_EQ(t.top.watched_below(), 1);
  EXPECT_EQ(t.parent.watched_below(), 1);
}

// A listed object destroyed before the take is not handed out, and what it
// counted leaves the objects above it.
TEST(MovedObjects, AListedObjectDestroyedLeavesTheListAndItsCount) {
  Tree t;
  MovedObjects::watch(t.below);
  t.below.translate({1, 0, 0});
  t.top.translate({1, 0, 0});
  t.rt.destroy(t.below);
  t.rt.run_frame();
  EXPECT_EQ(t.take(), Objects{&t.top});
  EXPECT_EQ(t.w.watched_below(), 1);
  EXPECT_EQ(t.top.watched_below(), 1);
}

}  // namespace
}  // namespace curb
