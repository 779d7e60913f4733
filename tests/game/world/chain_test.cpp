/*
 * Checks how a level leads the player from one checkpoint to the next, and two small pieces around
 * it: a marker that counts itself in the preferences and a component that takes an icon off the
 * minimap. A trigger contact on the car hides the checkpoint it entered, shows the next in the
 * list, moves the manager's index on and aims the minimap icon at the new one; the last checkpoint
 * completes the level. The chain tests look the manager up through its static instance and the
 * icon through the runtime, so both must exist before the first contact.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/kits/minimap_icon.h"
#include "engine/kits/minimap_target_icon.h"
#include "engine/physics/contact_dispatch.h"
#include "engine/ui/label.h"
#include "game/mission/GameManager.h"
#include "game/world/CheckPointManager.h"
#include "game/world/DestroyMinMap.h"
#include "game/world/NextPosition.h"
#include "game/world/PlayerController.h"
#include "tests/support/temp_prefs.h"

namespace game {
namespace {

using curb::ContactKind;

// A mission level of four checkpoints, the first one shown, the player's car
// with its checkpoint trigger, and the level's manager.
struct Chain : ::testing::Test {
  // Members are initialised in the order they are declared, and those below are made from the
  // runtime, so it has to stay first. It is also destroyed last, after the temporary preferences
  // that refer to it.
  curb::Runtime rt;
  curb::testing::TempPrefs prefs{rt};
  curb::SceneObject& car = rt.create_object("car");
  curb::SceneObject& complete = rt.create_object("complete panel");
  curb::SceneObject& icon = rt.create_object("destination icon");
  std::vector<curb::SceneObject*> points;

  void SetUp() override {
    // Written before any component is added, so whatever reads the preferences on starting finds
    // these values.
    prefs->set_int("Vehicle", 1);
    prefs->set_int("Level", 2);
    complete.set_active(false);
    icon.add<curb::MinimapTargetIcon>();
    add_manager();
    auto& chain = rt.create_object("checkpoints").add<CheckPointManager>();
    for (int i = 0; i < 4; ++i) {
      curb::SceneObject& cp = rt.create_object("cp" + std::to_string(i));
      cp.set_tag("CheckPoint");
      // Only cp0 is shown, which matches the manager's index of 0; the others wait for the one
      // before them.
      cp.set_active(i == 0);
      chain.CheckPoints.emplace_back(&cp);
      points.push_back(&cp);
    }
    car.add<PlayerController>();
    rt.run_frame();
  }
  void add_manager() {
    curb::SceneObject& holder = rt.create_object("gm");
    curb::SceneObject& walker = rt.create_object("walker");
    curb::SceneObject& double_ = rt.create_object("double");
    curb::SceneObject& earning = rt.create_object("earning");
    earning.add<curb::Label>();
    curb::SceneObject& controls = rt.create_object("controls");
    // The references are filled in by the second callback, as part of adding the manager, and not
    // by assignments after the add has returned.
    holder.add_prepared(
        [](curb::SceneObject& o) -> curb::Component& { return o.add<GameManager>(); },
        [&](curb::Component& c) {
          auto& gm = static_cast<GameManager&>(c);
          gm.characters = {&walker};
          gm.standingCharacter = {&double_};
          gm.EarningText = earning.get<curb::Label>();
          gm.AllControls = &controls;
          gm.LevelComplete = &complete;
        });
  }
  void enter(curb::SceneObject& cp) {
    curb::report_contact(rt, ContactKind::TriggerEnter, car, cp);
  }
  curb::Ref<curb::SceneObject> icon_target() { return curb::MinimapTargetIcon::of(rt).target; }
};

TEST_F(Chain, EachCheckPointShowsTheNextAndPointsTheMinimapAtIt) {
  // Stops at the third checkpoint, because i + 1 has to name an existing one. With i = 0, entering
  // cp0 hides it, shows cp1, aims the icon at cp1 and leaves the index at 1.
  for (int i = 0; i < 3; ++i) {
    enter(*points[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(points[static_cast<std::size_t>(i)]->active_self()) << i;
    EXPECT_TRUE(points[static_cast<std::size_t>(i) + 1]->active_self()) << i;
    EXPECT_EQ(icon_target(), points[static_cast<std::size_t>(i) + 1]) << i;
    EXPECT_EQ(CheckPointManager::instance->index, i + 1);
  }
  EXPECT_FALSE(complete.active_self());
}

TEST_F(Chain, TheFourthCompletesTheLevelAndShowsNoFifth) {
  for (curb::SceneObject* cp : points) enter(*cp);
  EXPECT_TRUE(complete.active_self());
  EXPECT_EQ(prefs->get_int("Earning"), 300);
  EXPECT_TRUE(rt.debug_log().contains("LevelComplete"));
  // With nothing after cp3 the icon keeps the target that cp2 gave it, although cp3 itself is
  // hidden by now.
  EXPECT_EQ(icon_target(), points[3]);
  for (curb::SceneObject* cp : points) EXPECT_FALSE(cp->active_self()) << cp->name();
}

TEST_F(Chain, OnlyCheckPointsStepTheChain) {
  curb::SceneObject& wall = rt.create_object("wall");
  enter(wall);
  EXPECT_TRUE(wall.active_self());
  EXPECT_EQ(CheckPointManager::instance->index, 0);
}

TEST(NextPositionMarker, AnyColliderCountsItOnceAndHidesIt) {
  // A new runtime for each tag, so neither the count nor the log carries over.
  for (const char* tag : {"Player", "Untagged", "Enemy"}) {
    curb::Runtime rt;
    curb::testing::TempPrefs prefs{rt};
    prefs->set_int("NextTarget", 5);
    curb::SceneObject& marker = rt.create_object("marker");
    marker.add<NextPosition>();
    curb::SceneObject& visitor = rt.create_object("visitor");
    visitor.set_tag(tag);
    rt.run_frame();
    // Two colliders of the visitor enter in the same step.
    curb::report_contact(rt, ContactKind::TriggerEnter, marker, visitor);
    curb::report_contact(rt, ContactKind::TriggerEnter, marker, visitor);
    // From 5 the pair of contacts may add only one; counting both would give 7 and log a second
    // line.
    EXPECT_EQ(prefs->get_int("NextTarget"), 6) << tag;
    EXPECT_FALSE(marker.active_self()) << tag;
    EXPECT_EQ(rt.debug_log().lines(), std::vector<std::string>{"Trigger Entered"}) << tag;
  }
}

TEST(MinimapMarkRemoval, HideTakesTheIconsDrawnElementOffTheMap) {
  curb::Runtime rt;
  curb::SceneObject& bag = rt.create_object("bag");
  auto& icon = bag.add<curb::MinimapIcon>();
  auto& remover = rt.create_object("remover").add<DestroyMinMap>();
  // Set before the first frame, in which the remover takes the drawn element from this icon into
  // its item.
  remover.MMIcon = &icon;
  rt.run_frame();
  EXPECT_EQ(DestroyMinMap::instance, &remover);
  // An assertion that ends the test, since the lines below dereference the item.
  ASSERT_TRUE(remover.item);
  EXPECT_EQ(remover.item, &icon.element());
  EXPECT_TRUE(remover.item->active_self());
  remover.Hide();
  EXPECT_FALSE(icon.element().active_self());
}

}  // namespace
}  // namespace game
