/*
 * Copies a small object tree inside a live Runtime and checks what the copy shares with the
 * original and what it gets anew. The fixture builds a car with a wheel whose references point at
 * themselves, at each other and at an object outside the tree, so a test can tell a redirected
 * reference from a kept one. The debug log shows when the copy's created hooks ran.
 */
#include "engine/scene/instantiate.h"

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "tests/scene/scene_rig.h"

namespace curb::testing {
namespace {

// The fixture registers no schema for this type, which is what makes a copy of its owner fail.
class Unlisted : public Component {
 public:
  static constexpr const char* kTypeName = "Unlisted";
};

class InstantiateTest : public ::testing::Test {
 protected:
  InstantiateTest() {
    register_probes(schemas(rt));
    // Car (probe, marker off) with a Wheel (probe); Outside stays out of the copy.
    outside = &rt.create_object("Outside");
    outside_probe = &outside->add<Probe>();
    car = &rt.create_object("Car");
    car->set_tag("Vehicle");
    car->set_local_position({1, 2, 3});
    car->set_local_euler_angles({0, 45, 0});
    car->set_local_scale({2, 2, 2});
    wheel = &rt.create_object("Wheel", car);
    car_probe = &car->add<Probe>();
    car->add<Marker>().set_enabled(false);
    wheel_probe = &wheel->add<Probe>();
    car_probe->label = "car";
    car_probe->count = 4;
    car_probe->target = wheel;
    car_probe->twin = car_probe;
    car_probe->items = {Ref<SceneObject>(car), Ref<SceneObject>(outside)};
    car_probe->on_tap = Binding{Ref<Component>(car_probe), "Add", 1};
    wheel_probe->label = "wheel";
    wheel_probe->target = car;
    wheel_probe->twin = outside_probe;
    holder = &rt.create_object("Holder");
    // The offset makes local and world positions differ under the holder, so mixing them up would
    // show.
    holder->set_local_position({0, 10, 0});
    // Drops the lines logged while building, so that tests read only what their own copy logs.
    rt.debug_log().take_new();
  }

  Runtime rt;
  SceneObject* outside;
  Probe* outside_probe;
  SceneObject* car;
  SceneObject* wheel;
  Probe* car_probe;
  Probe* wheel_probe;
  SceneObject* holder;
};

TEST_F(InstantiateTest, CopyPointsIntoItselfAndKeepsOutsideReferences) {
  SceneObject& copy = instantiate(rt, *car, holder);
  SceneObject& copy_wheel = copy.child(0);
  Probe& p = *copy.get<Probe>();
  Probe& w = *copy_wheel.get<Probe>();
  EXPECT_EQ(p.count, 4);
  EXPECT_EQ(p.target.get_if(), &copy_wheel);
  EXPECT_EQ(p.twin.get_if(), &p);
  ASSERT_EQ(p.items.size(), 2u);
  EXPECT_EQ(p.items[0].get_if(), &copy);
  EXPECT_EQ(p.items[1].get_if(), outside);
  EXPECT_EQ(p.on_tap.target.get_if(), &p);
  EXPECT_EQ(w.target.get_if(), &copy);
  EXPECT_EQ(w.twin.get_if(), outside_probe);
  // The original is untouched.
  EXPECT_EQ(car_probe->target.get_if(), wheel);
  // Hooks ran with the copy whole: its target already pointed into it.
  EXPECT_EQ(rt.debug_log().take_new(), (std::vector<std::string>{"car created -> /Holder/Car/Wheel",
                                                                 "wheel created -> /Holder/Car"}));
}

TEST_F(InstantiateTest, CopiesPropertiesAndEnabledFlags) {
  car->set_active(false);
  rt.debug_log().take_new();
  SceneObject& copy = instantiate(rt, *car);
  EXPECT_EQ(copy.name(), "Car");
  EXPECT_EQ(copy.tag(), "Vehicle");
  EXPECT_FALSE(copy.active_self());
  EXPECT_EQ(copy.local_position(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(copy.local_euler_angles().y, 45.0f, 1e-3f);
  EXPECT_EQ(copy.local_scale(), glm::vec3(2));
  EXPECT_FALSE(copy.get<Marker>()->enabled());
  EXPECT_TRUE(copy.get<Probe>()->enabled());
  EXPECT_EQ(copy.parent(), nullptr);
  // A hidden copy is not created yet.
  EXPECT_EQ(rt.debug_log().take_new(), std::vector<std::string>{});
  // The hooks held back while the copy was hidden run now, one for the car's probe and one for the
  // wheel's.
  copy.set_active(true);
  EXPECT_EQ(rt.debug_log().take_new().size(), 2u);
}

TEST_F(InstantiateTest, PlacedAtAWorldPositionAndRotation) {
  const glm::quat turn = quat_from_euler({0, 90, 0});
  SceneObject& copy = instantiate(rt, *car, glm::vec3(5, 0, 5), turn, holder);
  EXPECT_EQ(copy.parent(), holder);
  EXPECT_NEAR(glm::distance(copy.position(), glm::vec3(5, 0, 5)), 0.0f, 1e-4f);
  // The world position less the holder's (0, 10, 0): 0 - 10 gives -10 for y. The car's own (1, 2,
  // 3) plays no part.
  EXPECT_EQ(copy.local_position(), glm::vec3(5, -10, 5));
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // ignored.
  EXPECT_NEAR(glm::abs(glm::dot(copy.rotation(), turn)), 1.0f, 1e-5f);
}

TEST_F(InstantiateTest, TypeWithoutSchemaFaultsWithNothingBuilt) {
  // The type sits on the child, so a copy that built the car before looking at the wheel would
  // leave something behind. Without a parent that copy would be a root, which the count of roots
  // would show.
  wheel->add<Unlisted>();
  const auto roots = rt.roots().size();
  EXPECT_THROW(instantiate(rt, *car), Fault);
  EXPECT_EQ(rt.roots().size(), roots);
}

}  // namespace
}  // namespace curb::testing
