#include "engine/physics/facade.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/physics/mesh_builders.h"

namespace curb {
namespace {

// A building with its windows and doors on children, as the city's template
// has it, of the size a level gives.
struct Building {
  explicit Building(Runtime& rt, glm::vec3 size) : body(rt.create_dormant("Building")) {
    body.add<Mesh>().size = size;
    Facade& facade = body.add<Facade>();
    facade.windows = &rt.create_object("Windows", &body).add<Mesh>();
    facade.doors = &rt.create_object("Doors", &body).add<Mesh>();
    rt.wake(body);
    windows = facade.windows.get_if();
    doors = facade.doors.get_if();
  }
  SceneObject& body;
  Mesh* windows = nullptr;
  Mesh* doors = nullptr;
};

TEST(Facade, FitsTheWindowsAndDoorsToTheBuildingsOwnSize) {
  Runtime rt;
  for (const glm::vec3 size : {glm::vec3(10, 9, 12), glm::vec3(10, 18, 10)}) {
    const Building b(rt, size);
    EXPECT_EQ(b.windows->data().triangle_count(), facade_windows_mesh(size).triangle_count());
    EXPECT_EQ(b.doors->data().triangle_count(), facade_doors_mesh(size).triangle_count());
    // On its walls, from the ground floor to the top one.
    EXPECT_NEAR(b.windows->bounds().size().x, size.x, 0.1f);
    EXPECT_NEAR(b.doors->bounds().min.y, -size.y / 2, 1e-5f);
    EXPECT_TRUE(b.windows->enabled());
  }
  EXPECT_TRUE(rt.error_log().lines().empty());
}

TEST(Facade, BuildingsOfOneSizeShareTheirWindowsAndDoors) {
  Runtime rt;
  const Building a(rt, {10, 9, 12});
  const Building b(rt, {10, 9, 12});
  const Building taller(rt, {10, 12, 12});
  EXPECT_EQ(a.windows->shared_data(), b.windows->shared_data());
  EXPECT_EQ(a.doors->shared_data(), b.doors->shared_data());
  EXPECT_NE(a.windows->shared_data(), a.doors->shared_data());
  EXPECT_NE(a.windows->shared_data(), taller.windows->shared_data());
  EXPECT_NE(a.doors->shared_data(), taller.doors->shared_data());
}

TEST(Facade, NoWindowsToShowHidesTheirMesh) {
  // An empty mesh would be drawn as a stand-in box in the building's middle.
  Runtime rt;
  const Building shed(rt, {3, 2.5f, 3});
  EXPECT_FALSE(shed.windows->enabled());
  EXPECT_TRUE(shed.doors->enabled());
}

}  // namespace
}  // namespace curb
