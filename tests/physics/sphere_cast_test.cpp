/*
 * Exercises sphere_cast against a small street scene laid out along z. A table of casts drives one
 * loop, which compares the collider met, the touching centre, the normal and the fraction with
 * values worked out from the box sizes. Casts see the world as the last physics step left it, so
 * objects are placed and a frame is run before casting.
 */
#include "engine/physics/sphere_cast.h"

#include <gtest/gtest.h>

#include "tests/physics/physics_fixture.h"

namespace curb::testing {
namespace {

// A wall across the street at z 10 (its face at z 9.5), a trigger volume and a
// small box in front of it, and someone walking up from z 0.
class SphereCastTest : public PhysicsTest {
 protected:
  SphereCastTest() {
    box(wall, {10, 4, 1});
    box(zone, {10, 4, 1}, true);
    box(crate, {1, 1, 1});
    body(walker, true);
    box(walker, {0.6f, 1.6f, 0.6f});
    // Without this frame no step has placed the colliders yet, and the casts would have nothing to
    // meet.
    rt.run_frames(1);
  }

  SceneObject& wall = make("wall", {0, 2, 10});
  SceneObject& zone = make("zone", {0, 2, 5});
  SceneObject& crate = make("crate", {3, 0.5f, 7});
  SceneObject& walker = make("walker", {0, 1, 0});
};

TEST_F(SphereCastTest, MeetsTheFirstColliderItsFilterTakesAndStopsShortOfItsFace) {
  struct Case {
    const char* what;
    glm::vec3 from, to;
    float radius;
    CastFilter filter;
    SceneObject* met;  // null: nothing
    float centre_z;    // where the sphere's centre touches
  };
  const CastFilter with_triggers = [](const Collider&) { return true; };
  // The walker has to count as being under itself here: the casts from z 0 start inside its box
  // and still have to reach the wall.
  const CastFilter solids_but_walker = [&](const Collider& c) {
    return !c.is_trigger && !c.object().is_under(walker);
  };
  const Case cases[] = {
      {"a ray up the street passes the trigger and meets the wall",
       {0, 1, 0},
       {0, 1, 20},
       0,
       {},
       &wall,
       9.5f},
      {"a sphere touches the wall half a unit sooner",
       {0, 1, 0},
       {0, 1, 20},
       0.5f,
       {},
       &wall,
       9.0f},
      {"a filter that takes triggers meets the zone first",
       {0, 1, 0},
       {0, 1, 20},
       0,
       with_triggers,
       &zone,
       4.5f},
      {"solids but the wall: nothing, the walker it starts inside neither",
       {0, 1, 0},
       {0, 1, 20},
       0.3f,
       [&](const Collider& c) { return !c.is_trigger && &c.object() != &wall; },
       nullptr,
       0},
      {"the crate stands in the way to its side", {3, 0.5f, 0}, {3, 0.5f, 20}, 0, {}, &crate, 6.5f},
      {"the way back from the wall is clear",
       {0, 1, 9},
       {0, 1, 1},
       0.2f,
       solids_but_walker,
       nullptr,
       0},
      {"solids but the walker: the wall",
       {0, 1, 0},
       {0, 1, 20},
       0.25f,
       solids_but_walker,
       &wall,
       9.25f},
      {"a line that ends short of the wall meets nothing",
       {0, 1, 0},
       {0, 1, 9},
       0.2f,
       {},
       nullptr,
       0},
  };
  for (const Case& c : cases) {
    const auto hit = sphere_cast(rt, c.from, c.to, c.radius, c.filter);
    if (!c.met) {
      EXPECT_FALSE(hit) << c.what;
      continue;
    }
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(&hit->collider->object(), c.met) << c.what;
    // For the 0.25 sphere the wall's face at 9.5 gives a centre of 9.5 - 0.25 = 9.25, and a
    // fraction of 9.25 / 20 = 0.4625.
    EXPECT_NEAR(hit->centre.z, c.centre_z, 0.02f) << c.what;
    EXPECT_NEAR(hit->normal.z, -1, 0.01f) << c.what;
    EXPECT_NEAR(hit->fraction, (c.centre_z - c.from.z) / (c.to.z - c.from.z), 0.002f) << c.what;
  }
}

TEST_F(SphereCastTest, SeesWhereTheLastStepPlacedThingsAndNothingWithoutAWorld) {
  wall.set_position({0, 2, 30});
  EXPECT_TRUE(sphere_cast(rt, {0, 1, 0}, {0, 1, 20}, 0));  // not placed again until a step
  rt.run_frames(1);
  // The wall's face is now at 29.5, beyond the ray's end at 20.
  EXPECT_FALSE(sphere_cast(rt, {0, 1, 0}, {0, 1, 20}, 0));
  wall.set_active(false);
  rt.run_frames(1);
  // This ray runs to 40 and would reach the face at 29.5, so only the wall being inactive explains
  // a miss.
  EXPECT_FALSE(sphere_cast(rt, {0, 1, 0}, {0, 1, 40}, 0));

  Runtime empty;
  EXPECT_FALSE(sphere_cast(empty, {0, 0, 0}, {0, 0, 10}, 0.5f));
}

}  // namespace
}  // namespace curb::testing
