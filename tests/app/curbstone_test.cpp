#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

// What a run printed, standard output and standard error together.
using Outcome = curb::testing::ProgramRun;

using curb::testing::TempDir;

// The runs' data folder, so no run touches the player's real store; removed once every test
// is done.
const TempDir& data_folder() {
  static const TempDir data;
  return data;
}

// Runs the built executable with `args` (fixed test strings, quoted by the test).
Outcome curbstone(const std::string& args, const std::string& environment = "") {
  return curb::testing::run_program(environment + " XDG_DATA_HOME='" +
                                    data_folder().path().string() + "' '" + CURBSTONE_BIN + "' " +
                                    args);
}

// Holds its own quotes, because it is pasted into shell text.
const std::string kFixtures = std::string("'") + CURB_FIXTURES + "/scene'";

// A plain substring search: brackets and dots in the text stand for themselves.
bool has(const Outcome& run, const std::string& text) {
  return run.out.find(text) != std::string::npos;
}

TEST(CurbstoneTest, ValidatesTheShippedContent) {
  const Outcome run = curbstone("validate");
  EXPECT_EQ(run.code, 0) << run.out;
  // Compared whole, so a single extra line of output fails the test.
  EXPECT_EQ(run.out, "validate: no problems found\n");
}

TEST(CurbstoneTest, ValidatePrintsEveryProblemAndFails) {
  const Outcome run =
      curbstone("validate " + std::string(CURB_FIXTURES) + "/scene/bad/duplicate_id.json");
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(has(run, "bad/duplicate_id.json: /objects/1/id: duplicate id \"gm\"")) << run.out;
  EXPECT_TRUE(has(run, "validate: 1 problem found")) << run.out;

  // The fixture content has a scene file that does not exist, among others.
  const Outcome content = curbstone("validate --content " + kFixtures);
  EXPECT_EQ(content.code, 1);
  EXPECT_TRUE(has(content, "scenes.json: /scenes/5/file: \"scenes/gone.json\" does not exist"))
      << content.out;
}

TEST(CurbstoneTest, HeadlessRunsTheFirstSceneForGivenFrames) {
  const Outcome run = curbstone("--headless --frames 5");
  EXPECT_EQ(run.code, 0) << run.out;
  // The splash readies the ads on its first frame; the ad service logs the banner.
  EXPECT_TRUE(has(run, "**************Baner Loaded*************")) << run.out;
  // A limit in seconds and a seed are checked only for being accepted and ending well.
  EXPECT_EQ(curbstone("--headless --seconds 0.5 --seed 7").code, 0);
}

TEST(CurbstoneTest, TheAdTestScreenIsReachedByName) {
  const Outcome run = curbstone("--headless --scene 'Ad Test' --frames 120");
  EXPECT_EQ(run.code, 0) << run.out;
  // The run's ad service, made before the screen as the first scene makes it,
  // loads its rewarded ad; the native ad panel asked twice and was filled
  // twice; nothing faulted.
  EXPECT_EQ(run.out,
            "HandleRewardedAdLoaded event received\n"
            "****************Native Ad  ----   loaded***********\n"
            "****************Native Ad  ----   loaded***********\n");
}

TEST(CurbstoneTest, AFirstSceneThatCannotLoadFailsTheRunIntoTheLogFile) {
  // Without the tests' component types, the fixtures' first scene cannot load.
  const TempDir tmp;
  const std::string log = tmp.file("run.log");
  const Outcome run =
      curbstone("--headless --frames 5 --content " + kFixtures + " --log '" + log + "'");
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out, "");
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("[engine] load \"Start\": scenes/start.json: "
                            "/objects/0/components/0/type: unknown component type \"Probe\""),
            std::string::npos)
      << text.str();
}

// One case each for an unknown option, a missing value, an option without the mode it needs, and a
// screenshot without a frame count. The exact messages are checked in the tests of parse_options;
// here it is the exit code and the pointer to the help.
TEST(CurbstoneTest, BadCommandLinesExitWithTwo) {
  for (const char* args : {"--bogus", "--headless --frames", "--frames 5", "--screenshot a.png"}) {
    const Outcome run = curbstone(args);
    EXPECT_EQ(run.code, 2) << args << ": " << run.out;
    EXPECT_TRUE(has(run, "see --help")) << args << ": " << run.out;
  }
}

