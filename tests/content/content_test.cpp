#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/mesh.h"
#include "engine/ui/label.h"
#include "game/combat/BagInstantiate.h"
#include "game/combat/Fight.h"
#include "game/combat/HitEnemy.h"
#include "game/combat/Level12Data.h"
#include "game/combat/Level7Data.h"
#include "game/mission/GameManager.h"
#include "game/mission/TalkingGuyScript.h"
#include "game/world/CheckPointManager.h"
#include "tests/content/content_fixture.h"

namespace content_test {
namespace {

using nlohmann::json;

std::vector<curb::SceneObject*> every_object(const curb::Runtime& rt) {
  std::vector<curb::SceneObject*> all;
  std::function<void(curb::SceneObject&)> walk = [&](curb::SceneObject& o) {
    all.push_back(&o);
    for (curb::SceneObject* c : o.children()) walk(*c);
  };
  for (curb::SceneObject* root : rt.roots()) walk(*root);
  return all;
}

std::size_t tagged(const curb::Runtime& rt, const std::string& tag) {
  std::size_t n = 0;
  for (const curb::SceneObject* o : every_object(rt)) n += o->compare_tag(tag) ? 1 : 0;
  return n;
}

// Whether (x, z) lies on one of the city's pavements (the slabs its blocks
// stand on), with a quarter of a unit to spare.
bool on_a_pavement(const curb::Runtime& rt, glm::vec3 at) {
  for (const curb::SceneObject* o : every_object(rt)) {
    if (o->name() != "Pavement") continue;
    const curb::Mesh* slab = o->get<curb::Mesh>();
    if (!slab) continue;
    const glm::vec3 c = o->position();
    if (std::abs(at.x - c.x) <= slab->size.x / 2 - 0.25f &&
        std::abs(at.z - c.z) <= slab->size.z / 2 - 0.25f) {
      return true;
    }
  }
  return false;
}

bool below(const curb::SceneObject& o, const curb::SceneObject& group) {
  for (const curb::SceneObject* p = o.parent(); p; p = p->parent()) {
    if (p == &group) return true;
  }
  return false;
}

// Every scene the game loads by name, as the level selection would load it
// (a character and a level chosen), runs ten seconds of game time on its own
// without one line in the error log.
TEST_F(ShippedGame, EveryManifestSceneRunsTenSecondsWithoutAnError) {
  const auto& entries = rt->service<curb::SceneLoader>().manifest().entries();
  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.name);
    const std::string digits = entry.name.starts_with("Level") ? entry.name.substr(5) : "1";
    say("prefs set int Vehicle 3");
    say("prefs set int Level " + digits);
    say("load \"" + entry.name + "\"");
    say("frames 1");
    EXPECT_EQ(rt->scene_name(), entry.name);
    say("seconds 10");
    EXPECT_EQ(say("errors")["lines"], json::array()) << entry.name;
  }
}

