/*
 * Lets each kind of collider fall on the ground and compares the height where its object comes to
 * rest with the height its measures call for. The table drives one test, whose rows differ in the
 * collider added, the object's scale and the expected height. A last test builds a whole scene
 * from field values and checks solid, kinematic and trigger parts together.
 */
#include <functional>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_schemas.h"
#include "engine/scene/schema.h"
#include "tests/physics/physics_fixture.h"
#include "tests/support/no_refs.h"

namespace curb::testing {
namespace {

struct Shape {
  // Also the name of the test case, so it may hold only letters, digits and underscores.
  const char* what;
  std::function<void(SceneObject&)> add;
  glm::vec3 scale;
  float rest_height;  // of the object, on ground at y = 0
};

void PrintTo(const Shape& row, std::ostream* os) {
  *os << row.what;
}

class Shapes : public PhysicsTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(Shapes, RestOnTheirLowestPoint) {
  const Shape& row = GetParam();
  ground();
  SceneObject& o = make("thing", {0, 3, 0});
  // Scale and body are in place before the row adds its collider, so the collider meets both from
  // the start.
  o.set_local_scale(row.scale);
  body(o);
  row.add(o);
  rt.run_frames(150);
  EXPECT_NEAR(o.position().y, row.rest_height, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(
    Colliders, Shapes,
    ::testing::Values(
        Shape{"box",
              [](SceneObject& o) {
                o.add<BoxCollider>().size = {2, 0.4f, 2};
              },
              glm::vec3(1), 0.2f},
        Shape{"scaled_box", [](SceneObject& o) { o.add<BoxCollider>(); }, {2, 3, 2}, 1.5f},
        Shape{"sphere", [](SceneObject& o) { o.add<SphereCollider>().radius = 0.7f; }, glm::vec3(1),
              0.7f},
        // The largest scale axis scales a sphere.
        Shape{"scaled_sphere", [](SceneObject& o) { o.add<SphereCollider>(); }, {1, 1, 3}, 1.5f},
        Shape{"capsule",
              [](SceneObject& o) {
                CapsuleCollider& c = o.add<CapsuleCollider>();
                c.radius = 0.3f;
                // The height counts the round ends too: standing upright, the centre is at 2 / 2 =
                // 1. Lying on its side it would rest at 0.3.
                c.height = 2;
              },
              glm::vec3(1), 1.0f},
        // Too short for its radius: a ball.
        Shape{"short_capsule",
              [](SceneObject& o) {
                CapsuleCollider& c = o.add<CapsuleCollider>();
                c.radius = 0.5f;
                // The two round ends alone need 2 * 0.5 = 1, more than this height, so the radius
                // decides.
                c.height = 0.2f;
              },
              glm::vec3(1), 0.5f}),
    [](const auto& info) { return std::string(info.param.what); });

// Bodies and colliders made from field values as a scene file gives them.
TEST_F(PhysicsTest, SceneFieldsMakeBodiesAndColliders) {
  register_physics_schemas(schemas(rt));
  const NoRefs none;
  const auto build = [&](const std::string& name, glm::vec3 at,
                         const std::vector<std::pair<std::string, nlohmann::json>>& parts) {
    // Built dormant and woken at the end, so components enter the world with their fields already
    // set and not with defaults.
    SceneObject& o = rt.create_dormant(name);
    o.set_position(at);
    for (const auto& [type, fields] : parts) {
      const Schema* schema = schemas(rt).find(type);
      Component& c = schema->create(o);
      for (const auto& [field, value] : fields.items()) schema->field(field)->read(c, value, none);
    }
    rt.wake(o);
    return &o;
  };
  build("ground", {0, -0.5f, 0}, {{"BoxCollider", {{"size", {20, 1, 20}}}}});
  SceneObject* lift = build("lift", {0, 4, 0},
                            {{"RigidBody", {{"is_kinematic", true}, {"mass", 5}}},
                             {"BoxCollider", {{"size", {2, 0.2f, 2}}}}});
  SceneObject* ball = build("ball", {5, 4, 0},
                            {{"RigidBody", {{"use_gravity", true}}},
                             {"SphereCollider", {{"radius", 0.25f}, {"center", {0, 1, 0}}}}});
  // The trigger spans y from 0.5 to 1.5, and the ball's shape falls through it from y = 5. At rest
  // the ball reaches up to 0.5, just where the trigger begins; a larger radius would leave it
  // inside, with no exit.
  SceneObject* gate =
      build("gate", {5, 1, 0}, {{"BoxCollider", {{"size", {1, 1, 1}}, {"is_trigger", true}}}});
  ContactLog& gate_log = gate->add<ContactLog>();
  rt.run_frames(100);

  EXPECT_EQ(lift->position(), glm::vec3(0, 4, 0));
  // The ball's shape sits a unit above its object, which ends below the ground.
  EXPECT_NEAR(ball->position().y, -0.75f, 0.03f);
  EXPECT_EQ(gate_log.count(ContactKind::TriggerEnter), 1);
  EXPECT_EQ(gate_log.count(ContactKind::TriggerExit), 1);
}

}  // namespace
}  // namespace curb::testing
