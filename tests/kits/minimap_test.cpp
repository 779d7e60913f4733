/*
 * Checks how minimap icons place, show, hide and drop the elements that stand for them on the map.
 * The fixture makes the player the map's centre and puts the map on the hud object; a test then
 * adds an icon, runs a frame so that its element is placed, and reads the element's local
 * position. That position is the tracked object's x and z offset from the player, times the map's
 * scale. Showing and hiding take effect at once, without a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/kits/minimap.h"
#include "engine/kits/minimap_icon.h"
#include "engine/kits/minimap_target_icon.h"

namespace curb {
namespace {

class MinimapTest : public ::testing::Test {
 protected:
  MinimapTest() {
    player.set_position({10, 0, 10});
    map.centre = &player;
    map.scale = 2;
  }

  glm::vec2 drawn_at(MinimapIcon& icon) { return glm::vec2(icon.element().local_position()); }

  // Members are built in the order they stand, so the runtime must come first, and the constructor
  // body can already use the player and the map.
  Runtime rt;
  SceneObject& player = rt.create_object("player");
  SceneObject& hud = rt.create_object("hud");
  Minimap& map = hud.add<Minimap>();
};

TEST_F(MinimapTest, TheTargetIconIsFoundFromTheRuntimeAndRetargeted) {
  SceneObject& checkpoint1 = rt.create_object("checkpoint1");
  SceneObject& checkpoint2 = rt.create_object("checkpoint2");
  checkpoint1.set_position({10, 0, 20});
  checkpoint2.set_position({-5, 3, 10});
  SceneObject& holder = rt.create_object("target icon");
  holder.add<MinimapTargetIcon>();
  holder.set_active(false);  // still the level's one target icon

  MinimapTargetIcon::of(rt).target = &checkpoint1;
  holder.set_active(true);
  rt.run_frame();
  EXPECT_EQ(drawn_at(MinimapTargetIcon::of(rt)), glm::vec2(0, 20));

  MinimapTargetIcon::of(rt).target = &checkpoint2;
  rt.run_frame();
  // The offset (-5 - 10, 10 - 10) is (-15, 0), doubled by the scale to (-30, 0); the checkpoint's
  // height of 3 plays no part.
  EXPECT_EQ(drawn_at(MinimapTargetIcon::of(rt)), glm::vec2(-30, 0));
  EXPECT_EQ(holder.get<MinimapIcon>(), &MinimapTargetIcon::of(rt)) << "it is an icon too";

  player.set_position({0, 0, 0});  // the map follows the player
  rt.run_frame();
  EXPECT_EQ(drawn_at(MinimapTargetIcon::of(rt)), glm::vec2(-10, 20));
}

TEST_F(MinimapTest, NoTargetIconIsAFault) {
  // A plain icon does not count as a target icon, so the lookup still finds none and throws.
  rt.create_object("enemy").add<MinimapIcon>();
  EXPECT_THROW(MinimapTargetIcon::of(rt), Fault);
}

TEST_F(MinimapTest, AnIconWithoutATargetDrawsItsOwnObject) {
  SceneObject& enemy = rt.create_object("enemy");
  enemy.set_position({12, 0, 9});
  MinimapIcon& icon = enemy.add<MinimapIcon>();
  rt.run_frame();
  EXPECT_EQ(drawn_at(icon), glm::vec2(4, -2));
  EXPECT_EQ(icon.element().parent(), &hud);
}

TEST_F(MinimapTest, TheElementShowsWhileTheIconIsShownAndActive) {
  SceneObject& bag = rt.create_object("bag");
  MinimapIcon& icon = bag.add<MinimapIcon>();
  SceneObject& element = icon.element();
  struct Step {
    const char* what;
    void (*act)(MinimapIcon&, SceneObject&);
    bool shown, visible;
  };
  // The steps run in order on one icon, so each starts from the state the one before it left. The
  // shown flag keeps its value while the object is hidden; the element is active only when the
  // flag is set and the object is active.
  const Step steps[] = {
      {"shown from the start", [](MinimapIcon&, SceneObject&) {}, true, true},
      {"hidden", [](MinimapIcon& i, SceneObject&) { i.hide(); }, false, false},
      {"shown again", [](MinimapIcon& i, SceneObject&) { i.show(); }, true, true},
      {"its object hidden", [](MinimapIcon&, SceneObject& o) { o.set_active(false); }, true, false},
      {"show() while the object is hidden", [](MinimapIcon& i, SceneObject&) { i.show(); }, true,
       false},
      {"its object shown again", [](MinimapIcon&, SceneObject& o) { o.set_active(true); }, true,
       true},
      {"hidden, then its object hidden and shown",
       [](MinimapIcon& i, SceneObject& o) {
         i.hide();
         o.set_active(false);
         o.set_active(true);
       },
       false, false},
  };
  for (const Step& step : steps) {
    step.act(icon, bag);
    EXPECT_EQ(icon.shown, step.shown) << step.what;
    EXPECT_EQ(element.active_self(), step.visible) << step.what;
  }
}

TEST_F(MinimapTest, AnElementHiddenByTheGameStaysHiddenUntilShown) {
  MinimapIcon& icon = rt.create_object("enemy").add<MinimapIcon>();
  icon.element().set_active(false);  // the enemy died
  rt.run_frames(3);
  EXPECT_FALSE(icon.element().active_self());
  icon.show();
  EXPECT_TRUE(icon.element().active_self());
}

TEST_F(MinimapTest, AnIconHiddenAtLoadMakesItsElementWhenAskedAndHidden) {
  SceneObject& dealer = rt.create_dormant("dealer");
  MinimapIcon& icon = dealer.add<MinimapIcon>();
  // Switched off before it wakes, so the icon has not yet been active when its element is first
  // asked for.
  dealer.set_active(false);
  rt.wake(dealer);
  SceneObject& element = icon.element();
  EXPECT_FALSE(element.active_self());
  EXPECT_EQ(&icon.element(), &element) << "made once";
  dealer.set_active(true);
  EXPECT_TRUE(element.active_self());
}

TEST_F(MinimapTest, DestroyingTheIconRemovesItsElement) {
  SceneObject& enemy = rt.create_object("enemy");
  // The Ref does not keep the element alive: it reads as empty once the element is destroyed.
  Ref<SceneObject> element = enemy.add<MinimapIcon>().element();
  rt.destroy(enemy);
  rt.run_frame();
  EXPECT_FALSE(element);
  EXPECT_TRUE(hud.children().empty());
}

TEST(MinimapWithoutAMap, TheElementHangsUnderTheIcon) {
  Runtime rt;
  SceneObject& enemy = rt.create_object("enemy");
  MinimapIcon& icon = enemy.add<MinimapIcon>();
  // With no map to hang from, the element becomes a child of the icon's own object.
  EXPECT_EQ(icon.element().parent(), &enemy);
  rt.run_frames(2);
  EXPECT_TRUE(rt.error_log().lines().empty());
}

}  // namespace
}  // namespace curb
