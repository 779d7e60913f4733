#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/console/console.h"
#include "engine/scene/scene_loader.h"
#include "game/ads/AdsPluginScript.h"
#include "tests/support/shipped_runtime.h"
#include "tests/support/temp_dir.h"

namespace content_test {

// The shipped game as `curbstone --console` runs it, from its first scene (the
// ad service comes from the splash), with a fresh store.
class ShippedGame : public ::testing::Test {
 protected:
  void SetUp() override {
    rt = curb::testing::start_shipped(dir);
    curb::SceneLoader& loader = rt->service<curb::SceneLoader>();
    ASSERT_TRUE(loader.load(loader.manifest().first().name));
    rt->run_frame();
    console = std::make_unique<curb::console::Console>(*rt);
  }
  void TearDown() override {
    console.reset();
    rt.reset();
  }

  nlohmann::json say(const std::string& line) {
    const nlohmann::json answer = nlohmann::json::parse(console->handle(line));
    EXPECT_EQ(answer["ok"], true) << line << " -> " << answer.dump();
    return answer;
  }

  curb::testing::TempDir dir;
  std::unique_ptr<curb::Runtime> rt;
  std::unique_ptr<curb::console::Console> console;
};

}  // namespace content_test
