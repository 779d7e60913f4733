/*
 * Checks a component that shows a list of hidden objects at a chosen moment: when its own object
 * is hidden, which is the default, or when an object with a given tag enters its trigger. The
 * fixture starts with the dialog hidden, and each test then drives the watched object and reads
 * the dialog's active_self.
 */
#include "engine/ui/reveal.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace curb {
namespace {

struct RevealTest : ::testing::Test {
  Runtime rt;
  // These references are initialised in the order they are declared, so rt must stay first and
  // watched must stay ahead of reveal.
  SceneObject& dialog = rt.create_object("Dialog");
  SceneObject& watched = rt.create_object("Watched");
  Reveal& reveal = watched.add<Reveal>();

  void SetUp() override {
    dialog.set_active(false);
    reveal.objects = {Ref<SceneObject>(dialog)};
  }
  Contact from(const char* tag) {
    SceneObject& other = rt.create_object(std::string("Other ") + tag);
    other.set_tag(tag);
    return Contact{nullptr, Ref<SceneObject>(other), glm::vec3(0), {}};
  }
};

TEST_F(RevealTest, HidingItsObjectShowsTheDialogOnce) {
  watched.set_active(false);
  EXPECT_TRUE(dialog.active_self());
  dialog.set_active(false);
  watched.set_active(true);
  // The second hiding must do nothing, as the dialog was already shown once.
  watched.set_active(false);
  EXPECT_FALSE(dialog.active_self());
}

TEST_F(RevealTest, NeitherDisablingItNorTheSceneGoingRevealsAnything) {
  reveal.set_enabled(false);
  EXPECT_FALSE(dialog.active_self());
  reveal.set_enabled(true);
  rt.destroy(watched);
  // A frame runs before the check, so a reveal that came late in the destroy would be caught too.
  rt.run_frame();
  EXPECT_FALSE(dialog.active_self());
}

TEST_F(RevealTest, EnteredByTheTagShowsTheDialogAndHidingDoesNot) {
  reveal.when = "entered";
  reveal.tag = "Vehicle";
  reveal.on_trigger_enter(from("Player"));
  EXPECT_FALSE(dialog.active_self());
  watched.set_active(false);
  watched.set_active(true);
  EXPECT_FALSE(dialog.active_self());
  reveal.on_trigger_enter(from("Vehicle"));
  EXPECT_TRUE(dialog.active_self());
}

TEST_F(RevealTest, AMomentOfNeitherKindIsAnErrorLine) {
  SceneObject& other = rt.create_object("Misspelt");
  // The object is hidden while the component is added, so the bad word is already in place when it
  // is shown again.
  other.set_active(false);
  other.add<Reveal>().when = "hiden";
  other.set_active(true);
  ASSERT_EQ(rt.error_log().lines().size(), 1u);
  EXPECT_NE(rt.error_log().lines()[0].find("\"hiden\""), std::string::npos);
}

}  // namespace
}  // namespace curb
