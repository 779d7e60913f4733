#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh.h"
#include "engine/physics/mesh_collider.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/schema.h"
#include "engine/ui/label.h"
#include "game/mission/HudCameraScript.h"
#include "game/world/GetPoints.h"
#include "tests/support/game_runtime.h"
#include "tests/support/segment_box.h"

namespace game {
namespace {

// The shipped route scene, entered with every level number of the grid.
struct GamePlayContent : ::testing::Test, curb::testing::GameRuntime {
  void SetUp() override { load_scenes_from(std::string(CURB_SOURCE_DIR) + "/content"); }
};

glm::vec2 ground(glm::vec3 p) {
  return {p.x, p.z};
}

// What an object covers of the ground, as a rectangle along x and z (the
// city's roads, houses and barriers stand square to those axes).
struct Footprint {
  glm::vec2 low{1e9f};
  glm::vec2 high{-1e9f};

  void take(glm::vec3 world) {
    low = glm::min(low, ground(world));
    high = glm::max(high, ground(world));
  }
  bool holds(glm::vec2 p, float margin) const {
    return glm::all(glm::greaterThanEqual(p, low + margin)) &&
           glm::all(glm::lessThanEqual(p, high - margin));
  }
};

Footprint drawn(const curb::Mesh& mesh) {
  Footprint f;
  for (const glm::vec3 v : mesh.vertices()) f.take(mesh.object().transform_point(v));
  return f;
}

Footprint solid(const curb::BoxCollider& box) {
  Footprint f;
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 side(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                         corner & 4 ? 0.5f : -0.5f);
    f.take(box.object().transform_point(box.center.get() + side * box.size.get()));
  }
  return f;
}

// Where on the way from `a` to `b` (0 at a, 1 at b) it first enters `f`.
std::optional<float> entry(glm::vec2 a, glm::vec2 b, const Footprint& f) {
  const auto inside = curb::testing::stretch_inside(a, b, f.low, f.high);
  if (!inside || inside->enter > inside->leave) return std::nullopt;
  return inside->enter;
}

// The nearest entry into any of `fs` on the way from `a` to `b`.
std::optional<float> first_entry(glm::vec2 a, glm::vec2 b, const std::vector<Footprint>& fs) {
  std::optional<float> first;
  for (const Footprint& f : fs) {
    const auto at = entry(a, b, f);
    if (at && (!first || *at < *first)) first = at;
  }
  return first;
}

// The running level's part of the city and of its route, as the scene built it.
struct RouteGround {
  std::vector<Footprint> roads;
  std::vector<Footprint> barriers;
  std::vector<Footprint> houses;

