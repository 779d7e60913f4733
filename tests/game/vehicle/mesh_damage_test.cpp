/*
 * Checks how hits dent a mesh, from the push on a single vertex up to whole collisions with their
 * collider renewal and log line. Tests either call OnMeshForce with a point and a force, or report
 * a contact and let the component work out the force from speed and normal. In both cases the
 * vertices are then read back from the mesh. Child objects and tags are set up before the step
 * that reads them: meshes are gathered at the start, the wall's tag on a hit.
 */
#include "game/vehicle/MeshDamage.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/physics/contact_dispatch.h"
#include "engine/physics/mesh.h"
#include "engine/physics/mesh_collider.h"

namespace game {
namespace {

using curb::ContactKind;

// A body at the origin whose mesh is a row of loose vertices along +x.
struct DentRig {
  curb::Runtime rt;
  curb::SceneObject& body = rt.create_object("car body");
  curb::SceneObject& wall = rt.create_object("wall");
  curb::Mesh& mesh = body.add<curb::Mesh>();
  MeshDamage* damage = nullptr;

  // Call this once, after adding any child meshes: the frame at the end starts MeshDamage, which
  // collects the meshes it will dent. Until then damage is null.
  void make(std::vector<glm::vec3> vertices, float range = 0.5f) {
    mesh.set_data({std::move(vertices), {}, {}});
    damage = &body.add<MeshDamage>();
    damage->demolutionRange = range;
    body.add<curb::MeshCollider>();
    rt.run_frame();
  }
  glm::vec3 vertex(std::size_t i) const { return mesh.vertices().at(i); }
  // Reports a single contact of the wall with the body; dents are in the mesh as soon as this
  // returns, but a renewed collider needs another frame.
  void hit(glm::vec3 velocity, glm::vec3 point, glm::vec3 normal) {
    curb::report_contact(rt, ContactKind::CollisionEnter, body, wall, velocity, {{point, normal}});
  }
};

struct Denting : ::testing::Test, DentRig {};

TEST_F(Denting, FullForceMovesTheContactVertexTheMostAndFallsOffWithSquaredDistance) {
  const float r = 0.5f;
  // The second vertex has d² / r² = 0.125 / 0.25 = 0.5, so it moves by half, from about 0.354 to
  // 0.854. The last two test the edge of the range and beyond it.
  make({{0, 0, 0}, {r / std::sqrt(2.0f), 0, 0}, {r, 0, 0}, {0.9f, 0, 0}}, r);
  damage->OnMeshForce(glm::vec3(0), 1.0f);
  // Pushed away from the contact point (which is the first vertex itself: no direction).
  EXPECT_EQ(vertex(0), glm::vec3(0));
  EXPECT_NEAR(vertex(1).x, r / std::sqrt(2.0f) + 0.5f, 1e-5f);  // half of maxMoveDelta
  EXPECT_EQ(vertex(2), glm::vec3(r, 0, 0));                     // exactly at the range: stays
  EXPECT_EQ(vertex(3), glm::vec3(0.9f, 0, 0));
}

TEST_F(Denting, AtTheContactPointFullForceMovesMaxMoveDelta) {
  make({{0.2f, 0, 0}});
  damage->maxMoveDelta = 0.3f;
  // The fourth component is the force. The point lies 0.0001 beyond the vertex, enough to give the
  // push a direction (towards -x) while the falloff stays practically nil.
  damage->OnMeshForce(glm::vec4(0.2001f, 0, 0, 1));
  EXPECT_NEAR(vertex(0).x, 0.2f - 0.3f, 1e-3f);
}

TEST_F(Denting, TwoHitsAddUp) {
  make({{0.1f, 0, 0}});
  damage->OnMeshForce(glm::vec3(0), 0.2f);
  EXPECT_NEAR(vertex(0).x, 0.1f + 0.192f, 1e-5f);  // 0.2 × (1 − 0.1²/0.5²)
  damage->OnMeshForce(glm::vec3(0), 0.2f);
  const float d = 0.292f;
  // The falloff uses the dented position: 0.292² / 0.25 is about 0.341, so the second hit adds
  // only about 0.132 and the vertex ends near 0.424.
  EXPECT_NEAR(vertex(0).x, d + 0.2f * (1 - d * d / 0.25f), 1e-5f);  // from where the first left it
}

TEST_F(Denting, RangeZeroMovesNothing) {
  make({{0, 0, 0}, {0.01f, 0, 0}}, 0.0f);
  // Both vertices are 0.005 from the point, so with range 0 neither is within reach.
  damage->OnMeshForce(glm::vec3(0.005f, 0, 0), 1.0f);
  EXPECT_EQ(vertex(0), glm::vec3(0));
  EXPECT_EQ(vertex(1), glm::vec3(0.01f, 0, 0));
}

// Full force at distance 0.1 moves a vertex 1 − 0.01 / 0.25 = 0.96, and the other rows scale that
// by their force, as in 0.2 × 0.96 = 0.192. The fall runs at right angles to its normal and still
// dents, so squareness is judged by the normal against the body's centre, not by the direction of
// travel.
TEST_F(Denting, ACollisionDentsInProportionToHowHardAndSquarelyItWasHit) {
  struct Row {
    const char* what;
    glm::vec3 velocity, point, normal;
    float moved;  // of the vertex 0.1 from the contact point
  };
  // The body's centre is the origin; contacts come from +x.
  const Row rows[] = {
      {"head on at 50: full force", {-50, 0, 0}, {1, 0, 0}, {-1, 0, 0}, 0.96f},
      {"head on at 25: half", {-25, 0, 0}, {1, 0, 0}, {-1, 0, 0}, 0.48f},
      {"normal pointing away: none", {-50, 0, 0}, {1, 0, 0}, {1, 0, 0}, 0.0f},
      {"a fall at 100 is damped to 0.2", {0, -100, 0}, {1, 0, 0}, {-1, 0, 0}, 0.192f},
  };
  for (const Row& row : rows) {
    // A new rig for each row, because dents add up.
    DentRig local;
    local.make({row.point - glm::vec3(0.1f, 0, 0)});
    local.hit(row.velocity, row.point, row.normal);
    EXPECT_NEAR(glm::length(local.vertex(0) - (row.point - glm::vec3(0.1f, 0, 0))), row.moved,
                1e-3f)
        << row.what;
  }
}

TEST_F(Denting, EveryCollisionRenewsTheMeshCollider) {
  make({{0.9f, 0, 0}});
  curb::Ref<curb::Component> old_collider(body.get<curb::MeshCollider>());
  hit({-50, 0, 0}, {1, 0, 0}, {1, 0, 0});  // force 0: nothing moves
  EXPECT_EQ(vertex(0), glm::vec3(0.9f, 0, 0));
  EXPECT_EQ(rt.debug_log().lines(), (std::vector<std::string>{"Collision Entered"}));
  // The exchange is complete only after a frame; then the old collider is gone and exactly one is
  // left.
  rt.run_frame();
  EXPECT_FALSE(old_collider);
  ASSERT_NE(body.get<curb::MeshCollider>(), nullptr);
  EXPECT_EQ(body.get_all_in_children<curb::MeshCollider>().size(), 1u);
}

// The same hit on an untagged wall would move this vertex by 0.96, so the tag alone makes the
// difference. The old collider surviving shows that it is not renewed either.
TEST_F(Denting, ConcreteChangesNothingAndLogsNothing) {
  make({{0.9f, 0, 0}});
  wall.set_tag("Concrete");
  curb::Ref<curb::Component> collider(body.get<curb::MeshCollider>());
  hit({-50, 0, 0}, {1, 0, 0}, {-1, 0, 0});
  rt.run_frame();
  EXPECT_EQ(vertex(0), glm::vec3(0.9f, 0, 0));
  EXPECT_TRUE(rt.debug_log().lines().empty());
  EXPECT_TRUE(collider);
}

TEST_F(Denting, TheOwnersScaleAndRotationApplyToChildMeshes) {
  curb::SceneObject& door = rt.create_object("door", &body);
  door.set_local_position({1, 0, 0});
  curb::Mesh& door_mesh = door.add<curb::Mesh>();
  door_mesh.set_data({{{0, 0, 0}}, {}, {}});
  body.set_local_scale({2, 2, 2});
  body.set_euler_angles({0, 90, 0});
  // The body's own vertex is far out of range, so only the door can dent. The door already exists
  // here, which is why both meshes are gathered.
  make({{5, 5, 5}});
  // The door vertex sits at the door's world place (its own scale ignored).
  const glm::vec3 at = door.position();
  damage->OnMeshForce(at + glm::vec3(0, 0.1f, 0), 1.0f);
  // Pushed straight down in world space, which is down in the owner's space too.
  EXPECT_LT(door_mesh.vertices()[0].y, -0.5f);
  EXPECT_NEAR(door_mesh.vertices()[0].x, 0.0f, 1e-4f);
  EXPECT_EQ(damage->meshfilters.size(), 2u);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Builds its own runtime because DentRig always gives the body a mesh. Renewing the collider
// depends on the body having one, so here the hit must dent the panel and leave the body without a
// collider or an error.
TEST(DentingChildMeshes, ABodyWithoutAMeshOfItsOwnDentsItsChildrenAndAddsNoCollider) {
  curb::Runtime rt;
  curb::SceneObject& body = rt.create_object("car body");
  curb::SceneObject& panel = rt.create_object("panel", &body);
  curb::Mesh& mesh = panel.add<curb::Mesh>();
  mesh.set_data({{{0.1f, 0, 0}}, {}, {}});
  body.add<MeshDamage>();
  rt.run_frame();
  curb::report_contact(rt, curb::ContactKind::CollisionEnter, body, rt.create_object("wall"),
                       {-50, 0, 0}, {{{0.2f, 0, 0}, {-1, 0, 0}}});
  rt.run_frame();
  EXPECT_LT(mesh.vertices()[0].x, 0.1f);  // pushed away from the contact point
  EXPECT_EQ(body.get<curb::MeshCollider>(), nullptr);
  // The message is evaluated only on failure, when the log has at least one line for front() to
  // return.
  EXPECT_TRUE(rt.error_log().lines().empty()) << rt.error_log().lines().front();
}

}  // namespace
}  // namespace game
