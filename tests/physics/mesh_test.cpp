/*
 * Checks how a Mesh comes by its vertices and who shares them. Scene fields are read through the
 * schema and the shape is built when the vertices are first read; set_data takes a ready mesh
 * instead. Built meshes of equal measures share one block of data, which set_vertices leaves as it
 * was for the others by giving the changed mesh its own. Bounds stay until recalculated, and
 * refused data leaves the mesh with what it had.
 */
#include "engine/physics/mesh.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/physics/mesh_builders.h"
#include "engine/physics/physics_schemas.h"
#include "engine/scene/schema.h"
#include "tests/support/no_refs.h"

namespace curb {
namespace {

using testing::NoRefs;

class Meshes : public ::testing::Test {
 protected:
  // The schemas must be registered before from_scene looks one up for its Mesh.
  Meshes() { register_physics_schemas(schemas(rt)); }

  // A Mesh filled from scene fields, as a scene file would.
  Mesh& from_scene(const std::string& name, const nlohmann::json& fields) {
    Mesh& m = rt.create_object(name).add<Mesh>();
    const Schema& schema = schemas(rt).of(m);
    // The json object hands out its keys in alphabetical order, so the result must not depend on
    // the order the fields are written in. Nothing is built here, so a measure out of range
    // passes.
    for (const auto& [field, value] : fields.items()) schema.field(field)->read(m, value, none);
    return m;
  }

