/*
 * Runs run_window() from start to end on tiny scenes and judges it by what it leaves behind: the
 * return code, the text on stdout, the screenshot file and the frame number in the Runtime. The
 * scenes end or change themselves through components that count down in on_frame(), so the loop
 * under test needs no input from outside. Each test asks no_window() first and skips with its
 * reason, then builds a Runtime and hands it over with its WindowOptions.
 */
#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "engine/render/run_window.h"
#include "engine/ui/image.h"
#include "render_fixture.h"
#include "tests/support/temp_dir.h"

namespace curb {
namespace {

namespace fs = std::filesystem;

// Whether a window can start here at all; run_window's own failure would look
// the same as the ones these tests are after.
std::optional<std::string> no_window() {
  Runtime probe;
  testing::window_started = true;
  try {
    // The trial window closes at the end of this block, before the caller opens its own, and
    // probe, declared outside, outlives it.
    Window w(probe, WindowOptions{});
  } catch (const WindowError& e) {
    return e.what();
  }
  return std::nullopt;
}

// Where a screenshot goes, in a folder removed with it.
struct ShotFile {
  testing::TempDir dir;
  fs::path path = dir.path() / "shot.png";
};

// Quits from its frame hook after a number of frames.
class QuitAfter : public Component {
 public:
  static constexpr const char* kTypeName = "QuitAfter";
  int frames = 0;
  void on_frame() override {
    // The count goes down before the test, so frames = 4 quits in the fourth call, and a value
    // left at 0 quits in the first.
    if (--frames <= 0) device(runtime()).quit();
  }
};

// Switches to the scene "Next", whose quitter ends the game three frames later.
class SwitchAfter : public Component {
 public:
  static constexpr const char* kTypeName = "SwitchAfter";
  int frames = 0;
  void on_frame() override {
    // Compared with zero exactly, so the switch is asked for once, even if the count runs on below
    // zero.
    if (--frames != 0) return;
    Runtime& rt = runtime();
    // The lambda holds the Runtime and not this component, so it does not depend on the switcher
    // still being there.
    rt.switch_scene("Next", [&rt] { rt.create_object("quitter").add<QuitAfter>().frames = 3; });
  }
};

// The bot stopping before the count is measured all the same, its level's
// first frame with it.
TEST(RunWindow, AMeasureNamesEachFrameThatSwitchedScenesEvenWhenTheGameEndsFirst) {
  if (auto why = no_window()) GTEST_SKIP() << "no window on this machine: " << *why;
  Runtime rt;
  rt.create_object("switcher").add<SwitchAfter>().frames = 2;
  WindowOptions options;
  options.width = 320;
  options.height = 200;
  options.no_cap = true;
  options.bench = true;
  options.frames = 50;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(run_window(rt, options), 0);
  const std::string out = ::testing::internal::GetCapturedStdout();
  // Frame 1 belongs to the first scene and frames 2 to 4 to Next, the switching frame included: 1
  // + 3 = 4, far short of the 50 allowed.
  EXPECT_NE(out.find("4 frames at 320x200 ("), std::string::npos) << out;
  EXPECT_NE(out.find("switch to Next in frame 2: "), std::string::npos) << out;
  EXPECT_NE(out.find(" times the median of its 3 frames\n"), std::string::npos) << out;
}

TEST(RunWindow, AScreenshotIsAPngOfTheFrameAskedFor) {
  if (auto why = no_window()) GTEST_SKIP() << "no window on this machine: " << *why;
  ShotFile shot;
  Runtime rt;
  testing::ui_object(rt, "Red", {0, 0, 800, 480}).add<Image>().color = {1, 0, 0, 1};
  WindowOptions options;
  options.width = 320;
  options.height = 200;
  options.no_cap = true;
  options.frames = 3;
  options.screenshot = shot.path.string();
  EXPECT_EQ(run_window(rt, options), 0);
  EXPECT_EQ(rt.time().frame(), 3);
  std::ifstream png(shot.path, std::ios::binary);
  ASSERT_TRUE(png) << "no file at " << shot.path;
  char magic[8] = {};
  png.read(magic, 8);
  // A PNG starts with a byte that is not a letter, then the three letters; magic + 1 steps over
  // that byte.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST(RunWindow, AScreenshotThatCannotBeTakenFailsTheRun) {
  if (auto why = no_window()) GTEST_SKIP() << "no window on this machine: " << *why;
  struct Row {
    const char* what;
    int frames;
    int quit_after;  // 0: never
    bool bad_path;
  };
  const Row rows[] = {
      {"no frame count to take it at", 0, 0, false},
      {"the game quits first", 5, 2, false},
      {"the file cannot be written", 1, 0, true},
  };
  // A fresh folder and Runtime for each row, so neither a file nor a quitter from one row can
  // decide the next.
  for (const Row& row : rows) {
    ShotFile shot;
    Runtime rt;
    // The first row has neither a quitter nor a frame count, so nothing in its scene would end a
    // loop once begun.
    if (row.quit_after) rt.create_object("quitter").add<QuitAfter>().frames = row.quit_after;
    WindowOptions options;
    options.width = 320;
    options.height = 200;
    options.no_cap = true;
    options.frames = row.frames;
    options.screenshot = row.bad_path ? "/nonexistent-dir/shot.png" : shot.path.string();
    EXPECT_EQ(run_window(rt, options), 1) << row.what;
    EXPECT_FALSE(fs::exists(shot.path)) << row.what;
  }
}

TEST(RunWindow, TheLoopEndsWhenTheGameQuits) {
  if (auto why = no_window()) GTEST_SKIP() << "no window on this machine: " << *why;
  Runtime rt;
  rt.create_object("quitter").add<QuitAfter>().frames = 4;
  WindowOptions options;
  // No frame count is set here, so it is the quitter that has to end the run, in its fourth frame.
  options.no_cap = true;
  EXPECT_EQ(run_window(rt, options), 0);
  EXPECT_EQ(rt.time().frame(), 4);
}

}  // namespace
}  // namespace curb
