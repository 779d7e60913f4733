/*
 * Writes scenes just within and just past the physics load limits to a temporary folder and checks
 * what validate_scene_file reports. Small makers put the scene text together, the fixture saves it
 * as scenes/yard.json and hands back the issues, and a table gives the path and message expected,
 * or none. A second test builds real meshes, to hold the vertex counts worked out from measures
 * against the vertices the builders make.
 */
#include "engine/physics/physics_load_limits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/core/runtime.h"
#include "engine/physics/mesh.h"
#include "engine/physics/mesh_builders.h"
#include "engine/physics/physics_schemas.h"
#include "engine/scene/scene_validate.h"
#include "engine/scene/schema.h"
#include "tests/support/temp_dir.h"

namespace curb {
namespace {

// One issue a line, and an empty string for no issues, so that comparing with "" prints the
// unexpected issues when a case fails.
std::string texts(const std::vector<SceneIssue>& issues) {
  std::string all;
  for (const auto& i : issues) all += i.text() + "\n";
  return all;
}

using Maker = std::function<std::string(std::size_t)>;

// `count` objects made by `object(i)`, as a JSON list's items.
std::string objects_of(std::size_t count, const Maker& object) {
  std::string objects;
  // The separator goes before each item but the first, since JSON allows no trailing comma; a
  // count of 0 gives an empty list.
  for (std::size_t i = 0; i < count; ++i) objects += (i ? ",\n" : "") + object(i);
  return objects;
}

std::string scene_of(std::size_t count, const Maker& object) {
  return R"({"objects": [)" + objects_of(count, object) + "]}";
}

std::string static_box(std::size_t i) {
  return R"({"name": "Kerb", "position": [)" + std::to_string(2 * i) +
         R"(, 0, 0], "components": [{"type": "BoxCollider"}]})";
}

// A crate of one metre, dynamic, its middle at x.
std::string crate_at(double x) {
  return R"({"name": "Crate", "position": [)" + std::to_string(x) +
         R"(, 1, 0], "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}]})";
}

class LoadLimitsTest : public ::testing::Test {
 protected:
  // The folders must exist first, as an ofstream creates none. The crate template is what the
  // stamped pile refers to by the name "crate".
  LoadLimitsTest() {
    register_physics_schemas(registry);
    std::filesystem::create_directories(dir.path() / "scenes");
    std::filesystem::create_directories(dir.path() / "templates");
    std::ofstream(dir.path() / "templates/crate.json") << crate_at(0);
  }

  std::vector<SceneIssue> validate(const std::string& text) const {
    // Each call overwrites the same file. The unnamed stream is closed at the end of the
    // statement, so the whole text is written out before the validator reads it.
    std::ofstream(dir.path() / "scenes/yard.json", std::ios::binary) << text;
    return validate_scene_file(registry, dir.path() / "scenes/yard.json", "scenes/yard.json",
                               dir.path());
  }

  SchemaRegistry registry;
  testing::TempDir dir;
};