  Runtime rt;
  NoRefs none;
};

TEST_F(Meshes, SceneFieldsAskForABuiltMesh) {
  Mesh& m = from_scene("car", {{"shape", "box"}, {"size", {2, 1, 4}}, {"subdivisions", 4}});
  // 6 faces of (4 + 1)² vertices.
  EXPECT_EQ(m.vertices().size(), 150u);
  EXPECT_EQ(m.bounds().size(), glm::vec3(2, 1, 4));
  EXPECT_EQ(schemas(rt).of(m).field("shape")->write(m), "box");
  // A torso built above the hips it hangs from.
  Mesh& torso =
      from_scene("torso", {{"shape", "box"}, {"size", {0.5, 0.6, 0.3}}, {"center", {0, 0.3, 0}}});
  EXPECT_NEAR(torso.bounds().min.y, 0, 1e-6f);
  EXPECT_NEAR(torso.bounds().max.y, 0.6f, 1e-6f);

  try {
    from_scene("cone", {{"shape", "cone"}});
    ADD_FAILURE() << "a cone was taken";
  } catch (const SchemaError& e) {
    EXPECT_EQ(e.expected(),
              "expected \"box\", \"cylinder\", \"sphere\", \"plane\", \"car_body\", \"marker\", "
              "\"chequer\" or \"none\"");
  }
  // Bad measures fail when the mesh is first read, naming what is wrong.
  Mesh& bad = from_scene("bad", {{"shape", "box"}, {"subdivisions", 0}});
  EXPECT_THROW(bad.vertices(), Fault);
}

TEST_F(Meshes, TwoMeshesFromOneBuilderDentIndependently) {
  const MeshData built = box_mesh(glm::vec3(1), 2);
  Mesh& a = rt.create_object("a").add<Mesh>();
  Mesh& b = rt.create_object("b").add<Mesh>();
  a.set_data(built);
  b.set_data(built);
  Mesh& c = from_scene("c", {{"shape", "box"}, {"subdivisions", 2}});
  Mesh& d = from_scene("d", {{"shape", "box"}, {"subdivisions", 2}});

  // One mesh of the pair given its data and one of the pair built from measures; their untouched
  // partners show whether a dent leaked.
  for (Mesh* dented : {&a, &c}) {
    std::vector<glm::vec3> v = dented->vertices();
    v[0] += glm::vec3(0, -0.3f, 0);
    dented->set_vertices(std::move(v));
  }

  EXPECT_EQ(a.vertices()[0], built.vertices[0] + glm::vec3(0, -0.3f, 0));
  EXPECT_EQ(c.vertices()[0], built.vertices[0] + glm::vec3(0, -0.3f, 0));
  EXPECT_EQ(b.vertices(), built.vertices);
  EXPECT_EQ(d.vertices(), built.vertices);
}

// A level's hundred kerbs hold one built mesh, built once for the process:
// any measure that differs, down to its bits, is another mesh.
TEST_F(Meshes, MeshesOfTheSameMeasuresShareOneBuiltMeshForTheProcess) {
  const nlohmann::json kerb = {{"shape", "box"}, {"size", {0.3, 0.15, 6}}, {"subdivisions", 2}};
  Mesh& a = from_scene("a", kerb);
  Mesh& b = from_scene("b", kerb);
  EXPECT_EQ(a.shared_data(), b.shared_data());
  {
    // The second Runtime has no schemas registered, so the fields are read through the first
    // one's.
    Runtime next_level;
    Mesh& c = next_level.create_object("c").add<Mesh>();
    for (const auto& [field, value] : kerb.items()) {
      schemas(rt).of(c).field(field)->read(c, value, none);
    }
    EXPECT_EQ(c.shared_data(), a.shared_data()) << "another scene's kerb is the same mesh";
  }

  struct Row {
    const char* what;
    nlohmann::json change;
  };
  // Each row changes one field of the kerb. box_mesh takes only a size and subdivisions, yet a
  // different radius or ring count still makes another mesh; minus nought equals nought as a
  // number but differs in its sign bit.
  const Row rows[] = {
      {"another shape", {{"shape", "cylinder"}}},
      {"another size", {{"size", {0.3, 0.15, 7}}}},
      {"more subdivisions", {{"subdivisions", 3}}},
      {"another radius", {{"radius", 0.6}}},
      {"another height", {{"height", 2}}},
      {"more segments", {{"segments", 8}}},
      {"more rings", {{"rings", 4}}},
      {"another centre", {{"center", {0, 0.1, 0}}}},
      {"a centre of minus nought", {{"center", {-0.0, 0, 0}}}},
  };
  for (const Row& row : rows) {
    nlohmann::json fields = kerb;
    fields.update(row.change);
    Mesh& m = from_scene(row.what, fields);
    EXPECT_NE(m.shared_data(), a.shared_data()) << row.what;
    EXPECT_EQ(from_scene(row.what, fields).shared_data(), m.shared_data())
        << row.what << ": built once too";
  }

  // A dent copies the mesh first: the others and the next kerb keep the built one.
  const std::vector<glm::vec3> built = b.vertices();
  std::vector<glm::vec3> dented = built;
  dented[0].y -= 0.1f;
  a.set_vertices(dented);
  EXPECT_EQ(a.vertices(), dented);
  EXPECT_EQ(b.vertices(), built);
  EXPECT_EQ(from_scene("d", kerb).vertices(), built);

  // A build that fails keeps nothing: it fails again for the next mesh.
  const nlohmann::json bad = {{"shape", "box"}, {"subdivisions", 0}};
  EXPECT_THROW(from_scene("bad", bad).vertices(), Fault);
  EXPECT_THROW(from_scene("bad again", bad).vertices(), Fault);
}

TEST_F(Meshes, BoundsKeepTheirValueUntilRecalculated) {
  Mesh& m = rt.create_object("m").add<Mesh>();
  m.set_data(box_mesh(glm::vec3(2)));
  EXPECT_EQ(m.bounds(), (Bounds{glm::vec3(-1), glm::vec3(1)}));

  std::vector<glm::vec3> v = m.vertices();
  // One vertex goes to y 5 and z -3. Three of the box's 24 vertices meet at each corner, so the
  // other two keep this corner and the remaining limits stay at ±1.
  v[3] = {0.5f, 5, -3};
  m.set_vertices(v);
  EXPECT_EQ(m.bounds(), (Bounds{glm::vec3(-1), glm::vec3(1)}));
  m.recalculate_bounds();
  EXPECT_EQ(m.bounds(), (Bounds{{-1, -1, -3}, {1, 5, 1}}));

  // The triangles stay, so the vertex count must too.
  v.pop_back();
  // 23 vertices for triangles that index 24 are refused, and the vertices set before are still
  // there.
  EXPECT_THROW(m.set_vertices(v), Fault);
  EXPECT_EQ(m.vertices()[3], glm::vec3(0.5f, 5, -3));
  MeshData broken = box_mesh(glm::vec3(1));
  // Index 999 lies past the 24 vertices.
  broken.indices[0] = 999;
  EXPECT_THROW(m.set_data(broken), Fault);
  EXPECT_EQ(m.vertices().size(), 24u);
}

}  // namespace
}  // namespace curb
