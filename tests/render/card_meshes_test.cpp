#include "engine/render/card_meshes.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/mesh.h"
#include "engine/render/draw_list.h"
#include "render_fixture.h"

namespace curb {
namespace {

using testing::kHeight;
using testing::kWidth;
using testing::WindowTest;

Mesh& box(Runtime& rt, const char* name, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
  SceneObject& o = rt.create_object(name);
  o.set_position(at);
  Mesh& mesh = o.add<Mesh>();
  mesh.shape = MeshShape::Box;
  mesh.size = size;
  mesh.color = color;
  return mesh;
}

// What the card holds for the mesh's item this frame.
const CardMesh& copy_of(CardMeshes& card, const Runtime& rt, const Mesh& mesh) {
  for (const DrawItem& item : collect_draw_items(rt)) {
    if (item.mesh == &mesh) return card.on_card(item);
  }
  throw std::logic_error("the mesh is not drawn");
}

// A level's crates of one size go to the card once, and stay there for the
// next level that has them; a dented one has a copy of its own, until it goes.
TEST_F(WindowTest, MeshesThatShareTheirDataShareOneCopyOnTheCard) {
  CardMeshes card;
  Mesh& a = box(rt, "a", {-2, 0.5f, 0}, glm::vec3(1.1f), {1, 0, 0, 1});
  Mesh& b = box(rt, "b", {2, 0.5f, 0}, glm::vec3(1.1f), {0, 1, 0, 1});
  Mesh& other = box(rt, "other", {0, 0.5f, 3}, glm::vec3(1.2f), {0, 1, 0, 1});
  const CardMesh& shared = copy_of(card, rt, a);
  EXPECT_EQ(&copy_of(card, rt, b), &shared) << "another colour, the same copy";
  EXPECT_NE(&copy_of(card, rt, other), &shared);
  EXPECT_EQ(card.size(), 2u);

  std::vector<glm::vec3> dented = a.vertices();
  dented[0].y -= 0.2f;
  a.set_vertices(dented);
  EXPECT_NE(&copy_of(card, rt, a), &shared) << "the dent goes to the card";
  EXPECT_EQ(card.size(), 3u);
  rt.destroy(a.object());
  rt.run_frame();
  card.forget_unheld();
  EXPECT_EQ(card.size(), 2u) << "the dented copy leaves with its car";

  rt.destroy(b.object());
  rt.destroy(other.object());
  rt.run_frame();
  card.forget_unheld();
  EXPECT_EQ(card.size(), 2u) << "built shapes stay for the next level";
  const Mesh& again = box(rt, "again", {0, 0.5f, 0}, glm::vec3(1.1f), {0, 0, 1, 1});
  EXPECT_EQ(&copy_of(card, rt, again), &shared);
}

// Two meshes sharing their copy on the card are each painted their own colour.
TEST_F(WindowTest, MeshesSharingACopyKeepTheirOwnColours) {
  box(rt, "Red", {-2, 0.5f, 0}, glm::vec3(1.1f), {0.9f, 0.1f, 0.1f, 1});
  box(rt, "Green", {2, 0.5f, 0}, glm::vec3(1.1f), {0.1f, 0.9f, 0.1f, 1});
  const Pixels shot = frame();
  int red = 0;
  int green = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const glm::ivec3 c(shot.at(x, y));
      red += c.r > c.g + 60 && c.r > c.b + 60;
      green += c.g > c.r + 60 && c.g > c.b + 60;
    }
  }
  EXPECT_GT(red, 1000);
  EXPECT_GT(green, 1000);
}

}  // namespace
}  // namespace curb
