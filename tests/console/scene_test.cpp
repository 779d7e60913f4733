/*
 * Loads scenes from the console fixture folder and checks that the load command answers only when
 * the switch is over. The loader is a service handed to the runtime in SetUp, and the command
 * fails without it. A good load replaces the objects of the current scene, while a failed one
 * leaves them in place and records its error.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_loader.h"
#include "tests/console/console_fixture.h"

namespace curb::console::testing {
namespace {

using nlohmann::ordered_json;

class SceneConsoleTest : public ConsoleTest {
 protected:
  void SetUp() override {
    // The loader keeps a reference to rt, and ownership passes to the runtime. It has to be
    // provided before any load command.
    rt.provide(std::make_unique<SceneLoader>(rt, std::string(CURB_FIXTURES) + "/console"));
  }
};

TEST_F(SceneConsoleTest, LoadAnswersOnceTheSceneHasSwitchedIn) {
  ok("new Leftover");
  EXPECT_EQ(ok("load Garage"), (ordered_json{{"scene", "Garage"}}));
  EXPECT_EQ(ok("get /Box:Probe count")["value"], 1);
  EXPECT_EQ(fail("get /Leftover"), "unknown target \"/Leftover\": no such object");
  // Asking for 0 frames reads the counter without advancing it.
  EXPECT_EQ(ok("frames 0")["frame"], 1);  // the one frame at whose end it switched

  EXPECT_EQ(ok("load \"Main Street\""), (ordered_json{{"scene", "Main Street"}}));
  EXPECT_EQ(ok("scene"), (ordered_json{{"scene", "Main Street"}}));
  EXPECT_EQ(ok("get tag:Light:Probe target")["value"], "/Lamp");
  // The first log read in this test, so it covers both loads. The old scene's objects are hidden
  // and destroyed before the new one's are created.
  EXPECT_EQ(ok("log")["lines"],
            ordered_json::array({"garage created", "garage hidden", "garage destroyed",
                                 "street created -> /Lamp"}));
}

TEST_F(SceneConsoleTest, AFailedLoadSaysWhyAndTheSceneGoesOn) {
  ok("load Garage");
  const std::string unknown = fail("load Nowhere");
  EXPECT_NE(unknown.find("load \"Nowhere\""), std::string::npos) << unknown;
  const std::string broken = fail("load Broken");
  EXPECT_NE(broken.find("unknown component type \"Spaceship\""), std::string::npos) << broken;
  EXPECT_EQ(ok("scene")["scene"], "Garage");
  ok("get /Box");
  // The same two texts that the commands answered, in the order of the failures.
  EXPECT_EQ(ok("errors")["lines"], (ordered_json::array({unknown, broken})));
  EXPECT_EQ(fail("load"), "missing scene name (usage: load \"<scene>\")");
}

// Uses the plain fixture, whose runtime was given no loader by a SetUp here.
TEST_F(ConsoleTest, LoadWithoutASceneLoaderIsAnError) {
  EXPECT_EQ(fail("load Garage"), "load: no scene loader in this session");
}

}  // namespace
}  // namespace curb::console::testing
