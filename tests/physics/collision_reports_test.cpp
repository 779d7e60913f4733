#include "tests/physics/physics_fixture.h"

namespace curb::testing {
namespace {

using Kind = ContactKind;

class CollisionReports : public PhysicsTest {};

// A unit box dropped 2 m onto a static slab: one enter with the speed of the
// impact, then stays while it rests, also once it sleeps.
TEST_F(CollisionReports, BoxDroppedOnStaticBoxEntersOnceWithImpactSpeedAndUpwardNormal) {
  SceneObject& g = ground();
  ContactLog& ground_log = g.add<ContactLog>();
  SceneObject& crate = make("crate", {0.3f, 2.5f, -0.2f});
  ContactLog& crate_log = crate.add<ContactLog>();
  body(crate);
  BoxCollider& crate_box = box(crate, glm::vec3(1));

  rt.run_frames(300);

  EXPECT_EQ(crate_log.story(),
            (std::vector<std::string>{"collision enter ground", "collision stay ground"}));
  EXPECT_EQ(crate_log.count(Kind::CollisionEnter), 1);
  const int frames_after_enter =
      static_cast<int>(rt.time().frame() - crate_log.first(Kind::CollisionEnter)->frame);
  EXPECT_EQ(crate_log.count(Kind::CollisionStay), frames_after_enter);

  const Contact& hit = crate_log.first(Kind::CollisionEnter)->contact;
  // Seen from the crate, the slab comes up at it at the speed of the fall.
  const float impact = std::sqrt(2 * 9.81f * 2);
  EXPECT_NEAR(hit.relative_velocity.y, impact, 0.5f);
  EXPECT_NEAR(hit.relative_velocity.x, 0, 1e-3f);
  EXPECT_NEAR(hit.relative_velocity.z, 0, 1e-3f);
  ASSERT_FALSE(hit.points.empty());
  const ContactPoint& first = hit.points.front();
  EXPECT_GT(glm::dot(first.normal, glm::vec3(0, 1, 0)), 0.99f);
  EXPECT_NEAR(first.point.y, 0, 0.05f);
  EXPECT_LE(std::abs(first.point.x - 0.3f), 0.55f);
  EXPECT_LE(std::abs(first.point.z + 0.2f), 0.55f);
  EXPECT_TRUE(hit.other_collider == static_cast<Component*>(ground_log.object().get<Collider>()));

  const Contact& felt = ground_log.first(Kind::CollisionEnter)->contact;
  EXPECT_NEAR(felt.relative_velocity.y, -hit.relative_velocity.y, 1e-4f);
  ASSERT_FALSE(felt.points.empty());
  EXPECT_LT(glm::dot(felt.points.front().normal, glm::vec3(0, 1, 0)), -0.99f);
  EXPECT_TRUE(felt.other_collider == static_cast<Component*>(&crate_box));
  EXPECT_EQ(felt.other->name(), "crate");

  EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
}

// A body's colliders are parts of one Bullet body; a report names the part
// that touched, and reaches both the part's object and the body's.
TEST_F(CollisionReports, CompoundPartsAreReportedByTheColliderThatTouched) {
  SceneObject& car = make("car", {0, 0, 0});
  ContactLog& car_log = car.add<ContactLog>();
  body(car, true);
  SceneObject& front = make("front", {2, 0, 0}, &car);
  ContactLog& front_log = front.add<ContactLog>();
  BoxCollider& front_box = box(front, glm::vec3(1));
  SceneObject& back = make("back", {-2, 0, 0}, &car);
  ContactLog& back_log = back.add<ContactLog>();
  SphereCollider& back_ball = back.add<SphereCollider>();

  SceneObject& gate = make("gate", {-2, 0, 0});
  box(gate, glm::vec3(1), true);
  ContactLog& gate_log = gate.add<ContactLog>();

  // A falling crate of two parts, only its foot reaching the front part.
  SceneObject& crate = make("crate", {2, 2, 0});
  body(crate);
  SceneObject& foot = make("foot", {2, 1.5f, 0}, &crate);
  BoxCollider& foot_box = box(foot, glm::vec3(0.4f));
  SceneObject& hat = make("hat", {2, 2.5f, 0}, &crate);
  box(hat, glm::vec3(0.4f));

  rt.run_frames(100);

  ASSERT_NE(gate_log.first(Kind::TriggerEnter), nullptr);
  EXPECT_TRUE(gate_log.first(Kind::TriggerEnter)->contact.other_collider ==
              static_cast<Component*>(&back_ball));
  EXPECT_EQ(back_log.story(),
            (std::vector<std::string>{"trigger enter gate", "trigger stay gate"}));

  ASSERT_NE(front_log.first(Kind::CollisionEnter), nullptr);
  EXPECT_TRUE(front_log.first(Kind::CollisionEnter)->contact.other_collider ==
              static_cast<Component*>(&foot_box));
  EXPECT_EQ(front_log.story(),
            (std::vector<std::string>{"collision enter foot", "collision stay foot"}));

  // The body's object hears of every part's contacts.
  EXPECT_EQ(car_log.count(Kind::TriggerEnter), 1);
  EXPECT_EQ(car_log.count(Kind::CollisionEnter), 1);
  EXPECT_TRUE(car_log.first(Kind::CollisionEnter)->contact.other == &foot);
  EXPECT_EQ(front_box.attached_body(), car.get<RigidBody>());
}

// A zone's parent is given a body while a crate lies in the zone: the body's
// object hears the zone's contact from then on.
TEST_F(CollisionReports, ABodyGivenToATriggersParentHearsItsStandingContact) {
  ground();
  SceneObject& post = make("post", {0, 0.5f, 0});
  ContactLog& post_log = post.add<ContactLog>();
  SceneObject& zone = make("zone", {0, 0.5f, 0}, &post);
  // Clear of the ground, which it would meet once it moves with a body.
  box(zone, {3, 0.8f, 3}, true);
  SceneObject& crate = make("crate", {0, 0.5f, 0});
  body(crate);
  box(crate, glm::vec3(1));
  rt.run_frames(30);
  ASSERT_TRUE(post_log.events.empty());

  body(post, true);
  rt.run_frames(3);

  EXPECT_EQ(post_log.story(), std::vector<std::string>{"trigger stay crate"});
  EXPECT_EQ(post_log.count(Kind::TriggerStay), 3);
}

// A trigger moving with a body reports what it overlaps and holds nothing up.
TEST_F(CollisionReports, TriggerOnABodyPushesNothing) {
  SceneObject& g = ground();
  ContactLog& ground_log = g.add<ContactLog>();
  SceneObject& crate = make("crate", {0, 4, 0});
  ContactLog& crate_log = crate.add<ContactLog>();
  body(crate);
  box(crate, glm::vec3(1));
  SceneObject& aura = make("aura", {0, 4, 0}, &crate);
  SphereCollider& sense = aura.add<SphereCollider>();
  sense.radius = 3;
  sense.is_trigger = true;

  rt.run_frames(150);

  EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
  const ContactEvent* sensed = crate_log.first(Kind::TriggerEnter);
  ASSERT_NE(sensed, nullptr);
  EXPECT_EQ(sensed->other, "ground");
  // The aura reached the ground well before the crate did.
  EXPECT_LT(sensed->frame, crate_log.first(Kind::CollisionEnter)->frame - 5);
  EXPECT_EQ(ground_log.first(Kind::TriggerEnter)->other, "aura");
}

class Thrower : public Component {
 public:
  static constexpr const char* kTypeName = "Thrower";
  void on_trigger_enter(const Contact&) override { throw Fault("boom"); }
};

TEST_F(CollisionReports, AFaultInAHookIsOneErrorLineAndTheOthersStillHear) {
  SceneObject& zone = make("zone", {0, 0, 0});
  box(zone, glm::vec3(2), true);
  SceneObject& mover = make("mover", {0, 0, 0});
  body(mover, true);
  box(mover, glm::vec3(1));
  mover.add<Thrower>();
  ContactLog& log = mover.add<ContactLog>();

  rt.run_frames(5);

  EXPECT_EQ(rt.error_log().lines(),
            (std::vector<std::string>{"[Thrower on /mover] trigger enter: boom"}));
  EXPECT_EQ(log.count(Kind::TriggerEnter), 1);
  EXPECT_EQ(log.count(Kind::TriggerStay), 4);
}

}  // namespace
}  // namespace curb::testing
