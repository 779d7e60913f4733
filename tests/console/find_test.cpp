/*
 * Checks what find, roots and get report, with the console running inside the test process.
 * Objects are made either directly on the runtime or by console commands; both act on the same
 * scene, so a change made through a C++ reference shows in the next answer. Work that waits for a
 * frame, such as destroying an object or starting a clip, needs "frames" in between.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/kits/drivable_car.h"
#include "engine/kits/vehicle_controller.h"
#include "engine/physics/mesh.h"
#include "tests/console/console_fixture.h"

namespace curb::console::testing {
namespace {

using nlohmann::ordered_json;

TEST_F(ConsoleTest, FindAnswersEveryObjectATargetMatchesShownOrHiddenInSceneOrder) {
  SceneObject& a = rt.create_object("A");
  SceneObject& b = rt.create_object("B", &a);
  rt.create_object("Twin", &b).set_tag("Enemy");
  SceneObject& later = rt.create_object("Twin");
  later.set_tag("Enemy");
  // The later object gets its Probe first, so the expected order /A/B, /Twin cannot come from the
  // order in which components were added.
  later.add<Probe>();
  b.add<Probe>();
  // Hides B and the inner Twin through their parent, yet the rows below still expect them.
  a.set_active(false);

  struct Row {
    const char* target;
    std::vector<std::string> paths;
  };
  // The inner Twin is tagged but has no Probe, so adding the type drops it. A well-formed target
  // that matches nothing succeeds with an empty list.
  const Row rows[] = {
      {"#Twin", {"/A/B/Twin", "/Twin"}},
      {"tag:Enemy", {"/A/B/Twin", "/Twin"}},
      {"@Probe", {"/A/B", "/Twin"}},
      {"/A/B", {"/A/B"}},
      {"/A/B/", {"/A/B"}},  // as the path lookup reads it
      // With a type: those carrying it, as components.
      {"@Probe:Probe", {"/A/B:Probe", "/Twin:Probe"}},
      {"tag:Enemy:Probe", {"/Twin:Probe"}},
      {"#Nobody", {}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ok(std::string("find ") + row.target), (ordered_json{{"paths", row.paths}}))
        << row.target;
  }
  EXPECT_EQ(fail("find @Spaceship"), "unknown type \"Spaceship\"");
  // The unknown type is refused even though #Twin by itself matches.
  EXPECT_EQ(fail("find #Twin:Spaceship"), "unknown type \"Spaceship\"");
  EXPECT_EQ(fail("find Twin"), "unknown target \"Twin\": a target starts with /, #, @ or tag:");
  EXPECT_EQ(fail("find"), "missing target (usage: find <target>)");

  // Destroyed at the end of the frame, then no longer found.
  ok("destroy /Twin");
  ok("frames 1");
  EXPECT_EQ(ok("find #Twin"), (ordered_json{{"paths", {"/A/B/Twin"}}}));
}

TEST_F(ConsoleTest, RootsAnswerTheSceneRootsInOrder) {
  EXPECT_EQ(ok("roots"), (ordered_json{{"roots", ordered_json::array()}}));
  ok("new Menu");
  ok("new Panel /Menu");
  ok("new Hud");
  ok("hide /Hud");
  // Panel is left out as a child, while the hidden Hud stays.
  EXPECT_EQ(ok("roots"), (ordered_json{{"roots", {"/Menu", "/Hud"}}}));
  EXPECT_EQ(fail("roots now"), "too many arguments (usage: roots)");
}

TEST_F(ConsoleTest, GetAnswersAnAnimatorsParametersAndTheClipItPlays) {
  SceneObject& contact = rt.create_object("Contact");
  auto& animator = contact.add<Animator>();
  // Each clip brings a parameter of its own name, in clip order.
  animator.clips = {{"Talk", 0.5f, {}}, {"Idle", 2.0f, {}}};
  auto answer = ok("get /Contact");
  EXPECT_EQ(answer["parameters"], (ordered_json{{"Talk", false}, {"Idle", false}}));
  EXPECT_EQ(answer["clip"], nullptr);

  animator.set_bool("Talk", true);
  EXPECT_EQ(ok("get /Contact")["parameters"]["Talk"], true);
  ok("frames 1");  // the controller clears it and starts its clip
  answer = ok("get /Contact");
  EXPECT_EQ(answer["parameters"]["Talk"], false);
  EXPECT_EQ(answer["clip"], "Talk");
  // At 60 frames a second the clip lasts 30 frames, so 31 go past its end.
  ok("frames 31");  // half a second: the clip has played
  EXPECT_EQ(ok("get /Contact")["clip"], nullptr);
}

TEST_F(ConsoleTest, GetAnswersACarsDrivingFlag) {
  rt.create_object("Car").add<DrivableCar>();
  EXPECT_EQ(ok("get /Car")["driving"], true);
  // The flag belongs to the runtime's vehicle controller, so changing it there changes the car's
  // answer.
  vehicle_controller(rt).set_driving(false);
  EXPECT_EQ(ok("get /Car")["driving"], false);
  ok("new Wall");
  EXPECT_FALSE(ok("get /Wall").contains("driving"));
}

TEST_F(ConsoleTest, GetAnswersAMeshsVertexCountAndBounds) {
  auto& mesh = rt.create_object("Body").add<Mesh>();
  mesh.shape = MeshShape::Box;
  mesh.size = {2, 1, 4};
  auto answer = ok("get /Body");
  EXPECT_EQ(answer["vertices"], mesh.vertices().size());
  EXPECT_GT(answer["vertices"].get<int>(), 0);
  // The box is centred on its origin, so each bound is half the size: 2, 1 and 4 give 1, 0.5 and 2
  // either way.
  EXPECT_EQ(answer["bounds"],
            ordered_json::parse(R"({"min": [-1, -0.5, -2], "max": [1, 0.5, 2]})"));

  // A dent moves vertices; the bounds follow once recomputed, as the damage does.
  std::vector<glm::vec3> dented = mesh.vertices();
  // Only vertices behind -1.5 move, which brings the lowest z from -2 to -1.5.
  for (glm::vec3& v : dented) v.z = std::max(v.z, -1.5f);
  mesh.set_vertices(dented);
  mesh.recalculate_bounds();
  EXPECT_EQ(ok("get /Body")["bounds"]["min"], ordered_json::parse("[-1, -0.5, -1.5]"));
}

}  // namespace
}  // namespace curb::console::testing