TEST(CurbstoneTest, HelpListsOptionsAndExitCodes) {
  const Outcome help = curbstone("--help");
  EXPECT_EQ(help.code, 0);
  for (const char* text :
       {"--headless", "--frames N", "--seconds S", "--prefs FILE", "--seed N", "--log FILE",
        "--content DIR", "validate", "Exit codes:", "2  bad command line"}) {
    EXPECT_TRUE(has(help, text)) << text;
  }
  const Outcome version = curbstone("--version");
  EXPECT_EQ(version.code, 0);
  // An exact match, so this line has to change along with the version number.
  EXPECT_EQ(version.out, "curbstone 0.1.0\n");
}

}  // namespace

namespace {

TEST(CurbstoneTest, AnUnreadableSettingsFileStopsTheStartWithItsName) {
  const Outcome run = curbstone("--headless --frames 1 --settings /nonexistent/settings.json");
  // The command line itself is well formed, so this is a failed start, code 1, rather than code 2.
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(has(run, "settings /nonexistent/settings.json: missing file")) << run.out;
}

}  // namespace

namespace {

TEST(CurbstoneTest, TheWindowDrawsTheFirstSceneIntoAScreenshot) {
  const TempDir tmp;
  const std::string png = tmp.file("window.png");
  // Mesa keeps memory to the end of the process: no leak report for a window run.
  const Outcome run = curbstone("--frames 3 --screenshot '" + png + "'",
                                "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
  if (has(run, "cannot start the video system")) GTEST_SKIP() << run.out;
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

}  // namespace

namespace {

TEST(CurbstoneTest, WithNoDisplayTheWindowStopsAtOnceSayingWhatToRunInstead) {
  const Outcome run =
      curbstone("--scene Level1", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  // SDL_VIDEODRIVER is cleared along with the two display variables, since an inherited value such
  // as offscreen would let the window open after all.
  EXPECT_EQ(run.code, 1) << run.out;
  EXPECT_EQ(run.out,
            "curbstone: no display to open the window on; play without one with --headless, or "
            "take a picture of a frame with --screenshot FILE --frames N\n")
      << "one line, and nothing else";
}

TEST(CurbstoneTest, TheWindowStartsQuietlyWithItsChatterInTheRunsLog) {
  // The sound libraries look for a device as they would on a player's machine.
  const Outcome run = curbstone("--frames 30 --screenshot /dev/null",
                                "env -u SDL_AUDIODRIVER SDL_VIDEODRIVER=offscreen "
                                "ASAN_OPTIONS=detect_leaks=0");
  if (has(run, "cannot start the video system")) GTEST_SKIP() << run.out;
  EXPECT_EQ(run.code, 0) << run.out;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.rfind('[', 0), 0u) << "only the engine's own problems: " << line;
  }
  EXPECT_FALSE(has(run, "ALSA lib")) << run.out;
  const auto log = data_folder().path() / "curbstone" / "debug.log";
  EXPECT_TRUE(std::filesystem::exists(log));
}

TEST(CurbstoneTest, TheWindowMeasuresItsFrameTimes) {
  const Outcome run = curbstone("--scene Level1 --bench-frames 5 --window 640x360",
                                "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
  if (has(run, "cannot start the video system")) GTEST_SKIP() << run.out;
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_TRUE(has(run, "5 frames at 640x360 (offscreen): median ")) << run.out;
  EXPECT_TRUE(has(run, " ms, 99th percentile ")) << run.out;
  EXPECT_TRUE(has(run, " MB\n")) << "and the memory it holds: " << run.out;
  // The level's first frame, where a hitch would show, against the others.
  EXPECT_TRUE(has(run, "switch to Level1 in frame 1: ")) << run.out;
  EXPECT_TRUE(has(run, " times the median of its 5 frames\n")) << run.out;
}

TEST(CurbstoneTest, HeadlessStartsInTheSceneNamed) {
  const Outcome run = curbstone("--headless --scene Level1 --frames 5");
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_TRUE(has(run, "Level1")) << run.out;  // the mission manager logs its scene
  // An unknown scene name fails the run instead of falling back to the first scene.
  EXPECT_EQ(curbstone("--headless --scene Nowhere --frames 5").code, 1);
}

// Straight into a level on a store where no one has been through the shop:
// the level plays the shop's first character, and a choice made is kept.
TEST(CurbstoneTest, ALevelStartedDirectlyPlaysTheChosenCharacterOrTheFirst) {
  const TempDir dir;
  const std::string fresh = "'" + dir.file("fresh.db") + "'";
  const Outcome first = curbstone("--headless --scene Level1 --frames 5 --prefs " + fresh);
  EXPECT_EQ(first.code, 0) << first.out;
  EXPECT_FALSE(has(first, "past the end")) << first.out;
  const auto chosen = [](const std::string& store) {
    return curbstone("--console --prefs " + store, "echo 'prefs get Vehicle int' |").out;
  };
  EXPECT_TRUE(has({0, chosen(fresh)}, R"("value":1)")) << chosen(fresh);

  const std::string picked = "'" + dir.file("picked.db") + "'";
  curbstone("--console --prefs " + picked, "echo 'prefs set int Vehicle 3' |");
  EXPECT_EQ(curbstone("--headless --scene Level1 --frames 5 --prefs " + picked).code, 0);
  EXPECT_TRUE(has({0, chosen(picked)}, R"("value":3)")) << chosen(picked);
}

// Started straight in any scene on a fresh store, the game is whole: the ad
// service the first scene makes is there for every later screen, and a level
// plays the level its scene's name says. Nothing faults, for seconds of play
// and after the way back to the menu.
TEST(CurbstoneTest, AnyStartingSceneOnAFreshStoreIsAWholeGame) {
  struct Case {
    std::string scene;
    std::string then;  // console lines after the first seconds
    int level;         // the store's "Level" after the start
  };
  const Case cases[] = {
      {"Level1", "", 1},
      {"Level2", "", 2},
      {"Level15", "", 15},
      {"Game Play", "", 2},  // the route scene plays the first route level
      {"Main Menu", "", 1},
      {"Game Over", "tap \"/Canvas/Menu Button\"\nframes 600\n", 1},
      {"Game Over", "tap \"/Canvas/Restart Button\"\nframes 600\n", 1},
  };
  for (const Case& c : cases) {
    const TempDir dir;
    const std::string input = "frames 600\n" + c.then + "errors\nprefs get Level int\n";
    const Outcome run =
        curbstone("--console --scene '" + c.scene + "' --prefs '" + dir.file("prefs.db") + "'",
                  "printf '" + input + "' |");
    EXPECT_EQ(run.code, 0) << c.scene << run.out;
    EXPECT_TRUE(has(run, R"({"ok":true,"lines":[]})")) << c.scene << run.out;
    EXPECT_TRUE(has(run, R"({"ok":true,"value":)" + std::to_string(c.level) + "}"))
        << c.scene << run.out;
  }
}

}  // namespace

namespace {

// A settings file for one run, removed with the test.
struct SettingsFile {
  explicit SettingsFile(const std::string& text) : path(dir.file("settings.json")) {
    std::ofstream(path) << text;
  }
  TempDir dir;
  std::filesystem::path path;
};

TEST(CurbstoneTest, ABadSettingNamesTheFileAndThePlaceInIt) {
  std::ifstream shipped(std::string(CURB_SOURCE_DIR) + "/content/settings.json");
  const std::string good((std::istreambuf_iterator<char>(shipped)),
                         std::istreambuf_iterator<char>());
  struct Case {
    std::string text;
    std::string place;
  };
  // Changes the first match in a copy of the shipped settings. The text must be there exactly,
  // spaces included: if find() gives npos, replace() throws, so reformatting the settings file
  // means updating these cases.
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    return text.replace(text.find(from), from.size(), to);
  };
  // Each case fails at another point: -1 is a good number outside the allowed range, 1e999 is too
  // big for a double, a list is the wrong kind of document, and renaming a key makes the required
  // one missing.
  const Case cases[] = {
      {replaced("\"load_seconds\": 1.0", "\"load_seconds\": -1"),
       "adnet.primary.load_seconds: expected seconds from 0 to 1000000"},
      {replaced("\"seed\": 1", "\"seed\": 1e999"), "/adnet/seed: number out of range"},
      {"[1, 2]", "expected an object"},
      {replaced("\"testAdDeviceId\"", "\"other\""),
       "/ads/testAdDeviceId: expected a non-empty text"},
  };
  for (const Case& c : cases) {
    // Made and destroyed once per round, so each run reads its own case's text.
    const SettingsFile settings(c.text);
    const Outcome run =
        curbstone("--headless --frames 1 --settings '" + settings.path.string() + "'");
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_TRUE(has(run, "settings " + settings.path.string() + ": ")) << run.out;
    EXPECT_TRUE(has(run, c.place)) << run.out;
  }
}

TEST(CurbstoneTest, AnUnknownSceneListsTheScenesThereAre) {
  const Outcome run = curbstone("--headless --scene level1 --frames 1");
  EXPECT_EQ(run.code, 1);
  // Names are matched by case, so "level1" is not "Level1", and the list of scenes shows the right
  // spelling.
  EXPECT_TRUE(has(run, "no scene named \"level1\"; the scenes are \"Splash\"")) << run.out;
  EXPECT_TRUE(has(run, "\"Level1\"")) << run.out;
}

}  // namespace
