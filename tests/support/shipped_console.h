#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/console/console.h"
#include "engine/scene/scene_loader.h"
#include "tests/support/shipped_runtime.h"
#include "tests/support/temp_dir.h"

namespace curb::testing {

// The shipped game as `curbstone --console` runs it, from its first scene (the
// ad service comes from the splash), with a fresh store, played by console
// lines.
class ShippedConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    rt = start_shipped(dir);
    SceneLoader& loader = rt->service<SceneLoader>();
    ASSERT_TRUE(loader.load(loader.manifest().first().name));
    rt->run_frame();
    console = std::make_unique<console::Console>(*rt);
  }
  void TearDown() override {
    console.reset();
    rt.reset();
  }

  // The answer to `line`, which must be ok.
  nlohmann::json say(const std::string& line) {
    const nlohmann::json answer = nlohmann::json::parse(console->handle(line));
    EXPECT_EQ(answer["ok"], true) << line << " -> " << answer.dump();
    return answer;
  }

  TempDir dir;
  std::unique_ptr<Runtime> rt;
  std::unique_ptr<console::Console> console;
};

}  // namespace curb::testing
