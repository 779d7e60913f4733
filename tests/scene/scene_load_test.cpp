#include <gtest/gtest.h>

#include "tests/scene/scene_rig.h"

namespace curb::testing {
namespace {

class SceneLoadTest : public ::testing::Test, protected SceneRig {
 protected:
  void SetUp() override { enter("Level1"); }
  SceneObject& at(const char* path) {
    SceneObject* o = rt.find_path(path);
    if (!o) throw Fault(std::string("no object ") + path);
    return *o;
  }
};

TEST_F(SceneLoadTest, BuildsTheTreeWithItsProperties) {
  EXPECT_EQ(rt.scene_name(), "Level1");
  EXPECT_EQ(root_names(), (std::vector<std::string>{"GameManager", "Car1", "Car2"}));
  SceneObject& gm = at("GameManager");
  EXPECT_EQ(gm.tag(), "Manager");
  EXPECT_EQ(gm.local_position(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(gm.local_euler_angles().y, 90.0f, 1e-3f);
  EXPECT_EQ(gm.local_scale(), glm::vec3(2));
  EXPECT_FALSE(at("GameManager/Door").active_self());
  EXPECT_EQ(at("Car1").local_position(), glm::vec3(10, 0, 0));
}

TEST_F(SceneLoadTest, SetsFieldsAndResolvesReferencesInTheFile) {
  SceneObject& gm = at("GameManager");
  SceneObject& door = at("GameManager/Door");
  Probe& boss = *gm.get<Probe>();
  EXPECT_EQ(boss.count, 3);
  EXPECT_FLOAT_EQ(boss.speed, 2.5f);
  EXPECT_EQ(boss.label, "boss");
  EXPECT_EQ(boss.offset, glm::vec3(0, 1, 0));
  EXPECT_EQ(boss.target.get_if(), &door);
  EXPECT_EQ(boss.twin.get_if(), door.get<Probe>());
  ASSERT_EQ(boss.items.size(), 3u);
  EXPECT_EQ(boss.items[0].get_if(), &door);
  EXPECT_EQ(boss.items[1].get_if(), &at("Car1"));
  EXPECT_FALSE(boss.items[2]);
  EXPECT_EQ(door.get<Probe>()->target.get_if(), &gm);

  run_binding(rt, boss.on_tap, "tap");
  EXPECT_EQ(boss.count, 5);

  Marker& marker = *gm.get<Marker>();
  EXPECT_EQ(marker.value, 7);
  EXPECT_FALSE(marker.enabled());
}

TEST_F(SceneLoadTest, HooksRunOnceTheWholeSceneIsBuilt) {
  // Every created hook already sees its references; the hidden door is not created.
  EXPECT_EQ(rt.debug_log().lines(), (std::vector<std::string>{"boss created -> /GameManager/Door",
                                                              "red created -> /GameManager",
                                                              "car created -> /Car2/Wheel"}));
}

TEST_F(SceneLoadTest, TemplatesAreStampedWithOverrides) {
  SceneObject& car1 = at("Car1");
  SceneObject& car2 = at("Car2");
  Probe& red = *car1.get<Probe>();
  // Overridden: name, position, the label and the target (an id of the scene file).
  EXPECT_EQ(red.label, "red");
  EXPECT_EQ(red.target.get_if(), &at("GameManager"));
  // Kept from the template: the tag, the count and the template's own reference.
  EXPECT_EQ(car1.tag(), "Car");
  EXPECT_EQ(red.count, 1);
  EXPECT_EQ(red.twin.get_if(), &red);
  EXPECT_EQ(at("Car1/Wheel").get<Marker>()->value, 4);

  // The second stamp has its own wheel: template ids are local to each stamp.
  Probe& plain = *car2.get<Probe>();
  EXPECT_EQ(car2.tag(), "Vehicle");
  EXPECT_EQ(plain.label, "car");
  EXPECT_EQ(plain.target.get_if(), &at("Car2/Wheel"));
  EXPECT_EQ(plain.twin.get_if(), &plain);
  ASSERT_EQ(car2.child_count(), 2u);
  EXPECT_EQ(car2.child(1).name(), "Trailer");
}

TEST(SceneLoadStampTest, OverridesReachBelowTheRootAndReferencesReachIntoStamps) {
  SceneRig rig;
  rig.enter("Convoy");
  auto at = [&](const char* path) -> SceneObject& {
    SceneObject* o = rig.rt.find_path(path);
    if (!o) throw Fault(std::string("no object ") + path);
    return *o;
  };
  SceneObject& wheel = at("Convoy/Leader/Wheel");
  SceneObject& flag = at("Convoy/Flag");
  // Changed from the scene file: the flag's place, shown flag and value, the
  // lead car's name and target, the wheel of the car the convoy stamps.
  EXPECT_EQ(flag.local_position(), glm::vec3(0, 3, 0));
  EXPECT_FALSE(flag.active_self());
  EXPECT_EQ(flag.get<Marker>()->value, 9);
  EXPECT_EQ(wheel.get<Marker>()->value, 5);
  ASSERT_NE(wheel.get<Probe>(), nullptr);  // added by the stamp
  EXPECT_EQ(wheel.get<Probe>()->label, "spare");
  Probe& lead = *at("Convoy/Leader").get<Probe>();
  EXPECT_EQ(lead.target.get_if(), &at("Watcher"));
  // Kept: the lead car's own fields, and the convoy's reference into it.
  EXPECT_EQ(lead.label, "car");
  EXPECT_EQ(lead.twin.get_if(), &lead);
  EXPECT_EQ(at("Convoy").get<Probe>()->target.get_if(), &wheel);
  // The scene's own object reaches two stamps down.
  Probe& watcher = *at("Watcher").get<Probe>();
  EXPECT_EQ(watcher.target.get_if(), &wheel);
  EXPECT_EQ(watcher.twin.get_if(), &lead);
  // Children given for an object below the root join it, with the scene's ids.
  ASSERT_EQ(flag.child_count(), 1u);
  EXPECT_EQ(flag.child(0).name(), "Pennant");
  ASSERT_EQ(watcher.items.size(), 1u);
  EXPECT_EQ(watcher.items[0].get_if(), &flag.child(0));
}

}  // namespace
}  // namespace curb::testing
