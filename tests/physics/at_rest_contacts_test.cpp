#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/physics/physics_fixture.h"

namespace glm {
// Velocities print as numbers in failure messages.
inline void PrintTo(const vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

namespace curb::testing {
namespace {

using Kind = ContactKind;
using Lines = std::vector<std::string>;

// What `log` heard from `other` after frame `since`, a run of stays as one line.
Lines heard_from(const ContactLog& log, const std::string& other, std::int64_t since) {
  static constexpr const char* kNames[] = {"trigger enter",   "trigger stay",   "trigger exit",
                                           "collision enter", "collision stay", "collision exit"};
  Lines lines;
  for (const ContactEvent& e : log.events) {
    if (e.frame <= since || e.other != other) continue;
    const std::string line = kNames[static_cast<int>(e.kind)];
    const bool stay = e.kind == Kind::TriggerStay || e.kind == Kind::CollisionStay;
    if (stay && !lines.empty() && lines.back() == line) continue;
    lines.push_back(line);
  }
  return lines;
}

std::vector<const ContactEvent*> stays_since(const ContactLog& log, std::int64_t since) {
  std::vector<const ContactEvent*> stays;
  for (const ContactEvent& e : log.events) {
    if (e.frame > since && e.kind == Kind::CollisionStay) stays.push_back(&e);
  }
  return stays;
}

bool same_points(const Contact& a, const Contact& b) {
  if (a.points.size() != b.points.size()) return false;
  for (std::size_t i = 0; i < a.points.size(); ++i) {
    if (a.points[i].point != b.points[i].point || a.points[i].normal != b.points[i].normal) {
      return false;
    }
  }
  return true;
}

class AtRest : public PhysicsTest {
 protected:
  // Runs frames until physics stops writing the object's transform back: its
  // body has fallen asleep.
  bool settled(const SceneObject& o) {
    for (int i = 0; i < 600; ++i) {
      const std::uint32_t version = o.transform_version();
      rt.run_frame();
      if (o.transform_version() == version) return true;
    }
    return false;
  }
};

// How a body comes to rest on the ground.
struct Sleeper {
  const char* what;
  std::function<void(SceneObject&)> shape;
  glm::vec3 start;
  glm::vec3 velocity;
};

void PrintTo(const Sleeper& row, std::ostream* os) {
  *os << row.what;
}

class AsleepOnTheGround : public AtRest, public ::testing::WithParamInterface<Sleeper> {};

// Once asleep, the pair is reported every step as Bullet holds it: the points
// of the step it fell asleep in, and no speed at all, from either side.
TEST_P(AsleepOnTheGround, StaysEveryStepWithTheSamePointsAndNoSpeed) {
  const Sleeper& row = GetParam();
  SceneObject& g = ground();
  ContactLog& ground_log = g.add<ContactLog>();
  SceneObject& thing = make("thing", row.start);
  ContactLog& log = thing.add<ContactLog>();
  body(thing).set_velocity(row.velocity);
  row.shape(thing);
  ASSERT_TRUE(settled(thing));
  const std::int64_t since = rt.time().frame();
  for (const ContactLog* side : {&log, &ground_log}) {
    ASSERT_EQ(stays_since(*side, since - 1).size(), 1u) << "a stay in the step it fell asleep";
  }
  // What each side heard in the step it fell asleep.
  const Contact asleep_to_thing = stays_since(log, since - 1)[0]->contact;
  const Contact asleep_to_ground = stays_since(ground_log, since - 1)[0]->contact;
  ASSERT_FALSE(asleep_to_thing.points.empty());

  rt.run_frames(5);

  EXPECT_EQ(heard_from(log, "ground", since), (Lines{"collision stay"}));
  EXPECT_EQ(heard_from(ground_log, "thing", since), (Lines{"collision stay"}));
  for (const ContactLog* side : {&log, &ground_log}) {
    SCOPED_TRACE("told to " + side->object().name());
    const Contact& asleep = side == &log ? asleep_to_thing : asleep_to_ground;
    std::vector<glm::vec3> speeds;
    for (const ContactEvent* stay : stays_since(*side, since)) {
      speeds.push_back(stay->contact.relative_velocity);
      EXPECT_TRUE(same_points(stay->contact, asleep)) << "frame " << stay->frame;
    }
    EXPECT_EQ(speeds, std::vector<glm::vec3>(5, glm::vec3(0)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sleepers, AsleepOnTheGround,
    ::testing::Values(Sleeper{"box_dropped",
                              [](SceneObject& o) { o.add<BoxCollider>(); },
                              {0, 0.6f, 0},
                              glm::vec3(0)},
                      // Bullet puts a ball to sleep while it still rolls slowly.
                      Sleeper{"ball_rolled",
                              [](SceneObject& o) { o.add<SphereCollider>(); },
                              {0, 0.5f, 0},
                              {0.4f, 0, 0}}),
    [](const auto& info) { return std::string(info.param.what); });

struct Resting {
  SceneObject* ground;
  SceneObject* crate;
  SceneObject* halo;
};

// A change made while a crate sleeps on the ground inside a static trigger,
// and what is heard over the next three frames.
struct Change {
  const char* what;
  std::function<void(Runtime&, Resting&)> act;
  Lines crate_from_ground;
  Lines crate_from_halo;
  Lines ground_from_crate;
  // From a trigger the change makes.
  Lines crate_from_zone = {};
  // Further checks on what the crate heard after frame `since`.
  std::function<void(const ContactLog&, std::int64_t since)> also = nullptr;
};

void PrintTo(const Change& row, std::ostream* os) {
  *os << row.what;
}

class ChangedAtRest : public AtRest, public ::testing::WithParamInterface<Change> {};

TEST_P(ChangedAtRest, IsReportedAsPhysicsFindsIt) {
  const Change& row = GetParam();
  SceneObject& g = ground();
  ContactLog& ground_log = g.add<ContactLog>();
  SceneObject& halo = make("halo", {0, 0.5f, 0});
  box(halo, glm::vec3(3), true);
  SceneObject& crate = make("crate", {0, 0.6f, 0});
  ContactLog& log = crate.add<ContactLog>();
  body(crate);
  box(crate, glm::vec3(1));
  ASSERT_TRUE(settled(crate));
  rt.run_frame();
  ASSERT_EQ(heard_from(log, "ground", rt.time().frame() - 1), (Lines{"collision stay"}));
  ASSERT_EQ(heard_from(log, "halo", rt.time().frame() - 1), (Lines{"trigger stay"}));

  Resting scene{&g, &crate, &halo};
  row.act(rt, scene);
  const std::int64_t since = rt.time().frame();
  rt.run_frames(3);

  EXPECT_EQ(heard_from(log, "ground", since), row.crate_from_ground);
  EXPECT_EQ(heard_from(log, "halo", since), row.crate_from_halo);
  EXPECT_EQ(heard_from(log, "zone", since), row.crate_from_zone);
  EXPECT_EQ(heard_from(ground_log, "crate", since), row.ground_from_crate);
  if (row.also) row.also(log, since);
}

SceneObject& trigger_box(Runtime& rt, const std::string& name, glm::vec3 at, glm::vec3 size) {
  SceneObject& o = rt.create_object(name);
  o.set_position(at);
  BoxCollider& c = o.add<BoxCollider>();
  c.size = size;
  c.is_trigger = true;
  return o;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedAtRest,
    ::testing::Values(
        Change{"nothing",
               [](Runtime&, Resting&) {},
               {"collision stay"},
               {"trigger stay"},
               {"collision stay"}},
        Change{"ground_collider_disabled",
               [](Runtime&, Resting& s) { s.ground->get<BoxCollider>()->set_enabled(false); },
               {"collision exit"},
               {"trigger stay"},
               {"collision exit"}},
        // Nothing wakes for a trigger going: Bullet is asked again without a step.
        Change{"halo_collider_disabled",
               [](Runtime&, Resting& s) { s.halo->get<BoxCollider>()->set_enabled(false); },
               {"collision stay"},
               {"trigger exit"},
               {"collision stay"}},
        Change{"trigger_added_over_the_crate",
               [](Runtime& rt, Resting&) {
                 trigger_box(rt, "zone", {0, 0.5f, 0}, glm::vec3(2));
               },
               {"collision stay"},
               {"trigger stay"},
               {"collision stay"},
               {"trigger enter", "trigger stay"}},
        // Gone at the end of the next frame: one more stay, then the exits.
        Change{"crate_collider_destroyed",
               [](Runtime& rt, Resting& s) { rt.destroy(*s.crate->get<BoxCollider>()); },
               {"collision stay", "collision exit"},
               {"trigger stay", "trigger exit"},
               {"collision stay", "collision exit"}},
        Change{"crate_slid_sideways_by_code",
               [](Runtime&, Resting& s) {
                 s.crate->set_position(s.crate->position() + glm::vec3(0.5f, 0, 0));
               },
               {"collision stay"},
               {"trigger stay"},
               {"collision stay"},
               {},
               [](const ContactLog& log, std::int64_t since) {
                 // The points are under the crate where it now stands.
                 for (const ContactEvent* stay : stays_since(log, since)) {
                   ASSERT_FALSE(stay->contact.points.empty());
                   for (const ContactPoint& p : stay->contact.points) {
                     EXPECT_NEAR(p.point.x, 0.5f, 0.55f) << "frame " << stay->frame;
                   }
                 }
               }},
        Change{"crate_lifted_away_by_code",
               [](Runtime&, Resting& s) {
                 s.crate->set_position({0, 10, 0});
               },
               {"collision exit"},
               {"trigger exit"},
               {"collision exit"}},
        Change{"ground_lowered_by_code",
               [](Runtime&, Resting& s) {
                 s.ground->set_position({0, -1.5f, 0});
               },
               {"collision exit"},
               {"trigger stay"},
               {"collision exit"}}),
    [](const auto& info) { return std::string(info.param.what); });

// No one listens while a crate falls asleep in a trigger on the ground; each
// listener added, disabled or enabled then counts from the next step.
TEST_F(AtRest, ListenersComingAndGoingWhileAllRestsCountFromTheNextStep) {
  ground();
  SceneObject& halo = make("halo", {0, 0.5f, 0});
  box(halo, glm::vec3(3), true);
  SceneObject& crate = make("crate", {0, 0.6f, 0});
  body(crate);
  box(crate, glm::vec3(1));
  ASSERT_TRUE(settled(crate));
  rt.run_frames(3);

  ContactLog& halo_log = halo.add<ContactLog>();
  std::int64_t since = rt.time().frame();
  rt.run_frames(3);
  EXPECT_EQ(heard_from(halo_log, "crate", since), (Lines{"trigger stay"}));
  EXPECT_EQ(halo_log.events.size(), 3u);

  halo_log.set_enabled(false);
  halo_log.events.clear();
  rt.run_frames(3);
  EXPECT_TRUE(halo_log.events.empty());
  halo_log.set_enabled(true);
  since = rt.time().frame();
  rt.run_frames(2);
  EXPECT_EQ(heard_from(halo_log, "crate", since), (Lines{"trigger stay"}));

  ContactLog& crate_log = crate.add<ContactLog>();
  since = rt.time().frame();
  rt.run_frames(2);
  EXPECT_EQ(heard_from(crate_log, "ground", since), (Lines{"collision stay"}));
  const std::vector<const ContactEvent*> stays = stays_since(crate_log, since);
  ASSERT_EQ(stays.size(), 2u);
  EXPECT_FALSE(stays.front()->contact.points.empty());
}

// A kinematic body that stands still sleeps after one still step; its
// trigger contact goes on being reported, and ends when it moves again.
TEST_F(AtRest, StillKinematicBodyInATriggerStaysUntilItMoves) {
  SceneObject& gate = make("gate", {0, 0, 0});
  box(gate, glm::vec3(2), true);
  ContactLog& gate_log = gate.add<ContactLog>();
  SceneObject& cart = make("cart", {0, 0, 0});
  ContactLog& cart_log = cart.add<ContactLog>();
  body(cart, true);
  box(cart, glm::vec3(1));

  rt.run_frames(20);
  EXPECT_EQ(heard_from(cart_log, "gate", 0), (Lines{"trigger enter", "trigger stay"}));
  EXPECT_EQ(cart_log.count(Kind::TriggerStay), 19);
  EXPECT_EQ(gate_log.count(Kind::TriggerStay), 19);

  const std::int64_t since = rt.time().frame();
  cart.set_position({5, 0, 0});
  rt.run_frames(3);
  EXPECT_EQ(heard_from(cart_log, "gate", since), (Lines{"trigger exit"}));
  EXPECT_EQ(heard_from(gate_log, "cart", since), (Lines{"trigger exit"}));
}

// Components that override one contact hook each.
class HearsEnter : public Component {
 public:
  static constexpr const char* kTypeName = "HearsEnter";
  int heard = 0;
  void on_collision_enter(const Contact&) override { ++heard; }
};

class HearsStay : public Component {
 public:
  static constexpr const char* kTypeName = "HearsStay";
  int heard = 0;
  void on_collision_stay(const Contact&) override { ++heard; }
};

// It has the hook of the type it is made from.
class StayHeir : public HearsStay {
 public:
  static constexpr const char* kTypeName = "StayHeir";
};

class HearsExit : public Component {
 public:
  static constexpr const char* kTypeName = "HearsExit";
  int heard = 0;
  void on_collision_exit(const Contact&) override { ++heard; }
};

// Each component hears the hooks its type has, beside others that have other
// ones, also when it joins an object after the contact began.
TEST_F(AtRest, EachComponentHearsTheHooksItOverrides) {
  SceneObject& g = ground();
  SceneObject& crate = make("crate", {0, 0.6f, 0});
  HearsEnter& enter = crate.add<HearsEnter>();
  HearsStay& stay = crate.add<HearsStay>();
  StayHeir& heir = crate.add<StayHeir>();
  ContactLog& log = crate.add<ContactLog>();
  body(crate);
  box(crate, glm::vec3(1));
  ASSERT_TRUE(settled(crate));
  rt.run_frames(3);

  EXPECT_EQ(enter.heard, 1);
  EXPECT_EQ(stay.heard, log.count(Kind::CollisionStay));
  EXPECT_EQ(heir.heard, stay.heard);
  EXPECT_GT(stay.heard, 3);

  // The ground had nothing that hears contacts until now.
  HearsStay& late = g.add<HearsStay>();
  HearsExit& late_exit = g.add<HearsExit>();
  rt.run_frames(4);
  EXPECT_EQ(late.heard, 4);

  crate.set_position({0, 10, 0});
  rt.run_frames(2);
  EXPECT_EQ(late.heard, 4);
  EXPECT_EQ(late_exit.heard, 1);
}

}  // namespace
}  // namespace curb::testing
