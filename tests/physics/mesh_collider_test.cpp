#include "engine/physics/mesh_collider.h"

#include "engine/physics/mesh.h"
#include "engine/physics/mesh_builders.h"
#include "tests/physics/physics_fixture.h"

namespace curb::testing {
namespace {

class MeshColliders : public PhysicsTest {
 protected:
  SceneObject& ball(const std::string& name, glm::vec3 at) {
    SceneObject& o = make(name, at);
    body(o);
    o.add<SphereCollider>();
    return o;
  }
  // A 10 × 10 floor whose mesh collider took the flat mesh, then raised by one.
  SceneObject& raised_floor() {
    // The order matters: the collider is added between set_data and set_vertices, otherwise it
    // would hold no outdated shape for the tests to find.
    SceneObject& floor = make("floor", {0, 0, 0});
    floor.add<Mesh>().set_data(plane_mesh({10, 10}, 4));
    floor.add<MeshCollider>();
    Mesh& mesh = *floor.get<Mesh>();
    std::vector<glm::vec3> v = mesh.vertices();
    for (glm::vec3& p : v) p.y += 1;
    mesh.set_vertices(std::move(v));
    return floor;
  }
};

TEST_F(MeshColliders, KeepTheMeshTheyTookUntilRebuilt) {
  SceneObject& floor = raised_floor();
  SceneObject& early = ball("early", {-3, 3, 0});
  // 100 frames are two seconds; the fall of 2.5 units takes about 0.7, the rest is for settling.
  rt.run_frames(100);
  EXPECT_NEAR(early.position().y, 0.5f, 0.05f);

  rt.destroy(early);
  floor.get<MeshCollider>()->rebuild();
  SceneObject& late = ball("late", {3, 3, 0});
  rt.run_frames(100);
  EXPECT_NEAR(late.position().y, 1.5f, 0.05f);
}

TEST_F(MeshColliders, ANewOneTakesTheMeshAsItIsNow) {
  SceneObject& floor = raised_floor();
  // As a dent does it: the old collider goes at the end of the frame, the
  // new one comes at once.
  rt.destroy(*floor.get<MeshCollider>());
  floor.add<MeshCollider>();
  SceneObject& late = ball("late", {3, 3, 0});
  rt.run_frames(100);
  EXPECT_NEAR(late.position().y, 1.5f, 0.05f);
}

// Static colliders of one mesh share its shape at each scale, kept for the next collider of
// the same (a level loaded again): each touches where its own scale puts the mesh, also one
// that came after all the others of its mesh were gone.
TEST_F(MeshColliders, OfOneMeshEachTouchesWhereItsOwnScalePutsIt) {
  const auto floor = [&](const std::string& name, glm::vec3 at, glm::vec3 scale) -> SceneObject& {
    SceneObject& o = make(name, at);
    o.set_local_scale(scale);
    o.add<Mesh>().set_data(plane_mesh({10, 10}, 4));
    o.add<MeshCollider>();
    return o;
  };
  SceneObject& plain = floor("plain", {0, 0, 0}, glm::vec3(1));
  floor("wide", {40, 0, 0}, {2, 1, 2});
  rt.run_frame();
  rt.destroy(*plain.get<MeshCollider>());
  rt.run_frame();
  plain.add<MeshCollider>();
  SceneObject& within_plain = ball("within plain", {4, 3, 0});
  SceneObject& past_plain = ball("past plain", {6, 3, 0});
  SceneObject& past_plain_on_wide = ball("on wide", {46, 3, 0});
  rt.run_frames(100);
  EXPECT_NEAR(within_plain.position().y, 0.5f, 0.05f);
  EXPECT_LT(past_plain.position().y, -1);
  EXPECT_NEAR(past_plain_on_wide.position().y, 0.5f, 0.05f);
}

TEST_F(MeshColliders, OnABodyItIsTheMeshHullTouchingWhereTheMeshDoes) {
  ground();
  // Exact for few vertices, simplified for many: both rest on their faces.
  const struct {
    const char* what;
    // A box mesh has 6 * (n + 1) * (n + 1) vertices, so 63 gives 6 * 64 * 64 = 24,576.
    int subdivisions;
  } rows[] = {{"24 vertices", 1}, {"96 vertices", 3}, {"24,576 vertices", 63}};
  float x = -6;
  for (const auto& row : rows) {
    SceneObject& crate = make(row.what, {x += 3, 3, 0});
    body(crate);
    crate.add<Mesh>().set_data(box_mesh(glm::vec3(1), row.subdivisions));
    MeshCollider& hull = crate.add<MeshCollider>();
    rt.run_frames(150);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.01f) << row.what;
    EXPECT_EQ(hull.attached_body(), crate.get<RigidBody>());
  }
}

TEST_F(MeshColliders, WithoutAMeshItIsOneErrorLineAndTouchesNothing) {
  SceneObject& bare = make("bare", {0, 0, 0});
  bare.add<MeshCollider>();
  // A Mesh without data gives no shape either, but the log below names only /bare, so this case
  // passes in silence.
  SceneObject& empty = make("empty", {0, -2, 0});
  empty.add<Mesh>();
  empty.add<MeshCollider>();
  SceneObject& falling = ball("falling", {0, 3, 0});
  rt.run_frames(100);
  EXPECT_EQ(rt.error_log().lines(),
            std::vector<std::string>{
                "[MeshCollider on /bare] shown: no Mesh on this object to shape the MeshCollider"});
  EXPECT_LT(falling.position().y, -5);
}

}  // namespace
}  // namespace curb::testing
