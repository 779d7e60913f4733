/*
 * Checks which camera a scene is viewed through, how a camera turns world points into eye space
 * and eye space into screen space, and how its fields load by name. Each test, and each row of a
 * table, builds its own Runtime, so no camera carries over to the next. World points pass through
 * view() in eye_point, eye points through projection() and the divide by w in ndc, and those
 * results are compared within a small tolerance because they come from float matrix work.
 */
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/scene/schema.h"
#include "engine/ui/camera.h"
#include "engine/ui/ui_schemas.h"
#include "tests/support/no_refs.h"

namespace curb {
namespace {

using testing::NoRefs;

// Roots "First" then "Second", each with a camera; "Second" holds a child
// camera "Inner", which comes before the later root "Third" in scene order.
struct Cameras {
  explicit Cameras(Runtime& rt) {
    first = &rt.create_object("First").add<Camera>();
    SceneObject& second_object = rt.create_object("Second");
    second = &second_object.add<Camera>();
    inner = &rt.create_object("Inner", &second_object).add<Camera>();
    third = &rt.create_object("Third").add<Camera>();
  }
  Camera* first;
  Camera* second;
  Camera* inner;
  Camera* third;
};

TEST(ViewCamera, TheFirstShownEnabledCameraInSceneOrder) {
  // The rows are written before any camera exists, so the change and the expected camera are both
  // functions, run on the Cameras of that row's own Runtime.
  struct Row {
    const char* what;
    std::function<void(Cameras&)> change;
    std::function<Camera*(Cameras&)> expected;
  };
  const Row rows[] = {
      {"the first of several", [](Cameras&) {}, [](Cameras& c) { return c.first; }},
      {"a hidden camera object is skipped", [](Cameras& c) { c.first->object().set_active(false); },
       [](Cameras& c) { return c.second; }},
      {"a disabled camera is skipped", [](Cameras& c) { c.first->set_enabled(false); },
       [](Cameras& c) { return c.second; }},
      {"a child comes before a later root",
       [](Cameras& c) {
         c.first->set_enabled(false);
         c.second->set_enabled(false);
       },
       [](Cameras& c) { return c.inner; }},
      {"a hidden parent hides its child's camera",
       [](Cameras& c) {
         c.first->set_enabled(false);
         c.second->object().set_active(false);
       },
       [](Cameras& c) { return c.third; }},
      {"none shown",
       [](Cameras& c) {
         // Inner is not in the list: hiding its parent Second hides it too, so no camera is left
         // and the answer is null.
         for (Camera* cam : {c.first, c.second, c.third}) cam->object().set_active(false);
       },
       [](Cameras&) { return static_cast<Camera*>(nullptr); }},
  };
  for (const Row& row : rows) {
    Runtime rt;
    Cameras cams(rt);
    row.change(cams);
    EXPECT_EQ(view_camera(rt), row.expected(cams)) << row.what;
  }
}

// The 1 in w makes the view's translation count; with 0 the point would be turned but not moved.
glm::vec3 eye_point(const Camera& cam, glm::vec3 world) {
  return glm::vec3(cam.view() * glm::vec4(world, 1));
}

TEST(Camera, EyeSpaceLooksDownItsForwardAxisWithRightStayingRight) {
  Runtime rt;
  SceneObject& o = rt.create_object("Cam");
  Camera& cam = o.add<Camera>();
  o.set_position({0, 2, -10});
  // The camera stands at z -10 and looks along +z, so a point at z 0 is 10 ahead. Depth ahead of
  // the camera is therefore positive in eye space.
  const glm::vec3 ahead = eye_point(cam, {0, 2, 0});
  EXPECT_NEAR(ahead.x, 0, 1e-4);
  EXPECT_NEAR(ahead.y, 0, 1e-4);
  EXPECT_NEAR(ahead.z, 10, 1e-4);
  EXPECT_NEAR(eye_point(cam, {3, 2, -10}).x, 3, 1e-4) << "world right is eye right";

  // Turned to look at a point off to its side, the point lies straight ahead
  // and the camera's own right axis is eye-space x.
  o.look_at({10, 2, -10});
  const glm::vec3 target = eye_point(cam, {10, 2, -10});
  EXPECT_NEAR(target.x, 0, 1e-4);
  EXPECT_NEAR(target.z, 10, 1e-4);
  EXPECT_NEAR(eye_point(cam, o.position() + o.right()).x, 1, 1e-4);
}

// The divide by w is what shrinks far things, so the eye point needs a depth other than 0.
glm::vec3 ndc(const glm::mat4& projection, glm::vec3 eye) {
  const glm::vec4 clip = projection * glm::vec4(eye, 1);
  return glm::vec3(clip) / clip.w;
}

TEST(Camera, ProjectionMapsTheFrustumOntoTheScreen) {
  Runtime rt;
  Camera& cam = rt.create_object("Cam").add<Camera>();
  cam.field_of_view = 90;
  cam.near = 1;
  cam.far = 100;
  const glm::mat4 p = cam.projection(2.0f);
  // With 90 degrees vertically, the top edge at depth d is y = d; the right
  // edge of a screen twice as wide is x = 2d.
  EXPECT_NEAR(ndc(p, {0, 5, 5}).y, 1, 1e-4);
  EXPECT_NEAR(ndc(p, {10, 0, 5}).x, 1, 1e-4);
  // Normalised depth runs from -1 at the near plane to 1 at the far one: depth 1 gives -1 and
  // depth 100 gives 1.
  EXPECT_NEAR(ndc(p, {0, 0, 1}).z, -1, 1e-4) << "the near plane";
  EXPECT_NEAR(ndc(p, {0, 0, 100}).z, 1, 1e-4) << "the far plane";
}

TEST(Camera, NonsenseFromSceneDataStillSeesWhatIsJustPastTheNearPlane) {
  struct Row {
    const char* what;
    float fov, near, far;
  };
  const Row rows[] = {
      {"zero angle", 0, 0.3f, 1000},
      {"a negative angle (upside down)", -60, 0.3f, 1000},
      {"near plane at the eye (no depth left)", 60, 0, 1000},
      {"far before near", 60, 10, 5},
  };
  for (const Row& row : rows) {
    Runtime rt;
    Camera& cam = rt.create_object("Cam").add<Camera>();
    cam.field_of_view = row.fov;
    cam.near = row.near;
    cam.far = row.far;
    const glm::mat4 p = cam.projection(16.0f / 9.0f);
    // A depth just past the near plane: 0.3 gives 0.3003 and 10 gives 10.01, which lies beyond
    // that row's far of 5. A near of 0 is probed at 0.01001, so the projection must bring its near
    // plane no further out than that.
    const float depth = std::max(row.near, 0.01f) * 1.001f;
    const glm::vec3 centre = ndc(p, {0, 0, depth});
    EXPECT_NEAR(centre.x, 0, 1e-4) << row.what;
    // Both bounds are strict, and a NaN from a broken matrix fails them as well.
    EXPECT_GT(centre.z, -1) << row.what;
    EXPECT_LT(centre.z, 1) << row.what;
    // A point slightly above the axis must land in the upper half; a negative angle used as it
    // stands would flip the sign.
    EXPECT_GT(ndc(p, {0, depth / 1000, depth}).y, 0) << row.what << ": up is up";
  }
}

TEST(Camera, SceneFilesSetItsFieldsByName) {
  Runtime rt;
  register_ui_schemas(schemas(rt));
  Camera& cam = rt.create_object("Cam").add<Camera>();
  EXPECT_EQ(cam.field_of_view, 60);
  const Schema& s = schemas(rt).of(cam);
  NoRefs none;
  s.field("field_of_view")->read(cam, 45, none);
  s.field("near")->read(cam, 0.5, none);
  s.field("far")->read(cam, 250, none);
  // Exact comparison works here because 45, 0.5 and 250 have exact float values.
  EXPECT_EQ(cam.field_of_view, 45);
  EXPECT_EQ(cam.near, 0.5f);
  EXPECT_EQ(cam.far, 250);
}

}  // namespace
}  // namespace curb
