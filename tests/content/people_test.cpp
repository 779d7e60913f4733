#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/mesh.h"
#include "tests/content/content_fixture.h"

namespace content_test {
namespace {

const curb::SceneObject* below(const curb::SceneObject& o, const std::string& name) {
  for (const curb::SceneObject* c : o.children()) {
    if (c->name() == name) return c;
    if (const curb::SceneObject* deeper = below(*c, name)) return deeper;
  }
  return nullptr;
}

// The biggest mesh at or below the object: his shirt or coat.
glm::vec3 clothes(const curb::SceneObject& o) {
  glm::vec3 colour(0);
  float biggest = 0;
  const auto look = [&](const curb::SceneObject& at, const auto& self) -> void {
    if (const curb::Mesh* m = at.get<curb::Mesh>()) {
      const glm::vec3 size = m->bounds().size();
      if (size.x * size.y * size.z > biggest) {
        biggest = size.x * size.y * size.z;
        colour = glm::vec3(m->color);
      }
    }
    for (const curb::SceneObject* c : at.children()) self(*c, self);
  };
  look(o, look);
  return colour;
}

// Who a player meets in a level is built as the characters are, a head, arms
// and legs on a body, and is told apart at a glance by his clothes: the
// contact, a passer-by and an enemy each wear their own colour, and none the
// player's.
TEST_F(ShippedGame, TheContactPassersByAndEnemiesAreBuiltAsPeopleInClothesOfTheirOwn) {
  say("prefs set int Vehicle 1");
  say("prefs set int Level 7");
  say("load \"Level7\"");
  say("frames 2");
  struct Who {
    const char* name;
    glm::vec3 colour{0};
  };
  std::vector<Who> people = {{"Contact"}, {"Passer-by 0"}, {"Dealer 0"}, {"Walker Vinnie"}};
  for (Who& who : people) {
    const curb::SceneObject* o = rt->find_by_name(who.name);
    ASSERT_NE(o, nullptr) << who.name;
    for (const char* part : {"Head", "Left Arm", "Right Arm", "Left Leg", "Right Leg"}) {
      const curb::SceneObject* p = below(*o, part);
      ASSERT_NE(p, nullptr) << who.name << " has no " << part;
      EXPECT_NE(p->get<curb::Mesh>(), nullptr) << who.name << "'s " << part << " is not drawn";
    }
    who.colour = clothes(*o);
  }
  for (std::size_t i = 0; i < people.size(); ++i) {
    for (std::size_t j = i + 1; j < people.size(); ++j) {
      const glm::vec3 gap = glm::abs(people[i].colour - people[j].colour);
      EXPECT_GT(std::max({gap.r, gap.g, gap.b}), 0.2f)
          << people[i].name << " and " << people[j].name << " dress alike";
    }
  }
}

}  // namespace
}  // namespace content_test
