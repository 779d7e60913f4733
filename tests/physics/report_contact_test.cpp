/*
 * Calls report_contact directly, without running a frame, to check who hears a contact and what
 * they are told. Each test builds a few objects with ContactLogs, reports one or more contacts by
 * hand and reads the logs at once. Since no physics step takes part, the positions don't matter
 * and the objects needn't touch.
 */
#include "engine/physics/contact_dispatch.h"
#include "tests/physics/physics_fixture.h"

namespace curb::testing {
namespace {

using Kind = ContactKind;

class ReportContact : public PhysicsTest {};

TEST_F(ReportContact, EachKindReachesItsHookWithWhatWasGiven) {
  SceneObject& self = make("self", {0, 0, 0});
  ContactLog& log = self.add<ContactLog>();
  SceneObject& other = make("wall", {0, 0, 5});
  BoxCollider& wall = box(other, glm::vec3(1));
  const Kind kinds[] = {Kind::TriggerEnter,   Kind::TriggerStay,   Kind::TriggerExit,
                        Kind::CollisionEnter, Kind::CollisionStay, Kind::CollisionExit};
  for (Kind kind : kinds) {
    // Emptied for each kind, so that the size of 1 below also shows that no second hook was called
    // for the same report.
    log.events.clear();
    // The velocity and the point with its normal are passed in, while the wall's collider isn't:
    // report_contact finds it on the other object.
    report_contact(rt, kind, self, other, {0, 4, 0}, {{{1, 2, 3}, {0, 1, 0}}});
    ASSERT_EQ(log.events.size(), 1u) << static_cast<int>(kind);
    const ContactEvent& e = log.events.front();
    EXPECT_EQ(e.kind, kind);
    EXPECT_TRUE(e.contact.other == &other);
    EXPECT_TRUE(e.contact.other_collider == static_cast<Component*>(&wall));
    EXPECT_EQ(e.contact.relative_velocity, glm::vec3(0, 4, 0));
    ASSERT_EQ(e.contact.points.size(), 1u);
    EXPECT_EQ(e.contact.points[0].point, glm::vec3(1, 2, 3));
    EXPECT_EQ(e.contact.points[0].normal, glm::vec3(0, 1, 0));
  }
}

TEST_F(ReportContact, ReachesTheBodysObjectTooButNotOtherObjects) {
  SceneObject& player = make("player", {0, 0, 0});
  ContactLog& player_log = player.add<ContactLog>();
  // The body is what makes the player a receiver: the foot's collider belongs to it. The bystander
  // has the same parent but no part in the contact.
  body(player, true);
  SceneObject& foot = make("foot", {0, 0, 0}, &player);
  ContactLog& foot_log = foot.add<ContactLog>();
  box(foot, glm::vec3(1));
  SceneObject& bystander = make("bystander", {0, 0, 0}, &player);
  ContactLog& bystander_log = bystander.add<ContactLog>();
  SceneObject& park = make("park", {0, 0, 20});

  report_contact(rt, Kind::TriggerEnter, foot, park);

  EXPECT_EQ(foot_log.story(), std::vector<std::string>{"trigger enter park"});
  EXPECT_EQ(player_log.story(), std::vector<std::string>{"trigger enter park"});
  EXPECT_TRUE(bystander_log.events.empty());
  // The other side has no collider to name.
  EXPECT_FALSE(foot_log.events.front().contact.other_collider);
}

// Its type name and the text of the Fault both show up in the expected log line.
class Thrower : public Component {
 public:
  static constexpr const char* kTypeName = "Thrower";
  void on_collision_enter(const Contact&) override { throw Fault("no enemy here"); }
};

TEST_F(ReportContact, AFaultingHookIsLoggedAndTheRestStillHear) {
  SceneObject& self = make("self", {0, 0, 0});
  // Added ahead of the log: if hooks run in that order, an exception that ended the round would
  // leave the log with a count of 0.
  self.add<Thrower>();
  ContactLog& log = self.add<ContactLog>();
  SceneObject& other = make("other", {0, 0, 0});
  EXPECT_NO_THROW(report_contact(rt, Kind::CollisionEnter, self, other));
  EXPECT_EQ(rt.error_log().lines(),
            std::vector<std::string>{"[Thrower on /self] collision enter: no enemy here"});
  EXPECT_EQ(log.count(Kind::CollisionEnter), 1);
}

TEST_F(ReportContact, HiddenAndDisabledComponentsHearNothing) {
  SceneObject& self = make("self", {0, 0, 0});
  ContactLog& off = self.add<ContactLog>();
  off.set_enabled(false);
  SceneObject& child = make("child", {0, 0, 0}, &self);
  ContactLog& child_log = child.add<ContactLog>();
  SceneObject& other = make("other", {0, 0, 0});
  // The child is still active here, so its empty log also shows that a report to a parent doesn't
  // go down to its children.
  report_contact(rt, Kind::TriggerEnter, self, other);
  // Hiding the object silences its components although the log itself stays enabled.
  child.set_active(false);
  report_contact(rt, Kind::TriggerEnter, child, other);
  EXPECT_TRUE(off.events.empty());
  EXPECT_TRUE(child_log.events.empty());
}

}  // namespace
}  // namespace curb::testing
