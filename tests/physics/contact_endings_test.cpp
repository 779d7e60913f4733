/*
 * Settles a crate on the ground inside a trigger zone, lets one table row's action disturb that,
 * and compares what the logs of crate, ground and zone gain over the next three frames with the
 * lines the row lists. Logged events are folded into sets, so their order and the number of stays
 * do not matter. A set would also hide a repeated exit, so exits are counted beside it. The frame
 * number read right after the action divides old events from new ones.
 */
#include <algorithm>
#include <functional>
#include <set>

#include "tests/physics/physics_fixture.h"

namespace curb::testing {
namespace {

using Lines = std::set<std::string>;

struct Scene {
  SceneObject* crate;
  SceneObject* zone;
};

struct Ending {
  // Becomes the test's name through the generator at the end of the table, so it must be unique
  // and hold only letters, digits and underscores.
  const char* what;
  std::function<void(Runtime&, Scene&)> act;
  // What each side hears in the frames after; none for a log that is gone.
  std::optional<Lines> crate_hears;
  Lines ground_hears;
  Lines zone_hears;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Ending.
void PrintTo(const Ending& row, std::ostream* os) {
  *os << row.what;
}

class ContactEndings : public PhysicsTest, public ::testing::WithParamInterface<Ending> {
 protected:
  // Adds to `exits` without clearing it, so callers zero the counter before each log.
  static Lines heard_since(const ContactLog& log, std::int64_t frame, int* exits) {
    // Indexed by the numeric value of the kind, so the names must keep the enum's order.
    static constexpr const char* kNames[] = {"trigger enter",   "trigger stay",   "trigger exit",
                                             "collision enter", "collision stay", "collision exit"};
    Lines lines;
    for (const ContactEvent& e : log.events) {
      // Strictly later: passing the current frame less one keeps just the last frame's events.
      if (e.frame <= frame) continue;
      lines.insert(std::string(kNames[static_cast<int>(e.kind)]) + " " + e.other);
      const bool exit = e.kind == ContactKind::TriggerExit || e.kind == ContactKind::CollisionExit;
      *exits += exit ? 1 : 0;
    }
    return lines;
  }
};

// A crate rests on the ground inside a trigger zone; then one side stops
// taking part. Each pair it was in ends with one exit on the sides still there.
TEST_P(ContactEndings, EndsEveryContactWithOneExit) {
  const Ending& row = GetParam();
  SceneObject& g = ground();
  ContactLog& ground_log = g.add<ContactLog>();
  SceneObject& zone = make("zone", {0, 1, 0});
  // Spans y from -0.5 to 2.5 and so reaches the slab too, but neither has a body and the rows
  // expect no line between them.
  box(zone, glm::vec3(3), true);
  ContactLog& zone_log = zone.add<ContactLog>();
  SceneObject& crate = make("crate", {0, 0.6f, 0});
  // Held by Ref because one row destroys the crate and its log with it.
  Ref<ContactLog> crate_log(crate.add<ContactLog>());
  body(crate);
  box(crate, glm::vec3(1));
  rt.run_frames(60);
  int settled_exits = 0;
  ASSERT_EQ(heard_since(*crate_log, rt.time().frame() - 1, &settled_exits),
            (Lines{"collision stay ground", "trigger stay zone"}));

  Scene scene{&crate, &zone};
  row.act(rt, scene);
  const std::int64_t acted = rt.time().frame();
  rt.run_frames(3);

  int exits = 0;
  // No value means the log is gone; an empty set means it is still there and must hear nothing.
  if (row.crate_hears) {
    ASSERT_TRUE(crate_log);
    // The crate is in two pairs, so its exits differ by row: two when lifted away, one when only
    // the zone's collider goes, none when hidden.
    const std::size_t expected_exits =
        std::count_if(row.crate_hears->begin(), row.crate_hears->end(),
                      [](const std::string& l) { return l.find("exit") != std::string::npos; });
    EXPECT_EQ(heard_since(*crate_log, acted, &exits), *row.crate_hears);
    EXPECT_EQ(exits, static_cast<int>(expected_exits));
  }
  exits = 0;
  EXPECT_EQ(heard_since(ground_log, acted, &exits), row.ground_hears);
  EXPECT_LE(exits, 1);
  exits = 0;
  EXPECT_EQ(heard_since(zone_log, acted, &exits), row.zone_hears);
  EXPECT_LE(exits, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ContactEndings,
    ::testing::Values(
        Ending{"crate_collider_disabled",
               [](Runtime&, Scene& s) { s.crate->get<BoxCollider>()->set_enabled(false); },
               Lines{"collision exit ground", "trigger exit zone"},
               {"collision exit crate"},
               {"trigger exit crate"}},
        Ending{"crate_hidden",
               [](Runtime&, Scene& s) { s.crate->set_active(false); },
               Lines{},
               {"collision exit crate"},
               {"trigger exit crate"}},
        // Destroyed at the end of the next frame: one more stay, then exits
        // whose other side is gone.
        Ending{"crate_destroyed",
               [](Runtime& rt, Scene& s) { rt.destroy(*s.crate); },
               std::nullopt,
               {"collision stay crate", "collision exit (gone)"},
               {"trigger stay crate", "trigger exit (gone)"}},
        Ending{"zone_collider_disabled",
               [](Runtime&, Scene& s) { s.zone->get<BoxCollider>()->set_enabled(false); },
               Lines{"collision stay ground", "trigger exit zone"},
               {"collision stay crate"},
               {"trigger exit crate"}},
        // The body is built again around the new collider: the old one's
        // contacts end, the new one's begin.
        Ending{"crate_collider_swapped_for_another",
               [](Runtime&, Scene& s) {
                 // Looked up before the add, while the crate has a single box collider; no frame
                 // runs between the two calls, so one step meets both changes.
                 s.crate->get<BoxCollider>()->set_enabled(false);
                 s.crate->add<BoxCollider>();
               },
               Lines{"collision exit ground", "collision enter ground", "collision stay ground",
                     "trigger exit zone", "trigger enter zone", "trigger stay zone"},
               {"collision exit crate", "collision enter crate", "collision stay crate"},
               {"trigger exit crate", "trigger enter crate", "trigger stay crate"}},
        Ending{"crate_lifted_away_by_code",
               [](Runtime&, Scene& s) {
                 // The crate's underside is then at 9.5, far above the zone's top at 2.5, and
                 // three frames of falling do not bring it back.
                 s.crate->set_position({0, 10, 0});
               },
               Lines{"collision exit ground", "trigger exit zone"},
               {"collision exit crate"},
               {"trigger exit crate"}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace curb::testing
