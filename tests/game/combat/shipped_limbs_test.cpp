#include <gtest/gtest.h>

#include <set>

#include "engine/anim/animator.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_loader.h"
#include "game/ads/AdsPluginScript.h"
#include "tests/support/shipped_runtime.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

// Every limb a shipped clip turns is there under its animator, in every scene
// of the manifest, hidden or shown: a misspelt limb would only show the first
// time its clip played.
TEST(ShippedLimbs, EveryClipsLimbsAreThereInEveryScene) {
  curb::testing::TempDir dir;
  auto rt = curb::testing::start_shipped(dir);
  rt->service<curb::PrefsStore>().set_int("Vehicle", 1);
  curb::SceneLoader& loader = rt->service<curb::SceneLoader>();
  std::set<std::string> files;
  int limbs = 0;
  for (const auto& entry : loader.manifest().entries()) {
    if (!files.insert(entry.file).second) continue;
    ASSERT_TRUE(loader.load(entry.name)) << entry.name;
    rt->run_frame();
    for (curb::Animator* animator : rt->find_components<curb::Animator>(true)) {
      for (const curb::AnimClip& clip : animator->clips) {
        for (const curb::LimbTrack& track : clip.limbs) {
          ++limbs;
          EXPECT_NE(animator->object().find_child(track.limb), nullptr)
              << entry.name << ": " << animator->object().path() << " " << clip.parameter << " "
              << track.limb;
        }
      }
    }
  }
  EXPECT_GT(limbs, 0) << "the people's clips move their limbs";
  rt.reset();
  AdsPluginScript::Instance = nullptr;
}

}  // namespace
}  // namespace game
