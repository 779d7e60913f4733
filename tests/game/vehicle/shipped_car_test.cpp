#include <gtest/gtest.h>

#include <map>

#include "engine/physics/contact_dispatch.h"
#include "engine/physics/mesh.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_loader.h"
#include "game/vehicle/MeshDamage.h"
#include "tests/support/shipped_runtime.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

// The stolen car of the shipped first level, hit on its side by the front wheel by a wall at 30
// units a second: its body dents where it was hit, and only its body.
TEST(ShippedCar, AHitDentsTheBodyVisiblyAndNothingElseOfTheCar) {
  curb::testing::TempDir dir;
  auto rt = curb::testing::start_shipped(dir);
  // The character and level the menus leave chosen.
  rt->service<curb::PrefsStore>().set_int("Vehicle", 2);
  rt->service<curb::PrefsStore>().set_int("Level", 1);
  ASSERT_TRUE(rt->service<curb::SceneLoader>().load("Level1"));
  rt->run_frames(2);
  MeshDamage* damage = rt->find_component<MeshDamage>();
  ASSERT_NE(damage, nullptr);
  curb::SceneObject& car = damage->object();
  curb::Mesh& body = car.require<curb::Mesh>();
  std::map<const curb::Mesh*, std::vector<glm::vec3>> before;
  for (curb::Mesh* mesh : car.get_all_in_children<curb::Mesh>()) before[mesh] = mesh->vertices();
  ASSERT_GT(before.size(), 1u) << "a body with its cabin, windows, wheels and lights";

  curb::SceneObject& wall = rt->create_object("wall");
  const glm::vec3 side =
      car.position() + car.rotation() * glm::vec3(1, -0.3f, 1.2f);  // by a front wheel
  const glm::vec3 inwards = car.rotation() * glm::vec3(-1, 0, 0);
  curb::report_contact(*rt, curb::ContactKind::CollisionEnter, car, wall, 30.0f * inwards,
                       {{side, inwards}});
  rt->run_frame();

  int dented = 0;
  for (std::size_t i = 0; i < body.vertices().size(); ++i) {
    if (glm::distance(body.vertices()[i], before[&body][i]) > 0.05f) ++dented;
  }
  EXPECT_GE(dented, 12) << "a dent a player sees";
  for (const auto& [mesh, vertices] : before) {
    if (mesh == &body) continue;
    EXPECT_TRUE(mesh->vertices() == vertices) << mesh->object().path() << " was dented";
  }
  EXPECT_EQ(rt->error_log().lines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace game