  explicit RouteGround(const curb::Runtime& rt) {
    for (const curb::SceneObject* road : rt.find_all_with_tag("Road")) {
      roads.push_back(drawn(*road->get<curb::Mesh>()));
    }
    for (const curb::SceneObject* barrier : rt.find_all_with_tag("GameOver")) {
      barriers.push_back(solid(*barrier->get<curb::BoxCollider>()));
    }
    for (const curb::MeshCollider* house : rt.find_components<curb::MeshCollider>()) {
      houses.push_back(drawn(*house->object().get<curb::Mesh>()));
    }
  }
  bool on_road(glm::vec2 p, float margin) const {
    return std::any_of(roads.begin(), roads.end(),
                       [&](const Footprint& r) { return r.holds(p, margin); });
  }
};

TEST_F(GamePlayContent, EveryLevelOfTheGridStartsOnItsRouteWithItsTarget) {
  for (int level = 1; level <= 15; ++level) {
    SCOPED_TRACE(level);
    // Cycles through vehicles 1 to 6: level 6 takes vehicle 6, level 7 starts again at 1 and level
    // 15 takes 3.
    prefs->set_int("Vehicle", (level - 1) % 6 + 1);
    prefs->set_int("Level", level);
    ASSERT_TRUE(rt.service<curb::SceneLoader>().load("Game Play"));
    rt.run_frames(3);
    EXPECT_TRUE(rt.error_log().lines().empty()) << rt.error_log().lines().front();
    HudCameraScript& hud = *HudCameraScript::instance;
    // Levels count from 1 and the list from 0, so level 15 is entry 14; at() throws if the scene
    // holds too few records.
    const LevelInfo& record = hud.levels.at(static_cast<std::size_t>(level - 1));
    EXPECT_EQ(record.levelno, std::to_string(level));
    curb::SceneObject& route = *record.EndPoint->parent();
    EXPECT_TRUE(route.active_in_hierarchy());
    EXPECT_EQ(hud.Loader->position(), record.startPoint->child(0).position());
    EXPECT_EQ(hud.totalpoints->text, std::to_string(record.levelscore) + "/");
    // Only the first checkpoint shows at the start.
    for (std::size_t i = 0; i < record.checkPoints.size(); ++i) {
      EXPECT_EQ(record.checkPoints[i]->active_self(), i == 0) << i;
    }
    EXPECT_FALSE(record.EndPoint->active_self());
  }
}

TEST_F(GamePlayContent, EveryRouteHasAPropOfEveryScoreTagAndCrashBarriers) {
  prefs->set_int("Vehicle", 1);
  prefs->set_int("Level", 2);
  ASSERT_TRUE(rt.service<curb::SceneLoader>().load("Game Play"));
  rt.run_frame();
  for (const char* name : {"/Route A", "/Route B", "/Route C"}) {
    std::set<std::string> tags;
    // Looks at direct children, so a tagged object nested deeper does not count.
    for (const curb::SceneObject* child : rt.find_path(name)->children()) tags.insert(child->tag());
    for (const char* tag : {"football", "card", "cards", "bottle", "vlc", "box", "target", "pipe",
                            "CheckPoint", "EndPoint", "GameOver"}) {
      EXPECT_TRUE(tags.count(tag)) << name << " has no " << tag;
    }
  }
}

// Every level's route lies on the city's streets: its start, checkpoints and
// end point on the asphalt, clear of the kerbs; the straight way from each to
// the next, which the pointer leads along, never leaves the roads nor meets a
// crash barrier; a car running wide of it to either side meets a barrier
// before it meets a house; and past the end point, where the car rolls on
// while the level completes, the road runs on with no barrier across it.
TEST_F(GamePlayContent, EveryLevelsRouteRunsAlongTheCitysStreetsBetweenItsBarriers) {
  constexpr float kKerbRoom = 3;
  constexpr float kRollOn = 60;
  constexpr float kWide = 50;
  constexpr float kEndRoom = 5;
  for (int level = 1; level <= 15; ++level) {
    SCOPED_TRACE(level);
    prefs->set_int("Vehicle", 1);
    prefs->set_int("Level", level);
    ASSERT_TRUE(rt.service<curb::SceneLoader>().load("Game Play"));
    rt.run_frames(3);
    const LevelInfo& record =
        HudCameraScript::instance->levels.at(static_cast<std::size_t>(level - 1));
    std::vector<glm::vec2> route = {ground(record.startPoint->child(0).position())};
    for (const auto& checkpoint : record.checkPoints) {
      route.push_back(ground(checkpoint->position()));
    }
    route.push_back(ground(record.EndPoint->position()));
    const RouteGround city(rt);
    ASSERT_FALSE(city.roads.empty());
    ASSERT_FALSE(city.barriers.empty());

    for (std::size_t i = 0; i < route.size(); ++i) {
      EXPECT_TRUE(city.on_road(route[i], kKerbRoom)) << "route point " << i;
    }
    for (std::size_t leg = 0; leg + 1 < route.size(); ++leg) {
      const glm::vec2 a = route[leg];
      const glm::vec2 b = route[leg + 1];
      EXPECT_FALSE(first_entry(a, b, city.barriers)) << "a barrier across leg " << leg;
      const float length = glm::length(b - a);
      const glm::vec2 across = glm::vec2(-(b - a).y, (b - a).x) / length;
      for (float along = 0; along <= length; along += 1) {
        const glm::vec2 p = glm::mix(a, b, along / length);
        ASSERT_TRUE(city.on_road(p, 0)) << "leg " << leg << " leaves the road at " << along;
        // The barriers reach to the end point and stop there.
        if (glm::length(route.back() - p) < kEndRoom) continue;
        for (const glm::vec2 side : {across, -across}) {
          const auto barrier = first_entry(p, p + side * kWide, city.barriers);
          const auto house = first_entry(p, p + side * kWide, city.houses);
          ASSERT_TRUE(barrier) << "no barrier beside leg " << leg << " at " << along;
          ASSERT_TRUE(!house || *barrier < *house) << "a house before the barrier, leg " << leg;
        }
      }
    }
    const glm::vec2 end = route.back();
    const glm::vec2 on = glm::normalize(end - route[route.size() - 2]);
    EXPECT_FALSE(first_entry(end + on * 0.5f, end + on * kRollOn, city.barriers))
        << "a barrier past the end point";
    EXPECT_TRUE(city.on_road(end + on * kRollOn, kKerbRoom)) << "the road past the end point";
  }
}

}  // namespace
}  // namespace game
