/*
 * Checks point conversion between an object's own space and the world on a chain of three nested
 * objects. For each object and sample point the world point is worked out once, compared with what
 * the object's full matrix gives, and then fed to the inverse, which must return the starting
 * point.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/runtime.h"

namespace curb {
namespace {

void expect_near(glm::vec3 got, glm::vec3 want, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << what << " axis " << i;
}

// Points go through a chain of turned, unevenly scaled and offset parents as
// the chain's matrix takes them, and come back the same way.
TEST(TransformPoint, AgreesWithTheMatrixAndComesBackThroughTheInverse) {
  Runtime rt;
  SceneObject& top = rt.create_object("top");
  top.set_local_position({3, -1, 2});
  top.set_local_rotation(glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 0))));
  top.set_local_scale({2, 0.5f, 1});
  SceneObject& middle = rt.create_object("middle", &top);
  middle.set_local_position({0, 4, -1});
  middle.set_local_rotation(glm::angleAxis(-1.2f, glm::vec3(0, 0, 1)));
  middle.set_local_scale({1, 3, 0.25f});
  SceneObject& leaf = rt.create_object("leaf", &middle);
  leaf.set_local_position({-2, 0.5f, 0});
  leaf.set_local_rotation(glm::angleAxis(2.0f, glm::vec3(0, 1, 0)));

  for (const SceneObject* o : {&top, &middle, &leaf}) {
    for (const glm::vec3 p : {glm::vec3(0), glm::vec3(1, 2, 3), glm::vec3(-5, 0.25f, 7)}) {
      const glm::vec3 world = o->transform_point(p);
      // The fourth component is 1 so that the matrix's offset counts; with 0 the point would be
      // taken as a direction and the parents' positions would drop out.
      expect_near(world, glm::vec3(o->local_to_world() * glm::vec4(p, 1)), o->name().c_str());
      expect_near(o->inverse_transform_point(world), p, o->name().c_str());
    }
  }
  // Column 3 of the matrix is where the object's own origin lands.
  expect_near(leaf.position(), glm::vec3(leaf.local_to_world()[3]), "position");
}

}  // namespace
}  // namespace curb
