/*
 * Checks how panel_opacity() combines group alphas, by building a three-level tree for each row,
 * letting the row change it and reading the innermost object's opacity.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/render/ui_pass.h"
#include "engine/ui/panel_group.h"

namespace curb {
namespace {

// Menu (group) > Dialog (group) > Ok, with no group on Ok itself.
TEST(PanelOpacity, TheAlphasOfEnabledGroupsOnAndAboveMultiply) {
  struct Row {
    const char* what;
    // Runs once the tree is built. The menu and dialog come with a group and ok does not, so a row
    // that wants one there adds it.
    std::function<void(PanelGroup& menu, PanelGroup& dialog, SceneObject& ok)> change;
    float expected;
  };
  const Row rows[] = {
      {"both opaque", [](PanelGroup&, PanelGroup&, SceneObject&) {}, 1},
      {"nested halves",
       [](PanelGroup& m, PanelGroup& d, SceneObject&) {
         m.set_alpha(0.5f);
         d.set_alpha(0.5f);
       },
       0.25f},
      {"a disabled group counts for nothing",
       [](PanelGroup& m, PanelGroup& d, SceneObject&) {
         // Were the disabled group counted, the result would be 0.5 × 0.8 = 0.4.
         m.set_alpha(0.5f);
         m.set_enabled(false);
         d.set_alpha(0.8f);
       },
       0.8f},
      {"a group on the widget's own object",
       [](PanelGroup&, PanelGroup& d, SceneObject& ok) {
         d.set_alpha(0.5f);
         ok.add<PanelGroup>().set_alpha(0.5f);
       },
       0.25f},
      {"a faded-out parent hides everything below",
       [](PanelGroup& m, PanelGroup&, SceneObject&) { m.set_alpha(0); }, 0},
  };
  for (const Row& row : rows) {
    // A new runtime for each row, so groups and alphas set by one do not reach the next.
    Runtime rt;
    SceneObject& menu = rt.create_object("Menu");
    SceneObject& dialog = rt.create_object("Dialog", &menu);
    SceneObject& ok = rt.create_object("Ok", &dialog);
    row.change(menu.add<PanelGroup>(), dialog.add<PanelGroup>(), ok);
    EXPECT_FLOAT_EQ(panel_opacity(ok), row.expected) << row.what;
  }
}

}  // namespace
}  // namespace curb
