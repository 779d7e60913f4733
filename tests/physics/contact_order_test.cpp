#include <functional>
#include <string>
#include <vector>

#include "tests/physics/physics_fixture.h"

namespace curb::testing {
namespace {

using Kind = ContactKind;
using Lines = std::vector<std::string>;

constexpr const char* kNames[] = {"trigger enter",   "trigger stay",   "trigger exit",
                                  "collision enter", "collision stay", "collision exit"};

// What `log` heard on `frame`, in the order it heard it.
Lines heard_on(const ContactLog& log, std::int64_t frame) {
  Lines lines;
  for (const ContactEvent& e : log.events) {
    if (e.frame == frame)
      lines.push_back(std::string(kNames[static_cast<int>(e.kind)]) + " " + e.other);
  }
  return lines;
}

class ContactOrder : public PhysicsTest {
 protected:
  SceneObject& cart(const std::string& name, glm::vec3 at) {
    SceneObject& o = make(name, at);
    body(o, true);
    box(o, glm::vec3(1));
    return o;
  }
};

// Three carts stand in one zone. Reports within a step come in the order the
// colliders first entered the world, whatever order Bullet holds the pairs
// in once one has left and come back.
TEST_F(ContactOrder, ReportsOfAStepComeInTheOrderTheCollidersEntered) {
  SceneObject& zone = make("zone", {0, 0, 0});
  box(zone, glm::vec3(10), true);
  ContactLog& log = zone.add<ContactLog>();
  SceneObject& a = cart("a", {-2, 0, 0});
  cart("b", {0, 0, 0});
  cart("c", {2, 0, 0});
  rt.run_frames(3);
  EXPECT_EQ(heard_on(log, 1), (Lines{"trigger enter a", "trigger enter b", "trigger enter c"}));
  EXPECT_EQ(heard_on(log, 3), (Lines{"trigger stay a", "trigger stay b", "trigger stay c"}));

  a.set_position({30, 0, 0});
  rt.run_frame();
  EXPECT_EQ(heard_on(log, 4), (Lines{"trigger stay b", "trigger stay c", "trigger exit a"}));
  rt.run_frames(2);
  EXPECT_EQ(heard_on(log, 6), (Lines{"trigger stay b", "trigger stay c"}));

  a.set_position({-2, 0, 0});
  rt.run_frame();
  EXPECT_EQ(heard_on(log, 7), (Lines{"trigger enter a", "trigger stay b", "trigger stay c"}));
  rt.run_frames(2);
  EXPECT_EQ(heard_on(log, 9), (Lines{"trigger stay a", "trigger stay b", "trigger stay c"}));
}

// A crate lies on a slab that turns into a trigger: in that one step the
// pair begins again as the other kind, its enter told before the old exit.
TEST_F(ContactOrder, APairThatTurnsTriggerEndsAndBeginsInOneStep) {
  SceneObject& g = ground();
  ContactLog& ground_log = g.add<ContactLog>();
  SceneObject& crate = make("crate", {0, 0.6f, 0});
  ContactLog& crate_log = crate.add<ContactLog>();
  body(crate);
  box(crate, glm::vec3(1));
  rt.run_frames(30);
  ASSERT_EQ(heard_on(crate_log, 30), (Lines{"collision stay ground"}));

  g.get<BoxCollider>()->is_trigger = true;
  rt.run_frame();

  EXPECT_EQ(heard_on(crate_log, 31), (Lines{"trigger enter ground", "collision exit ground"}));
  EXPECT_EQ(heard_on(ground_log, 31), (Lines{"trigger enter crate", "collision exit crate"}));
  rt.run_frame();
  EXPECT_EQ(heard_on(crate_log, 32), (Lines{"trigger stay ground"}));
}

// A crate's only collider gives way to another in one step: Bullet builds
// the crate's body and its one manifold with the ground again, and the old
// collider's contact ends as the new one's begins.
TEST_F(ContactOrder, ABodysColliderSwappedInOneStepEndsOneContactAndBeginsAnother) {
  SceneObject& g = ground();
  ContactLog& log = g.add<ContactLog>();
  SceneObject& crate = make("crate", {0, 0.5f, 0});
  body(crate);
  BoxCollider& old_box = box(crate, glm::vec3(1));
  rt.run_frames(30);
  ASSERT_EQ(heard_on(log, 30), (Lines{"collision stay crate"}));

  old_box.set_enabled(false);
  BoxCollider& new_box = crate.add<BoxCollider>();
  rt.run_frames(2);

  EXPECT_EQ(heard_on(log, 31), (Lines{"collision enter crate", "collision exit crate"}));
  EXPECT_EQ(heard_on(log, 32), (Lines{"collision stay crate"}));
  const ContactEvent& enter = log.events.end()[-3];
  const ContactEvent& exit = log.events.end()[-2];
  EXPECT_TRUE(enter.contact.other_collider == static_cast<Component*>(&new_box));
  EXPECT_TRUE(exit.contact.other_collider == static_cast<Component*>(&old_box));
}

// Acts on the first stay it hears in frame `frame`.
class Meddler : public Component {
 public:
  static constexpr const char* kTypeName = "Meddler";
  std::int64_t frame = 0;
  std::function<void()> act;
  void on_trigger_stay(const Contact&) override { heard(); }
  void on_collision_stay(const Contact&) override { heard(); }

