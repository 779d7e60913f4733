/*
 * Checks the shop: browsing, locks, buying, rewarded ads, the camera and the switches to and from
 * the neighbouring screens. Each test reaches it through the menu with open_shop(), then invokes
 * its operations by name. Ownership, cash and the final choice live in the preference store, which
 * outlasts a second open_shop() in the same test. Operations can change the store at once while
 * the lock and labels follow on the next frame, so many checks run one frame first. Item indexes
 * start at 0 but ownership keys at 1: item 2 is "Vehicle3".
 */
#include "game/shell/VehicleSelection.h"

#include <cmath>

#include "engine/prefs/prefs_store.h"
#include "engine/ui/label.h"
#include "tests/game/shell/shell_rig.h"

namespace game::testing {
namespace {

// The fixture's shop: three items, shown prices 0, 250 and 450, charged
// prices 200 (item 1) and 500 (item 2).
struct VehicleSelectionTest : ShellRig {
  void open_shop(int cash = 0) {
    prefs->set_int("TotalEarning", cash);
    launch();
    curb::invoke(menu(), "Play");
    rt.run_frames(100);
    ASSERT_TRUE(shown("Shop Panel"));
  }
  // RightFun wraps from the last item to the first, so an index from 0 to 2 is always reached;
  // another value would loop for ever. The closing frame brings the lock and labels up to date.
  void browse_to(int index) {
    while (shop().activeObjectIdx != index) curb::invoke(shop(), "RightFun");
    rt.run_frames(1);
  }
  std::string label(const std::string& path) { return object(path).require<curb::Label>().text; }
  // A rewarded ad shown, watched to its reward and closed; the next one loads.
  void watch_ad() {
    curb::invoke(shop(), "showAd");
    rt.run_frames(2);
    rt.service<curb::adnet::AdNetworks>().close_full_screen();
    rt.run_frames(3);
  }
};

TEST_F(VehicleSelectionTest, FirstShowingOwnsTheFirstItemAndShowsItUnlocked) {
  open_shop();
  EXPECT_EQ(prefs->get_int("Vehicle1"), 1);
  // A missing key reads as 0, so has() is what tells a stored 0 from nothing stored.
  EXPECT_TRUE(prefs->has("texture"));
  EXPECT_EQ(prefs->get_int("texture"), 0);
  EXPECT_FALSE(prefs->has("Vehicle"));
  rt.run_frames(1);
  EXPECT_FALSE(shop().isLocked);
  EXPECT_FALSE(shown("Shop Panel/Locked Image"));
  EXPECT_FALSE(shown("Shop Panel/Buy"));
  EXPECT_FALSE(shown("Shop Panel/Left"));
  EXPECT_TRUE(shown("Shop Panel/Right"));
  EXPECT_EQ(label("Shop Panel/Cash"), "0$");
}

TEST_F(VehicleSelectionTest, BrowsingWrapsAroundAndTheButtonsHideAtBothEnds) {
  struct Case {
    const char* operation;
    int from;
    int to;
    const char* price;
    bool left_shown;
    bool right_shown;
  };
  // The rows form one walk, 0, 1, 2, 0, 2, 1, 0, so each starts where the one before ended. At
  // both ends the hidden button's operation is still invoked, to show the wrap.
  const Case cases[] = {
      {"RightFun", 0, 1, "250$", true, true}, {"RightFun", 1, 2, "450$", true, false},
      {"RightFun", 2, 0, "0$", false, true},  {"LeftFun", 0, 2, "450$", true, false},
      {"LeftFun", 2, 1, "250$", true, true},  {"LeftFun", 1, 0, "0$", false, true},
  };
  open_shop();
  for (const Case& c : cases) {
    ASSERT_EQ(shop().activeObjectIdx, c.from);
    sounds();
    curb::invoke(shop(), c.operation);
    rt.run_frames(1);
    EXPECT_EQ(shop().activeObjectIdx, c.to) << c.operation << " from " << c.from;
    EXPECT_EQ(sounds(), std::vector<std::string>{"settings_click"});
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(shown("Item " + std::to_string(i)), i == c.to) << c.operation << " from " << c.from;
    }
    EXPECT_EQ(label("Shop Panel/Price"), c.price);
    EXPECT_EQ(shown("Shop Panel/Left"), c.left_shown) << c.operation << " from " << c.from;
    EXPECT_EQ(shown("Shop Panel/Right"), c.right_shown) << c.operation << " from " << c.from;
  }
}

TEST_F(VehicleSelectionTest, AnItemNotOwnedShowsTheLockAndTheBuyButton) {
  open_shop();
  browse_to(2);
  EXPECT_TRUE(shop().isLocked);
  EXPECT_TRUE(shown("Shop Panel/Locked Image"));
  EXPECT_TRUE(shown("Shop Panel/Buy"));
  prefs->set_int("Vehicle3", 1);
  rt.run_frames(1);
  EXPECT_FALSE(shop().isLocked);
  EXPECT_FALSE(shown("Shop Panel/Locked Image"));
}

TEST_F(VehicleSelectionTest, TheConfirmDialogNeedsStrictlyMoreCashThanThePrice) {
  struct Case {
    int cash;
    bool confirm;
  };
  // Item 2 is charged at 500: cash equal to the price still gets the refusal, and 501 is the first
  // amount that opens the confirmation.
  for (const Case c : {Case{400, false}, Case{500, false}, Case{501, true}}) {
    open_shop(c.cash);
    browse_to(2);
    curb::invoke(shop(), "NextBtnFun");
    EXPECT_EQ(shown("Shop Panel/Unlock Dialog"), c.confirm) << c.cash;
    EXPECT_EQ(shown("Shop Panel/No Cash Dialog"), !c.confirm) << c.cash;
    object("Shop Panel/Unlock Dialog").set_active(false);
    object("Shop Panel/No Cash Dialog").set_active(false);
  }
  // Goes on from the last case, still on item 2 with 501 in the store: 501 - 500 leaves 1.
  curb::invoke(shop(), "showDialogs");
  curb::invoke(shop(), "UnlockYesFun");
  EXPECT_FALSE(shown("Shop Panel/Unlock Dialog"));
  EXPECT_EQ(prefs->get_int("TotalEarning"), 1);
  EXPECT_EQ(prefs->get_int("Vehicle3"), 1);
  rt.run_frames(1);
  EXPECT_FALSE(shop().isLocked);
  EXPECT_EQ(label("Shop Panel/Cash"), "1$");
}

TEST_F(VehicleSelectionTest, NoOnTheConfirmDialogClosesItAndBuysNothing) {
  open_shop(501);
  browse_to(2);
  curb::invoke(shop(), "NextBtnFun");
  ASSERT_TRUE(shown("Shop Panel/Unlock Dialog"));
  curb::invoke(shop(), "UnlockNoBtn");
  EXPECT_FALSE(shown("Shop Panel/Unlock Dialog"));
  EXPECT_EQ(prefs->get_int("TotalEarning"), 501);
  EXPECT_EQ(prefs->get_int("Vehicle3"), 0);
  rt.run_frames(1);
  EXPECT_TRUE(shop().isLocked);
  EXPECT_TRUE(shown("Shop Panel/Buy"));
}

TEST_F(VehicleSelectionTest, BuyingTakesEqualCashAndTooLittleChangesNothing) {
  open_shop(500);
  browse_to(2);
  // Called directly, past the dialog and its stricter test: here 500 is enough for a price of 500
  // and leaves 0.
  curb::invoke(shop(), "unlockFunction");
  EXPECT_EQ(prefs->get_int("TotalEarning"), 0);
  EXPECT_EQ(prefs->get_int("Vehicle3"), 1);
  EXPECT_FALSE(shown("Shop Panel/Buy"));

  open_shop(499);
  browse_to(2);
  // The purchase above is still in the store, so ownership is taken back before the failing
  // attempt.
  prefs->set_int("Vehicle3", 0);
  curb::invoke(shop(), "unlockFunction");
  EXPECT_EQ(prefs->get_int("TotalEarning"), 499);
  EXPECT_EQ(prefs->get_int("Vehicle3"), 0);
}

TEST_F(VehicleSelectionTest, TheShownPriceAndTheChargedPriceAreSeparateData) {
  // 201 is less than the shown 250 but more than the charged 200, so the confirmation opens and
  // the purchase leaves 1.
  open_shop(201);
  browse_to(1);
  EXPECT_EQ(label("Shop Panel/Price"), "250$");
  curb::invoke(shop(), "NextBtnFun");
  ASSERT_TRUE(shown("Shop Panel/Unlock Dialog"));
  curb::invoke(shop(), "UnlockYesFun");
  EXPECT_EQ(prefs->get_int("TotalEarning"), 1);
  EXPECT_EQ(prefs->get_int("Vehicle2"), 1);
}

TEST_F(VehicleSelectionTest, NextOnALockedItemNeverSwitches) {
  open_shop();
  browse_to(1);
  curb::invoke(shop(), "NextBtnFun");
  EXPECT_TRUE(shown("Shop Panel/No Cash Dialog"));
  curb::invoke(shop(), "CashOKBtnFun");
  EXPECT_FALSE(shown("Shop Panel/No Cash Dialog"));
  // A switch takes 100 frames; running twice that shows that none was started.
  rt.run_frames(200);
  EXPECT_FALSE(shown("Shop Loading"));
  EXPECT_TRUE(shown("Shop Panel"));
  EXPECT_FALSE(shown("LevelSelectionScript"));
  EXPECT_FALSE(prefs->has("Vehicle"));
}

TEST_F(VehicleSelectionTest, NextOnAnOwnedItemWritesTheChoiceWhenItSwitches) {
  open_shop();
  prefs->set_int("Vehicle3", 1);
  browse_to(2);
  curb::invoke(shop(), "NextBtnFun");
  EXPECT_TRUE(shown("Shop Loading"));
  rt.run_frames(99);
  // Nothing is written while the bar fills: "texture" still holds the 0 from the first showing.
  // The hundredth frame stores both, "Vehicle" counted from 1 and "texture" from 0.
  EXPECT_FALSE(prefs->has("Vehicle"));
  EXPECT_EQ(prefs->get_int("texture"), 0);
  rt.run_frames(1);
  EXPECT_EQ(prefs->get_int("Vehicle"), 3);
  EXPECT_EQ(prefs->get_int("texture"), 2);
  EXPECT_TRUE(shown("Level Panel"));
  EXPECT_TRUE(shown("LevelSelectionScript"));
  EXPECT_FALSE(shown("Shop Panel"));
  EXPECT_FALSE(shown("Shop Loading"));
  EXPECT_FALSE(shown("VehicleSelectionScript"));
  EXPECT_FLOAT_EQ(object("Shop Bar").require<curb::Slider>().value(), 0.0f);
}

TEST_F(VehicleSelectionTest, BackReturnsToTheMenuAndTheShopComesBackOnItsItem) {
  open_shop();
  browse_to(2);
  curb::invoke(shop(), "BackButtonFun");
  rt.run_frames(99);
  EXPECT_TRUE(shown("Shop Panel"));
  rt.run_frames(1);
  EXPECT_TRUE(shown("Menu Panel"));
  EXPECT_TRUE(shown("MainMenuScript"));
  EXPECT_FALSE(shown("Shop Panel"));
  EXPECT_FALSE(shown("VehicleSelectionScript"));
  EXPECT_EQ(prefs->get_int("ShowRateDialog"), 3) << "the menu was shown a second time";
  curb::invoke(menu(), "Play");
  rt.run_frames(100);
  // The scene was not reloaded, so the shop object kept its index while hidden.
  EXPECT_EQ(shop().activeObjectIdx, 2);
  EXPECT_EQ(prefs->get_int("texture"), 2);
}

TEST_F(VehicleSelectionTest, EachEarnedRewardAddsExactlyFiftyAlsoUnderADialog) {
  open_shop(10);
  watch_ad();
  EXPECT_EQ(prefs->get_int("TotalEarning"), 60);
  browse_to(2);
  curb::invoke(shop(), "NextBtnFun");
  ASSERT_TRUE(shown("Shop Panel/No Cash Dialog"));
  watch_ad();
  EXPECT_EQ(prefs->get_int("TotalEarning"), 110);
  rt.run_frames(1);
  EXPECT_EQ(label("Shop Panel/Cash"), "110$");
}

TEST_F(VehicleSelectionTest, NoRewardReachesTheShopOnceItIsHidden) {
  open_shop();
  curb::invoke(shop(), "BackButtonFun");
  rt.run_frames(100);
  // Raised by hand, as no ad is showing. A shop still subscribed would add 50 here; the empty list
  // shows that no subscription outlived the hiding.
  AdsPluginScript::Instance->onRewardedAdComplete.raise(rt);
  EXPECT_EQ(prefs->get_int("TotalEarning"), 0);
  EXPECT_EQ(AdsPluginScript::Instance->onRewardedAdComplete.size(), 0u);
}

TEST_F(VehicleSelectionTest, TheCameraGlidesBehindTheShownItemAndTurnsWithIt) {
  open_shop();
  browse_to(1);  // at [4, 0, 0], turned 90 degrees about y
  curb::SceneObject& camera = object("Main Camera");
  curb::SceneObject& item = object("Item 1");
  // A quaternion and its negative are the same rotation, so a dot product of 1 or -1 means the
  // camera has fully turned, while its position is still on the way.
  EXPECT_NEAR(std::abs(glm::dot(camera.rotation(), item.rotation())), 1.0f, 1e-6f);
  // The 0.4 is measured along the item's own forward; the 1 up and the -5 are along the world's
  // axes and do not turn with it.
  const glm::vec3 target = item.position() - item.forward() * 0.4f + glm::vec3(0, 1, -5);
  const glm::vec3 before = camera.position();
  rt.run_frames(1);
  const glm::vec3 step = camera.position() - before;
  // One frame of 1/60 s covers 5/60 of the way.
  EXPECT_NEAR(glm::length(step), glm::length(target - before) * 5.0f / 60.0f, 1e-3f);
  // Each frame leaves 11/12 of the distance, so after 600 what remains is far below the tolerance.
  rt.run_frames(600);
  EXPECT_NEAR(glm::length(camera.position() - target), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace game::testing
