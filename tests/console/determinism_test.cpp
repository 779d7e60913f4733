#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/console/console_process.h"
#include "tests/support/temp_dir.h"

namespace curb::console::testing {
namespace {

using curb::testing::TempDir;
namespace fs = std::filesystem;

// The shipped content under a manifest that also names "Main Menu", "Level2"
// and "Level3", served by scene files that exist, so that every switch a level
// makes lands somewhere.
class SwitchingContent {
 public:
  SwitchingContent() {
    const fs::path shipped = fs::path(CURB_SOURCE_DIR) / "content";
    for (const auto& entry : fs::directory_iterator(shipped)) {
      if (entry.path().filename() == "scenes.json") continue;
      fs::create_symlink(entry.path(), dir_.path() / entry.path().filename());
    }
    std::ofstream(dir_.file("scenes.json")) << R"({"scenes": [
        {"name": "Splash", "file": "scenes/splash.json"},
        {"name": "Level1", "file": "scenes/level1.json"},
        {"name": "Level2", "file": "scenes/level1.json"},
        {"name": "Level3", "file": "scenes/level1.json"},
        {"name": "Main Menu", "file": "scenes/splash.json"}]})";
  }
  std::string path() const { return dir_.path().string(); }

 private:
  TempDir dir_;
};

// Threads that keep every core busy while the runs go, so that the loading
// and ad threads of the runs get their turns late and in any order.
class BusyCores {
 public:
  BusyCores() {
    const unsigned n = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < n; ++i) {
      threads_.emplace_back([this] {
        unsigned long x = 1;
        while (!stop_.load(std::memory_order_relaxed)) x = x * 6364136223846793005ul + 1;
        sink_.fetch_add(x, std::memory_order_relaxed);
      });
    }
  }
  ~BusyCores() {
    stop_ = true;
    for (auto& t : threads_) t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<unsigned long> sink_{0};
  std::vector<std::jthread> threads_;
};

// Into the first level from the splash, with the ad networks started.
constexpr const char* kIntoTheLevel = R"(prefs set int Vehicle 1
prefs set int Level 1
frames 150
load Level1
)";

// The objective accepted, the game paused and a button of the pause menu
// tapped, as a player would.
std::string from_the_pause_menu(const std::string& button) {
  return "tap \"/GameManager/Canvas/Objectives/Objective Dialog/Objective OK\"\n"
         "tap \"/GameManager/Canvas/All Controls/Pause Button\"\n"
         "tap \"/GameManager/Canvas/Pause Menu/" +
         button + "\"\n";
}

constexpr const char* kEachFrameOfALoad = R"(frames 1
get "/GameManager/Canvas/Loading/Loading Bar"
log
frames 1
get "/GameManager/Canvas/Loading/Loading Bar"
log
frames 1
get "/GameManager/Canvas/Loading/Loading Bar"
log
frames 1
scene
log
errors
ads
)";

struct Script {
  const char* what;
  std::string text;
  // Answers that must come, in this order: what shows the script did what it says.
  std::vector<std::string> expected;
};

std::vector<Script> scripts() {
  const std::string into = kIntoTheLevel;
  const std::string restart = from_the_pause_menu("Restart Button");
  const std::string menu = from_the_pause_menu("Menu Button");
  const std::string frames = kEachFrameOfALoad;
  const std::string interstitial =
      "call @AdsPluginScript:AdsPluginScript RequestInterstitial\nframes 90\n";
  // The level completed, Next tapped, and the two seconds before the next level loads.
  const std::string next =
      "call \"#GameManager:GameManager\" LevelCompleteFunction\n"
      "tap \"/GameManager/Canvas/Level Complete/Next Button\"\n"
      "seconds 2\n";
  return {
      {"restart without an interstitial, the bar read frame by frame",
       into + restart + frames + restart + frames,
       {R"("value":25.0)", R"("lines":["Interstitial is not ready yet"])", R"("value":50.0)",
        R"("value":75.0)", R"("scene":"Level1")", R"("lines":["Level1"])"}},
      // The second interstitial's load report falls due on a frame of the load.
      {"restart with an interstitial showing, its reports arriving during the load",
       into + interstitial + restart + frames +
           "call @AdsPluginScript:AdsPluginScript RequestInterstitial\nframes 59\n" + restart +
           frames,
       {"interstitial#8 show", "HandleInterstitialLoaded event received", R"("scene":"Level1")",
        "interstitial#9 load"}},
      {"menu and next, with and without interstitials, a level loaded twice",
       into + menu + frames + "load Level1\nload Level1\n" + next + frames + interstitial + next +
           frames + menu + frames + "prefs dump\n",
       {R"("scene":"Main Menu")", R"("scene":"Level1")", R"("scene":"Level1")",
        R"("scene":"Level2")", R"("scene":"Level3")", "interstitial#11 show",
        R"("scene":"Main Menu")"}},
  };
}

struct ScriptRun {
  TempDir dir;
  std::unique_ptr<ConsoleProcess> process;
  ChildRun result;
  std::string log;
};

// The first expected answer that does not come, in order; empty when all do.
std::string first_missing(const std::string& output, const std::vector<std::string>& expected) {
  std::size_t at = 0;
  for (const std::string& text : expected) {
    at = output.find(text, at);
    if (at == std::string::npos) return text;
    at += text.size();
  }
  return {};
}

TEST(ConsoleDeterminism, RunsOfTheSameScriptAnswerTheSameBytesWhileTheMachineIsBusy) {
  constexpr int kRuns = 4;
  const SwitchingContent content;
  const BusyCores busy;
  for (const Script& script : scripts()) {
    SCOPED_TRACE(script.what);
    std::vector<std::unique_ptr<ScriptRun>> runs;
    for (int i = 0; i < kRuns; ++i) {
      auto run = std::make_unique<ScriptRun>();
      run->process = std::make_unique<ConsoleProcess>(
          run->dir,
          std::vector<std::string>{"--content", content.path(), "--prefs",
                                   run->dir.file("prefs.db"), "--log", run->dir.file("log.txt"),
                                   "--seed", "7"},
          script.text);
      runs.push_back(std::move(run));
    }
    for (auto& run : runs) {
      run->result = run->process->finish();
      run->log = read_file(run->dir.file("log.txt"));
    }
    const ScriptRun& first = *runs.front();
    ASSERT_EQ(first.result.code, 0) << first.result.errors;
    EXPECT_EQ(first.result.output.find(R"("ok":false)"), std::string::npos) << first.result.output;
    EXPECT_EQ(first_missing(first.result.output, script.expected), "") << first.result.output;
    for (std::size_t i = 1; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i]->result.code, 0) << "run " << i;
      EXPECT_EQ(runs[i]->result.output, first.result.output) << "run " << i;
      EXPECT_EQ(runs[i]->log, first.log) << "run " << i;
      EXPECT_EQ(runs[i]->result.errors, first.result.errors) << "run " << i;
    }
  }
}

}  // namespace
}  // namespace curb::console::testing