 private:
  void heard() {
    if (runtime().time().frame() != frame || !act) return;
    act();
    act = nullptr;
  }
};

struct Meddling {
  const char* what;
  // Moves a cart along every frame, so that each step reads Bullet's pairs
  // afresh; else all rests and the last step's pairs are told again.
  bool moving;
  // Who the meddler is on: a zone told of an earlier pair, the slab told of
  // the crate's pair just before the crate, or the crate itself, ahead of its
  // listener.
  const char* meddler_on;
  // The crate's listener before, if any, and what the meddler does to it.
  enum class Ear { None, On, Off } ear;
  std::function<void(SceneObject& crate)> act;
  // What the crate's listener hears in that step and in the next.
  Lines then;
  Lines after;
};

void PrintTo(const Meddling& row, std::ostream* os) {
  *os << row.what;
}

class MidReport : public ContactOrder, public ::testing::WithParamInterface<Meddling> {};

// A hook changes who hears a pair told after it in the same step: the pair is
// told to whoever hears it when its turn comes, but not to components added
// to the object being told.
TEST_P(MidReport, APairIsToldToWhoHearsItWhenItsTurnComes) {
  const Meddling& row = GetParam();
  SceneObject& zone = make("zone", {0, 0, 0});
  box(zone, glm::vec3(2), true);
  SceneObject& mover = cart("mover", {0, 0, 0});
  SceneObject& slab = make("slab", {20, -0.5f, 0});
  box(slab, {4, 1, 4});
  SceneObject& crate = make("crate", {20, 0.5f, 0});
  Meddler& meddler = rt.find_by_name(row.meddler_on)->add<Meddler>();
  if (row.ear != Meddling::Ear::None) {
    crate.add<ContactLog>().set_enabled(row.ear == Meddling::Ear::On);
  }
  body(crate);
  box(crate, glm::vec3(1));
  const auto frame = [&] {
    if (row.moving) mover.translate({0.001f, 0, 0});
    rt.run_frame();
  };
  for (int i = 0; i < 200; ++i) frame();

  meddler.frame = rt.time().frame() + 1;
  meddler.act = [&] { row.act(crate); };
  frame();
  frame();

  const ContactLog* log = crate.get<ContactLog>();
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(heard_on(*log, meddler.frame), row.then);
  EXPECT_EQ(heard_on(*log, meddler.frame + 1), row.after);
  // Heard from the start of a step, a stay carries its points.
  if (!row.after.empty()) {
    EXPECT_FALSE(log->events.back().contact.points.empty());
  }
}

void add_listener(SceneObject& crate) {
  crate.add<ContactLog>();
}

void disable_listener(SceneObject& crate) {
  crate.get<ContactLog>()->set_enabled(false);
}

void enable_listener(SceneObject& crate) {
  crate.get<ContactLog>()->set_enabled(true);
}

using Ear = Meddling::Ear;

const Lines kStay{"collision stay slab"};

INSTANTIATE_TEST_SUITE_P(
    Meddlings, MidReport,
    ::testing::Values(
        Meddling{"listener_added_while_moving", true, "zone", Ear::None, add_listener, kStay,
                 kStay},
        Meddling{"listener_added_while_all_rests", false, "zone", Ear::None, add_listener, kStay,
                 kStay},
        Meddling{"listener_disabled_while_moving", true, "zone", Ear::On, disable_listener, {}, {}},
        Meddling{
            "listener_disabled_while_all_rests", false, "zone", Ear::On, disable_listener, {}, {}},
        Meddling{"listener_added_by_the_other_side", true, "slab", Ear::None, add_listener, kStay,
                 kStay},
        Meddling{"listener_added_by_the_other_side_while_all_rests", false, "slab", Ear::None,
                 add_listener, kStay, kStay},
        Meddling{"listener_added_by_a_component_of_its_object",
                 true,
                 "crate",
                 Ear::None,
                 add_listener,
                 {},
                 kStay},
        Meddling{"listener_enabled_by_a_component_of_its_object", true, "crate", Ear::Off,
                 enable_listener, kStay, kStay},
        Meddling{"listener_disabled_by_a_component_of_its_object",
                 true,
                 "crate",
                 Ear::On,
                 disable_listener,
                 {},
                 {}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace curb::testing
