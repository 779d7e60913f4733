#include <string>
#include <vector>

#include "tests/physics/physics_fixture.h"

namespace curb::testing {
namespace {

using Kind = ContactKind;
using Names = std::vector<std::string>;

struct Sensing {
  const char* what;
  Names senses;       // of the sensor, a trigger
  std::string layer;  // of what stands in it
  bool other_is_trigger;
  Names other_senses;
  bool heard;
};

void PrintTo(const Sensing& row, std::ostream* os) {
  *os << row.what;
}

class LayerSensing : public PhysicsTest, public ::testing::WithParamInterface<Sensing> {};

// A sensor moved onto a shape: both sides hear it when each trigger of the
// pair senses the other's layer, and neither does otherwise.
TEST_P(LayerSensing, APairIsHeardOnlyWhenEachTriggerSensesTheOther) {
  const Sensing& row = GetParam();
  SceneObject& other = make("other", {0, 0, 0});
  BoxCollider& shape = box(other, glm::vec3(1), row.other_is_trigger);
  shape.layer = row.layer;
  shape.senses = row.other_senses;
  ContactLog& other_log = other.add<ContactLog>();
  SceneObject& sensor = make("sensor", {-5, 0, 0});
  body(sensor, true);
  SphereCollider& sphere = sensor.add<SphereCollider>();
  sphere.is_trigger = true;
  sphere.senses = row.senses;
  ContactLog& sensor_log = sensor.add<ContactLog>();

  rt.run_frame();
  sensor.set_position({0, 0, 0});
  rt.run_frames(3);

  const Names heard_by_sensor =
      row.heard ? Names{"trigger enter other", "trigger stay other"} : Names{};
  const Names heard_by_other =
      row.heard ? Names{"trigger enter sensor", "trigger stay sensor"} : Names{};
  EXPECT_EQ(sensor_log.story(), heard_by_sensor);
  EXPECT_EQ(other_log.story(), heard_by_other);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, LayerSensing,
    ::testing::Values(
        Sensing{"naming_no_layer_senses_every_layer", {}, "Props", false, {}, true},
        Sensing{"a_solid_of_a_sensed_layer", {"Player"}, "Player", false, {}, true},
        Sensing{"a_solid_of_another_layer", {"Player"}, "Default", false, {}, false},
        Sensing{"one_of_several_sensed_layers", {"Player", "Vehicle"}, "Vehicle", false, {}, true},
        Sensing{"a_trigger_of_a_sensed_layer", {"Player"}, "Player", true, {}, true},
        Sensing{
            "a_trigger_that_senses_all_but_is_not_sensed", {"Player"}, "Default", true, {}, false},
        Sensing{
            "a_sensed_trigger_that_does_not_sense_back", {}, "Default", true, {"Player"}, false}),
    [](const auto& info) { return std::string(info.param.what); });

// A body's shape is made of parts of several layers: a sensor over the whole
// of it hears the part it senses, not the others.
TEST_F(PhysicsTest, ASensorHearsOnlyTheSensedPartsOfABody) {
  SceneObject& cart = make("cart", {0, 0, 0});
  body(cart, true);
  SceneObject& driver = make("driver", {0, 0, 0.5f}, &cart);
  box(driver, glm::vec3(0.5f)).layer = "Player";
  SceneObject& crate = make("crate", {0, 0, -0.5f}, &cart);
  box(crate, glm::vec3(0.5f));
  SceneObject& sensor = make("sensor", {0, 0, 0});
  SphereCollider& sphere = sensor.add<SphereCollider>();
  sphere.radius = 3;
  sphere.is_trigger = true;
  sphere.senses = Names{"Player"};
  ContactLog& log = sensor.add<ContactLog>();

  rt.run_frames(3);

  EXPECT_EQ(log.story(), (Names{"trigger enter driver", "trigger stay driver"}));
}

// Layers restrict what triggers sense; solids of any layers still push and
// report each other.
TEST_F(PhysicsTest, SolidsOfDifferentLayersStillCollide) {
  box(ground(), {40, 1, 40}).layer = "Street";
  SceneObject& crate = make("crate", {0, 2, 0});
  body(crate);
  box(crate, glm::vec3(1)).layer = "Props";
  ContactLog& log = crate.add<ContactLog>();

  rt.run_frames(100);

  EXPECT_EQ(log.story().front(), "collision enter ground");
  EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
}

// What a collider's layer and a trigger's senses are counts from the next
// step: the pair is made, or ended with an exit, as if it had just moved.
TEST_F(PhysicsTest, ALayerOrASenseChangedInPlayCountsFromTheNextStep) {
  SceneObject& walker = make("walker", {0, 0, 0});
  BoxCollider& walker_box = box(walker, glm::vec3(1));
  SceneObject& sensor = make("sensor", {0, 0, 0});
  body(sensor, true);
  SphereCollider& sphere = sensor.add<SphereCollider>();
  sphere.is_trigger = true;
  sphere.senses = Names{"Player"};
  ContactLog& log = sensor.add<ContactLog>();
  rt.run_frames(3);
  EXPECT_TRUE(log.story().empty());

  walker_box.layer = "Player";
  rt.run_frames(3);
  EXPECT_EQ(log.story(), (Names{"trigger enter walker", "trigger stay walker"}));

  log.events.clear();
  sphere.senses = Names{"Vehicle"};
  rt.run_frames(3);
  EXPECT_EQ(log.story(), (Names{"trigger exit walker"}));
}

// A world holds 32 layers, "Default" among them: a collider naming a 33rd
// stays out of it, with one error line, and the others go on.
TEST_F(PhysicsTest, AColliderOnAThirtyThirdLayerStaysOutWithAnError) {
  SceneObject& sensor = make("sensor", {0, 0, 0});
  body(sensor, true);
  sensor.add<SphereCollider>().is_trigger = true;
  ContactLog& log = sensor.add<ContactLog>();
  const auto wall = [&](int layer, glm::vec3 position) {
    SceneObject& o = rt.create_dormant("wall " + std::to_string(layer));
    o.set_position(position);
    o.add<BoxCollider>().layer = "Layer " + std::to_string(layer);
    rt.wake(o);
  };
  for (int i = 1; i < 32; ++i) wall(i, {100.0f + 3 * i, 0, 0});
  wall(32, {0, 0, 0});
  rt.run_frames(2);

  EXPECT_TRUE(log.story().empty());
  ASSERT_EQ(rt.error_log().lines().size(), 1u);
  EXPECT_NE(rt.error_log().lines().front().find("more than 32 collision layers: Layer 32"),
            std::string::npos);
  sensor.set_position({103, 0, 0});
  rt.run_frames(2);
  EXPECT_EQ(log.story(), (Names{"trigger enter wall 1", "trigger stay wall 1"}));
}

}  // namespace
}  // namespace curb::testing
