#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace curb::testing {
namespace {

std::string read(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A screen with one button that writes an error line when tapped: the monkey
// finds it, fails, and leaves the recording of that run, which a replay plays
// to the same fault. The runs that passed leave nothing.
TEST(Monkey, APlantedFaultFailsItWithARecordingThatReplaysToTheFault) {
  TempDir dir;
  const std::string content = std::string(CURB_FIXTURES) + "/monkey";
  const ProgramRun monkey =
      run_program(std::string("'") + MONKEY_BIN + "' --content '" + content +
                  "' --store fresh --seeds 3 --frames 900 --out '" + dir.path().string() + "'");
  EXPECT_EQ(monkey.code, 1) << monkey.out;
  EXPECT_NE(monkey.out.find("FAIL \"Trap\" fresh seed"), std::string::npos) << monkey.out;
  EXPECT_NE(monkey.out.find("no sound clip set"), std::string::npos) << monkey.out;

  std::vector<std::filesystem::path> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    left.push_back(entry.path());
  }
  ASSERT_FALSE(left.empty()) << monkey.out;
  for (const auto& recording : left) {
    EXPECT_NE(monkey.out.find(recording.string()), std::string::npos)
        << recording << " is not a failure the monkey named";
    const std::string log = dir.file("replay.log");
    const ProgramRun replay =
        run_program(std::string("'") + CURBSTONE_BIN + "' --replay '" + recording.string() +
                    "' --content '" + content + "' --log '" + log + "'");
    EXPECT_EQ(replay.code, 0) << replay.out;
    EXPECT_NE(read(log).find("[AudioSource on /Speaker] play: no sound clip set"),
              std::string::npos)
        << read(log);
    std::filesystem::remove(log);
  }
}

// Over the shipped game's first screens the monkey finds nothing to fail on.
TEST(Monkey, TheShippedMenusHoldUpToARandomPlayer) {
  TempDir dir;
  const ProgramRun monkey = run_program(std::string("'") + MONKEY_BIN +
                                        "' --scene 'Main Menu' --scene 'Game Over' --seeds 2 "
                                        "--frames 600 --out '" +
                                        dir.path().string() + "'");
  EXPECT_EQ(monkey.code, 0) << monkey.out;
  EXPECT_NE(monkey.out.find("8 runs, 0 failed"), std::string::npos) << monkey.out;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace curb::testing