// What one scene asks of the physics and the meshes: up to each limit it loads; one past it is
// one problem, at the place in the scene file that asks too much.
TEST_F(LoadLimitsTest, AScenePastALimitIsRefusedAtThePlaceThatAsksTooMuch) {
  // 16 + 1 = 17 crates: each has 16 others around it, which is allowed. crowd + 1 makes 18, so
  // each has 17 and the limit is passed.
  const std::size_t crowd = kMaxBodiesInsideABody + 1;  // each inside all the others
  struct Case {
    const char* what;
    std::function<std::string()> scene;
    const char* path;  // empty: the scene is sound
    const char* message;
  };
  // Paths count objects from 0, so /objects/5000 is the 5001st box, the first one over. In a pile
  // each crate is as deep in as the next, and the single issue names the first.
  const Case cases[] = {
      {"colliders at the limit", [] { return scene_of(kMaxSceneColliders, static_box); }, "", ""},
      {"one collider past it", [] { return scene_of(kMaxSceneColliders + 1, static_box); },
       "/objects/5000", "more than 5000 colliders in one scene"},
      {"a pile of crates each inside as many others as may be",
       [&] { return scene_of(crowd, [](std::size_t) { return crate_at(0); }); }, "", ""},
      {"one crate more on the pile",
       [&] { return scene_of(crowd + 1, [](std::size_t) { return crate_at(0); }); }, "/objects/0",
       "a dynamic body that starts inside more than 16 other dynamic bodies"},
      {"the pile stamped from a template: the scene's stamp is named",
       [&] {
         return scene_of(crowd + 1, [](std::size_t i) {
           return R"({"template": "crate", "name": "Crate)" + std::to_string(i) + R"("})";
         });
       },
       "/objects/0", "starts inside more than 16 other dynamic bodies"},
      {"crates side by side, touching",
       [] { return scene_of(200, [](std::size_t i) { return crate_at(static_cast<double>(i)); }); },
       "", ""},
      {"kinematic bodies piled up move nothing apart",
       [] {
         return scene_of(100, [](std::size_t) {
           return R"({"name": "Door", "components": [{"type": "RigidBody", "is_kinematic": true},
                      {"type": "BoxCollider"}]})";
         });
       },
       "", ""},
      {"a pile hidden at load",
       [&] {
         return scene_of(1, [&](std::size_t) {
           return R"({"name": "Later", "active": false, "children": [)" +
                  objects_of(crowd + 1, [](std::size_t) { return crate_at(0); }) + "]}";
         });
       },
       "", ""},
      // 2 × (999 + 1)² vertices: the limit exactly.
      {"mesh vertices at the limit",
       [] {
         return scene_of(2, [](std::size_t) {
           return R"({"name": "Lot", "components": [{"type": "Mesh", "shape": "plane",
                      "subdivisions": 999}]})";
         });
       },
       "", ""},
      {"one mesh more",
       [] {
         // The two planes use up the 2,000,000; a cylinder of 3 segments adds 2 × 3 + 2 × 4 = 14,
         // so the third object is the one named.
         return scene_of(3, [](std::size_t i) {
           return i < 2 ? R"({"name": "Lot", "components": [{"type": "Mesh", "shape": "plane",
                             "subdivisions": 999}]})"
                        : R"({"name": "Post", "components": [{"type": "Mesh", "shape": "cylinder",
                             "segments": 3}]})";
         });
       },
       "/objects/2", "more than 2000000 mesh vertices in one scene"},
      {"a mesh whose measures ask for more vertices than any number",
       [] {
         // The subdivisions are the largest 32-bit int. A box has 6 × (n + 1)² vertices, here 6 ×
         // 2^62 or about 2.8e19, which is past even an unsigned 64-bit integer; a count that
         // wrapped round could look small enough to pass.
         return scene_of(1, [](std::size_t) {
           return R"({"name": "Sky", "components": [{"type": "Mesh", "shape": "box",
                      "subdivisions": 2147483647}]})";
         });
       },
       "/objects/0", "more than 2000000 mesh vertices"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto issues = validate(c.scene());
    if (*c.path == '\0') {
      EXPECT_EQ(texts(issues), "");
      continue;
    }
    // This has to stop the test rather than carry on, because the lines below read issues[0].
    ASSERT_EQ(issues.size(), 1u) << texts(issues);
    EXPECT_EQ(issues[0].file, "scenes/yard.json");
    EXPECT_EQ(issues[0].path, c.path);
    EXPECT_NE(issues[0].message.find(c.message), std::string::npos) << issues[0].message;
  }
}

// The count the limit reads from a mesh's measures is the count its builder makes.
TEST(LoadLimits, AMeshsCountedVerticesAreTheOnesItsBuilderMakes) {
  Runtime rt;
  struct Case {
    MeshShape shape;
    glm::vec3 size;
    int subdivisions, segments, rings;
  };
  // The chequer of 7 columns has rows of 4 and 3 squares in turn, so counting 4 for each row comes
  // out over; with 8 columns each row has 4 and the count is exact.
  const Case cases[] = {
      {MeshShape::None, glm::vec3(1), 1, 16, 8},
      {MeshShape::Box, {1, 2, 3}, 3, 16, 8},
      {MeshShape::Plane, {4, 1, 2}, 5, 16, 8},
      {MeshShape::Cylinder, glm::vec3(1), 1, 7, 8},
      {MeshShape::Sphere, glm::vec3(1), 1, 9, 5},
      {MeshShape::CarBody, {1.8f, 1.3f, 4.2f}, 8, 16, 8},
      {MeshShape::Marker, glm::vec3(1), 1, 24, 8},
      {MeshShape::Chequer, {6, 1, 2.5f}, 7, 16, 8},
      {MeshShape::Chequer, {6, 1, 2.5f}, 8, 16, 8},
  };
  for (const Case& c : cases) {
    Mesh& m = rt.create_object("Shape").add<Mesh>();
    m.shape = c.shape;
    m.size = c.size;
    m.subdivisions = c.subdivisions;
    m.segments = c.segments;
    m.rings = c.rings;
    const double counted = built_vertex_count(m);
    // A count below the built number would let a scene past the limit, so it may only err upwards,
    // by at most one square of 4 vertices for each subdivision.
    EXPECT_GE(counted, static_cast<double>(m.vertices().size())) << static_cast<int>(c.shape);
    // The chequer's count takes every row as long as the longest.
    EXPECT_LE(counted, static_cast<double>(m.vertices().size() + 4 * c.subdivisions))
        << static_cast<int>(c.shape);
  }
  // Windows and doors are separate meshes but are counted together, and here the count must match
  // exactly.
  for (const glm::vec3 size : {glm::vec3(10, 9, 12), glm::vec3(10, 18, 10), glm::vec3(1)}) {
    EXPECT_EQ(facade_vertex_count(size),
              static_cast<double>(facade_windows_mesh(size).vertices.size() +
                                  facade_doors_mesh(size).vertices.size()));
  }
}

}  // namespace
}  // namespace curb
