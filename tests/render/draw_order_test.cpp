/*
 * Checks what a mesh's triangles say about its shape, and what is then drawn, in what order and
 * with which faces. Meshes from the builders are flattened to triangle lists and measured by
 * extent_of; a Placement pairs that extent with a model matrix, and opaque_draws and ground_hidden
 * decide from placements, the eye and the view. A placement points at its extent, so the extent
 * has to outlive the call that reads it. Most tests are tables whose `what` text names the failing
 * row.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/math.h"
#include "engine/physics/mesh_builders.h"
#include "engine/render/draw_order.h"
#include "engine/ui/camera.h"

namespace curb {
namespace {

// A mesh's triangles as the card holds them.
std::vector<SceneVertex> triangles_of(const MeshData& mesh) {
  std::vector<SceneVertex> out;
  const DrawShape shape{mesh.vertices, mesh.indices, mesh.normals};
  // The identity matrix leaves the positions in the mesh's own space, so extents measured from
  // them are local and a Placement's model can move them later.
  append_triangles(DrawItem{glm::mat4(1), shape, glm::vec4(1), nullptr}, out);
  return out;
}

TEST(MeshExtent, TheBuiltSolidsAreClosedAndWhatHasAnOpenSideIsNot) {
  struct Row {
    const char* what;
    std::function<std::vector<SceneVertex>()> triangles;
    bool closed;
  };
  // Swapping the second and third corner of a triangle reverses its winding without moving it.
  // `first` and `count` have to be multiples of three, or the swaps would mix corners of
  // neighbouring triangles. The list is taken by value, so the caller's own stays as it was.
  const auto turned = [](std::vector<SceneVertex> t, std::size_t first, std::size_t count) {
    for (std::size_t i = first; i < first + count; i += 3) std::swap(t[i + 1], t[i + 2]);
    return t;
  };
  const Row rows[] = {
      {"a box",
       [] {
         return triangles_of(box_mesh({2, 1, 3}));
       },
       true},
      {"a box of many cells a face",
       [] {
         return triangles_of(box_mesh({2, 1, 3}, 4));
       },
       true},
      {"a cylinder", [] { return triangles_of(cylinder_mesh(0.5f, 2)); }, true},
      {"a sphere", [] { return triangles_of(sphere_mesh(1)); }, true},
      {"a car's body",
       [] {
         return triangles_of(car_body_mesh({1.8f, 1.2f, 4}, 8));
       },
       true},
      {"the stand-in box",
       [] {
         std::vector<SceneVertex> t;
         // unit_box() is already a shape that a DrawItem takes, so this row does not go through
         // triangles_of.
         append_triangles(DrawItem{glm::mat4(1), unit_box(), glm::vec4(1), nullptr}, t);
         return t;
       },
       true},
      {"nothing", [] { return std::vector<SceneVertex>{}; }, false},
      {"a plane",
       [] {
         return triangles_of(plane_mesh({4, 4}, 2));
       },
       false},
      {"a building's windows",
       [] {
         return triangles_of(facade_windows_mesh({9, 9, 9}));
       },
       false},
      {"a box without its top",
       [] {
         std::vector<SceneVertex> t = triangles_of(box_mesh({1, 1, 1}));
         // With one cell a face, each face is two triangles, or six vertices, so the third face is
         // vertices 12 to 17 and 30 of the 36 are left.
         t.erase(t.begin() + 12, t.begin() + 18);  // the third face, +y
         return t;
       },
       false},
      {"a box with one face turned inside out",
       [&] {
         // Vertices 0 to 5 are the first face. No hole appears, but that face now winds against
         // its neighbours, which is enough to make the box not closed.
         return turned(triangles_of(box_mesh({1, 1, 1})), 0, 6);
       },
       false},
      {"a box turned wholly inside out",
       [&] {
         std::vector<SceneVertex> t = triangles_of(box_mesh({1, 1, 1}));
         // Here all the faces agree with one another and only point inwards, so closed also
         // demands that the outside faces out.
         return turned(t, 0, t.size());
       },
       false},
  };
  for (const Row& row : rows) EXPECT_EQ(extent_of(row.triangles()).closed, row.closed) << row.what;
}

TEST(MeshExtent, ABoxAndAPlaneHaveALevelTopOverTheirWholeBox) {
  struct Row {
    const char* what;
    MeshData mesh;
    bool level_top;
  };
  // A cylinder's cap is flat as well, but being round it leaves the corners of its bounding box
  // bare; a level top has to fill the box's whole rectangle.
  const Row rows[] = {
      {"a box", box_mesh({300, 0.02f, 300}), true},
      {"a box of many cells a face", box_mesh({4, 1, 2}, 3), true},
      {"a plane", plane_mesh({4, 4}, 2), true},
      {"a cylinder", cylinder_mesh(2, 0.1f), false},
      {"a sphere", sphere_mesh(1), false},
      {"a car's body", car_body_mesh({1.8f, 1.2f, 4}, 8), false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(extent_of(triangles_of(row.mesh)).level_top, row.level_top) << row.what;
  }
}

TEST(MeshExtent, ABoxAndASphereAroundTheTriangles) {
  std::vector<SceneVertex> t = triangles_of(box_mesh({2, 4, 6}));
  // Moving the box off the origin shows that the sphere is centred on the box and not on the
  // origin. The half sizes 1, 2 and 3 give x from 0 to 2, and a radius reaching the corners of
  // √14, about 3.74.
  for (SceneVertex& v : t) v.position += glm::vec3(1, 0, 0);
  const MeshExtent e = extent_of(t);
  EXPECT_EQ(e.low, glm::vec3(0, -2, -3));
  EXPECT_EQ(e.high, glm::vec3(2, 2, 3));
  EXPECT_EQ(e.sphere.centre, glm::vec3(1, 0, 0));
  EXPECT_FLOAT_EQ(e.sphere.radius, std::sqrt(1.0f + 4 + 9));
}

// The eye 1.6 m up at the origin looking along +z, level: 60 degrees up and
// down, 16:9, 0.3 to 1000 metres, the haze whole at 78.
struct View {
  glm::vec3 eye{0, 1.6f, 0};
  // Uses `eye`, so it has to stay declared after it: members are initialised in the order of
  // declaration.
  glm::mat4 view_projection =
      eye_perspective(60, 0.3f, 1000, 16.0f / 9.0f) * eye_view(eye, look_rotation({0, 0, 1}));
};
constexpr float kHaze = 78;

// Things by name: a box of `size` at `at`, closed or open.
struct Thing {
  std::string name;
  glm::vec3 at;
  glm::vec3 size{1};
  // Overrides what extent_of finds, since the helpers build a closed box for every thing; an open
  // mesh is a box marked as open.
  bool closed = true;
  glm::vec3 scale{1};
};

std::vector<std::string> drawn(const std::vector<Thing>& things, const View& v = View()) {
  std::vector<MeshExtent> extents;
  std::vector<Placement> placements;
  // Each placement keeps a pointer into `extents`. Without the reserve, a later push_back could
  // reallocate and leave the earlier pointers dangling.
  extents.reserve(things.size());
  for (const Thing& t : things) {
    MeshExtent e = extent_of(triangles_of(box_mesh(t.size)));
    e.closed = t.closed;
    extents.push_back(e);
    placements.push_back(
        Placement{glm::scale(glm::translate(glm::mat4(1), t.at), t.scale), &extents.back()});
  }
  std::vector<std::string> names;
  for (const OpaqueDraw& d : opaque_draws(placements, v.view_projection, v.eye, kHaze)) {
    // `d.placement` is an index into the placements, which were pushed in step with `things`, so
    // it finds the name too.
    names.push_back(things[d.placement].name);
  }
  return names;
}

TEST(OpaqueDraws, OnlyWhatTheCameraCanSeeIsDrawn) {
  struct Row {
    const char* what;
    Thing thing;
    bool drawn;
  };
  // Ten metres ahead the view reaches 10 · tan 30° · 16/9, about 10.26 m, to each side. The crate
  // at 10.3 spans 9.8 to 10.8 and straddles that edge; the one at 12.5 starts at 12, outside even
  // at its far face. In the haze it is the nearest part that counts: the crate starts at 89.5 m,
  // past 78, while the 30 m deep wall starts at 75.
  const Row rows[] = {
      {"ahead", {"crate", {0, 1, 10}}, true},
      {"behind the eye", {"crate", {0, 1, -10}}, false},
      {"far off to the side", {"crate", {40, 1, 10}}, false},
      {"beside the view with its end reaching into it", {"wall", {20, 1, 10}, {26, 1, 1}}, true},
      {"straddling the screen's edge", {"crate", {10.3f, 1.6f, 10}}, true},
      {"just past the screen's edge", {"crate", {12.5f, 1.6f, 10}}, false},
      {"wholly in the haze", {"crate", {0, 1, 90}}, false},
      {"reaching out of the haze", {"wall", {0, 1, 90}, {1, 1, 30}}, true},
  };
  for (const Row& row : rows) {
    const std::vector<std::string> expected =
        row.drawn ? std::vector<std::string>{row.thing.name} : std::vector<std::string>{};
    EXPECT_EQ(drawn({row.thing}), expected) << row.what;
  }
}

TEST(OpaqueDraws, UprightThingsNearestFirstThenWhatLiesFlatHighestFirst) {
  // Given far to near and low to high, as a scene file might list them.
  const std::vector<Thing> things = {
      {"ground", {0, -0.01f, 40}, {300, 0.02f, 300}},
      {"road", {0, 0.01f, 40}, {14, 0.02f, 290}},
      {"far building", {10, 5, 40}, {10, 10, 10}},
      {"kerb", {9, 0.06f, 40}, {4, 0.12f, 80}},
      {"lane mark", {0, 0.025f, 6}, {0.25f, 0.01f, 3}},
      {"car", {-2, 0.7f, 12}, {1.8f, 1.4f, 4}},
      {"near building", {-10, 5, 20}, {10, 10, 10}},
      {"walker", {0.5f, 0.9f, 4}, {0.6f, 1.8f, 0.4f}},
  };
  // The flat things go by the height of their tops: kerb 0.12, lane mark 0.03, road 0.02, ground
  // 0. The lane mark is nearer than the car and still comes after both buildings, because flat
  // things wait for all the upright ones.
  EXPECT_EQ(drawn(things),
            (std::vector<std::string>{"walker", "car", "near building", "far building", "kerb",
                                      "lane mark", "road", "ground"}));
}

TEST(OpaqueDraws, AFlatThingAboveTheEyeIsDrawnAsAnUprightOne) {
  // A low canopy over the eye hides what is above it, nearest first.
  const std::vector<Thing> things = {
      {"canopy", {0, 2, 6}, {4, 0.1f, 4}},
      {"tower", {0, 5, 30}, {4, 10, 4}},
      {"ground", {0, -0.01f, 40}, {300, 0.02f, 300}},
  };
  // Ordered as a flat thing, the canopy would come after the tower. Its underside at 1.95 m is
  // above the eye's 1.6 m, so it goes by distance instead.
  EXPECT_EQ(drawn(things), (std::vector<std::string>{"canopy", "tower", "ground"}));
}

TEST(OpaqueDraws, TheInsideOfAClosedMeshIsSkippedOnlyWhereTheEyeCannotReachIt) {
  struct Row {
    const char* what;
    Thing thing;
    bool skip_inside;
  };
  // The wall at 0.45 has its face 0.4 m ahead, beyond the near plane at 0.3 m. The corners of the
  // near plane's rectangle are about 0.46 m from the eye, though, so the wall still counts as
  // within reach and keeps its inside faces.
  const Row rows[] = {
      {"a closed box ahead", {"box", {0, 1, 10}}, true},
      {"an open mesh ahead", {"plane", {0, 1, 10}, {1, 1, 1}, false}, false},
      {"a room around the eye", {"room", {0, 1.5f, 0}, {6, 3, 6}}, false},
      {"a wall the near plane could cut", {"wall", {0, 1.6f, 0.45f}, {4, 4, 0.1f}}, false},
      {"the same wall a step away", {"wall", {0, 1.6f, 1.5f}, {4, 4, 0.1f}}, true},
  };
  const View v;
  for (const Row& row : rows) {
    MeshExtent e = extent_of(triangles_of(box_mesh(row.thing.size)));
    e.closed = row.thing.closed;
    const Placement p{glm::translate(glm::mat4(1), row.thing.at), &e};
    const std::vector<OpaqueDraw> draws = opaque_draws({&p, 1}, v.view_projection, v.eye, kHaze);
    // An assertion, not an expectation, because draws[0] is read next and an empty list would be
    // indexed out of bounds.
    ASSERT_EQ(draws.size(), 1u) << row.what;
    EXPECT_EQ(draws[0].skip_inside, row.skip_inside) << row.what;
  }
}

// The game's camera looks down +z with x to the right: its outside faces turn
// clockwise on the screen, and a mirrored thing's the other way round.
TEST(OpaqueDraws, WhichWayTheOutsideTurnsFollowsTheViewAndAMirror) {
  MeshExtent e = extent_of(triangles_of(box_mesh({1, 1, 1})));
  const View v;
  const glm::mat4 at = glm::translate(glm::mat4(1), glm::vec3(0, 1, 10));
  // Scaling x by -1 gives the matrix a negative determinant, which reverses the winding on screen.
  // Both boxes fill the same space, so the checks below rely on equally distant things keeping the
  // order they were given in.
  const Placement placed[] = {{at, &e}, {glm::scale(at, glm::vec3(-1, 1, 1)), &e}};
  const std::vector<OpaqueDraw> draws = opaque_draws(placed, v.view_projection, v.eye, kHaze);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_TRUE(draws[0].outside_clockwise);
  EXPECT_FALSE(draws[1].outside_clockwise);
}

// The eye 2 m over the ground's middle; the ground 80 m each way.
TEST(GroundHidden, OnlyALevelTopOverTheWholeGroundBelowTheEyeHidesIt) {
  const glm::vec3 eye{3.5f, 2, 4.5f};
  const glm::vec2 centre{3, 4};
  const MeshExtent slab = extent_of(triangles_of(box_mesh({300, 0.02f, 300})));
  const MeshExtent disc = extent_of(triangles_of(cylinder_mesh(200, 0.02f)));
  const glm::mat4 city = glm::translate(glm::mat4(1), glm::vec3(0, 0, 45));
  struct Row {
    const char* what;
    const MeshExtent* mesh;
    glm::mat4 model;
    bool hidden;
  };
  // The ground spans x -77 to 83 and z -76 to 84; the city slab spans -150 to 150 and -105 to 195.
  // Turned by 30° the slab would in fact still cover it, but only right-angle turns are accepted:
  // a wrong true would leave a hole, a needless false only draws hidden ground. Moved to x 80, the
  // slab starts at -70, seven metres short.
  const Row rows[] = {
      {"a city's ground slab", &slab, city, true},
      {"the slab turned a right angle", &slab, glm::rotate(city, glm::radians(90.0f), {0, 1, 0}),
       true},
      {"the slab turned by less", &slab, glm::rotate(city, glm::radians(30.0f), {0, 1, 0}), false},
      {"the slab tilted", &slab, glm::rotate(city, glm::radians(2.0f), {1, 0, 0}), false},
      {"the slab ending short of the ground's edge", &slab,
       glm::translate(glm::mat4(1), glm::vec3(80, 0, 45)), false},
      {"the slab under the ground", &slab, glm::translate(glm::mat4(1), glm::vec3(0, -0.5f, 45)),
       false},
      {"the slab above the eye", &slab, glm::translate(glm::mat4(1), glm::vec3(0, 3, 45)), false},
      {"a disc whose top is no box", &disc, city, false},
  };
  for (const Row& row : rows) {
    const Placement p{row.model, row.mesh};
    EXPECT_EQ(ground_hidden({&p, 1}, eye, centre, 80), row.hidden) << row.what;
  }
}

}  // namespace
}  // namespace curb