// What each mission level's ending needs: the tags its rules read, the bags,
// dealing points or checkpoints they reveal, and as many enemies as kills.
TEST_F(ShippedGame, EachMissionLevelHasWhatItsEndingReads) {
  struct Row {
    const char* scene;
    int bags;            // BagInstantiate's bags; each "BagCollect"
    int dealing_points;  // "dealingpoint" objects
    int checkpoints;     // CheckPointManager's chain
    bool level7;         // a Level7Data on an enemy
  };
  const Row rows[] = {
      {"Level1", 0, 0, 0, false},  {"Level4", 1, 0, 0, false},  {"Level7", 0, 1, 0, true},
      {"Level9", 2, 0, 0, false},  {"Level10", 0, 0, 4, false}, {"Level12", 0, 3, 0, false},
      {"Level14", 3, 0, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.scene);
    say("prefs set int Vehicle 1");
    say(std::string("prefs set int Level ") + (row.scene + 5));
    say(std::string("load ") + row.scene);
    say("frames 1");
    ASSERT_EQ(rt->scene_name(), row.scene);
    for (const char* tag : {"Park", "parking", "EnemyTrigger"})
      EXPECT_EQ(tagged(*rt, tag), 1u) << tag;

    game::GameManager& gm = *game::GameManager::instance;
    ASSERT_EQ(gm.characters.size(), 6u);
    ASSERT_EQ(gm.standingCharacter.size(), 6u);
    // Every selectable character needs the same kills, and the enemy group
    // holds exactly that many enemies.
    std::size_t enemies = 0;
    for (const curb::SceneObject* o : every_object(*rt)) {
      if (o->compare_tag("Enemy")) {
        ++enemies;
        EXPECT_TRUE(below(*o, *gm.EnemyPlace)) << o->name() << " stands outside the group";
      }
    }
    for (const auto& c : gm.characters) {
      EXPECT_EQ(static_cast<std::size_t>(c->require<game::Fight>().totalenemies), enemies);
    }
    // The first "Player" is the stolen car's driver: the drive back releases it.
    const curb::SceneObject* seat = rt->find_with_tag("Player");
    for (int up = 0; up < 3 && seat; ++up) seat = seat->parent();
    ASSERT_NE(seat, nullptr);
    EXPECT_TRUE(seat->compare_tag("Vehicle"));

    EXPECT_EQ(tagged(*rt, "BagCollect"), static_cast<std::size_t>(row.bags));
    if (row.bags > 0) {
      game::BagInstantiate& set = *game::BagInstantiate::instance;
      const curb::Ref<curb::SceneObject> bags[] = {set.Bag, set.Bag2, set.Bag3};
      for (int i = 0; i < row.bags; ++i) {
        ASSERT_TRUE(bags[i]) << "bag " << i + 1;
        EXPECT_TRUE(bags[i]->compare_tag("BagCollect"));
        EXPECT_FALSE(bags[i]->active_self()) << "bags wait for the kills";
      }
      EXPECT_TRUE(set.MMIcon);
    }
    EXPECT_EQ(tagged(*rt, "dealingpoint"), static_cast<std::size_t>(row.dealing_points));
    if (std::string(row.scene) == "Level12") {
      game::Level12Data& data = *game::Level12Data::instance;
      // Each kill but the last shows the next one.
      EXPECT_EQ(data.DealingPoints.size() + 1, enemies);
      for (const auto& p : data.DealingPoints) EXPECT_FALSE(p->active_self());
    }
    std::size_t level7 = 0;
    for (const curb::SceneObject* o : every_object(*rt)) {
      if (const auto* d = o->get<game::Level7Data>()) {
        ++level7;
        EXPECT_TRUE(o->compare_tag("Enemy"));
        EXPECT_FALSE(d->dealingpoint->active_self());
      }
    }
    EXPECT_EQ(level7, row.level7 ? 1u : 0u);
    EXPECT_EQ(tagged(*rt, "CheckPoint"), static_cast<std::size_t>(row.checkpoints));
    if (row.checkpoints > 0) {
      game::CheckPointManager& chain = *game::CheckPointManager::instance;
      EXPECT_EQ(chain.CheckPoints.size(), static_cast<std::size_t>(row.checkpoints));
    }
    // The conversation: five lines each way at least, every one written and
    // hidden until the timetable shows it.
    const game::TalkingGuyScript* talk = nullptr;
    for (const curb::SceneObject* o : every_object(*rt)) {
      if (const auto* t = o->get<game::TalkingGuyScript>()) talk = t;
    }
    ASSERT_NE(talk, nullptr);
    EXPECT_GE(talk->PlayerText.size(), 5u);
    EXPECT_GE(talk->OponentText.size(), talk->PlayerText.size());
    for (const auto* lines : {&talk->PlayerText, &talk->OponentText}) {
      for (const auto& line : *lines) {
        EXPECT_FALSE(line->text.empty()) << line->object().name();
        EXPECT_FALSE(line->object().active_in_hierarchy()) << line->object().name();
      }
    }
    // Every objective dialog says what to do.
    for (const curb::SceneObject* o : every_object(*rt)) {
      if (o->name().ends_with(" Text") && o->parent() && o->parent()->name().ends_with(" Dialog")) {
        EXPECT_GT(o->require<curb::Label>().text.size(), 20u) << o->parent()->name();
      }
    }
    // No car stands in another, the level's own or the city's.
    std::vector<const curb::SceneObject*> cars;
    for (const curb::SceneObject* o : every_object(*rt)) {
      if (o->name() == "Parked Car" || o->name() == "Stolen Car") cars.push_back(o);
    }
    for (std::size_t a = 0; a < cars.size(); ++a) {
      for (std::size_t b = a + 1; b < cars.size(); ++b) {
        const glm::vec3 d = cars[a]->position() - cars[b]->position();
        EXPECT_GT(std::hypot(d.x, d.z), 4.5f)
            << "cars at " << cars[a]->position().x << ", " << cars[a]->position().z << " and "
            << cars[b]->position().x << ", " << cars[b]->position().z;
      }
    }
    // Passers-by stand on the pavements, out of the traffic.
    std::size_t passers = 0;
    for (const curb::SceneObject* o : every_object(*rt)) {
      if (!o->get<game::HitEnemy>()) continue;
      ++passers;
      EXPECT_TRUE(on_a_pavement(*rt, o->position()))
          << o->name() << " at " << o->position().x << ", " << o->position().z;
    }
    EXPECT_GT(passers, 0u);
    EXPECT_EQ(say("errors")["lines"], json::array());
  }
}

}  // namespace
}  // namespace content_test
