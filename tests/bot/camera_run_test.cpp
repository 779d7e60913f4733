/*
 * Lets the bot play the game without a window and checks, frame by frame, that the camera stays
 * out of the city's buildings. Buildings become axis-aligned boxes in world space. One frame hook
 * gives the bot its turn and the other tests the camera's position against the boxes of the
 * current scene, sharing the scene name, boxes and counters with the test body.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/bot/bot.h"
#include "app/frame_hooks.h"
#include "app/options.h"
#include "app/startup.h"
#include "engine/core/runtime.h"
#include "engine/physics/mesh.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/camera.h"
#include "tests/support/temp_dir.h"

namespace curb::testing {
namespace {

struct Box {
  std::string name;
  glm::vec3 low{0};
  glm::vec3 high{0};
  // Strict on each side, so a point exactly on a face is outside.
  bool holds(glm::vec3 p) const {
    return glm::all(glm::greaterThan(p, low)) && glm::all(glm::lessThan(p, high));
  }
};

// The city's buildings as drawn: each one's mesh bounds, in the world.
std::vector<Box> buildings(Runtime& rt) {
  std::vector<Box> boxes;
  rt.for_each_object([&](SceneObject& o) {
    if (o.name().rfind("Building", 0) != 0 || !o.active_in_hierarchy()) return;
    const Mesh* mesh = o.get<Mesh>();
    if (!mesh) return;
    const Bounds& b = mesh->bounds();
    // Starts inside out, so the first corner replaces both ends.
    Box box{o.path(), glm::vec3(1e9f), glm::vec3(-1e9f)};
    // The three bits of corner choose min or max for x, y and z: 5 is binary 101, so max x, min y,
    // max z. A rotated building can have its extremes at any corner, so the eight are transformed
    // one by one.
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 local(corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                            corner & 4 ? b.max.z : b.min.z);
      const glm::vec3 world = glm::vec3(o.local_to_world() * glm::vec4(local, 1));
      box.low = glm::min(box.low, world);
      box.high = glm::max(box.high, world);
    }
    boxes.push_back(box);
  });
  return boxes;
}

// The game's own player through Level1 and on to Level7 (the levels between
// open the way), with the camera the screen shows looked at after every frame
// of the two: it is never inside a building.
TEST(CameraRun, TheBotsLevel1AndLevel7NeverShowTheInsideOfABuilding) {
  TempDir dir;
  app::Options options;
  options.command = app::Command::Autoplay;
  options.prefs_file = dir.file("prefs.db");
  auto runtime = app::start_runtime(options, std::make_unique<ManualClock>());
  Runtime& rt = *runtime;
  SceneLoader& loader = rt.service<SceneLoader>();
  int completed = 0;
  std::string results;
  bot::Bot bot({1, 7}, [&](const bot::LevelResult& r) {
    completed += r.completed() ? 1 : 0;
    results += bot::json_line(r) + "\n";
  });
  ASSERT_TRUE(loader.load(loader.manifest().first().name));

  std::string scene;
  std::vector<Box> boxes;
  int looked = 0;
  int inside = 0;
  const app::FrameHooks hooks{[&] {
                                // Returning false ends the run once the bot has finished.
                                if (bot.finished()) return false;
                                bot.before_frame(rt);
                                return true;
                              },
                              [&] {
                                if (rt.scene_name() != "Level1" && rt.scene_name() != "Level7")
                                  return true;
                                // The boxes are gathered again only when the scene name changes,
                                // so they describe the buildings as they stood on the first frame
                                // looked at.
                                if (rt.scene_name() != scene) {
                                  scene = rt.scene_name();
                                  boxes = buildings(rt);
                                }
                                const Camera* camera = view_camera(rt);
                                if (!camera) return true;
                                const glm::vec3 at = camera->object().position();
                                ++looked;
                                for (const Box& box : boxes) {
                                  // The count goes up only when the box holds the camera. The
                                  // first five hits are reported and later ones are just counted,
                                  // which keeps a bad run readable.
                                  if (!box.holds(at) || ++inside > 5) continue;
                                  ADD_FAILURE() << scene << " frame " << rt.time().frame()
                                                << ": the camera is inside " << box.name;
                                }
                                return true;
                              }};
  app::run_frames(rt, hooks);
  EXPECT_TRUE(bot.all_completed()) << results;
  EXPECT_GE(completed, 2);
  // With no boxes or hardly any frames the inside check would pass without testing anything, so
  // both counts need a minimum.
  EXPECT_GT(boxes.size(), 100u) << "the city's buildings";
  EXPECT_GT(looked, 1000) << "frames of Level1 and Level7 looked at";
  EXPECT_EQ(inside, 0);
}

}  // namespace
}  // namespace curb::testing
