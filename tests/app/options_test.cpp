#include "app/options.h"

#include <gtest/gtest.h>

namespace curb::app {
namespace {

TEST(OptionsTest, GoodCommandLines) {
  const ParsedOptions headless =
      parse_options({"--headless", "--frames", "5", "--seconds=2.5", "--seed", "42", "--prefs",
                     "p.db", "--log", "run.log", "--content", "c"});
  ASSERT_EQ(headless.error, "");
  const Options& o = headless.options;
  EXPECT_EQ(o.command, Command::Headless);
  EXPECT_EQ(o.frames, 5);
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.prefs_file, "p.db");
  EXPECT_EQ(o.log_file, "run.log");
  EXPECT_EQ(o.content_dir, "c");

  const ParsedOptions validate = parse_options({"--content", "c", "validate", "a.json", "b.json"});
  ASSERT_EQ(validate.error, "");
  EXPECT_EQ(validate.options.command, Command::Validate);
  EXPECT_EQ(validate.options.files, (std::vector<std::string>{"a.json", "b.json"}));

  const ParsedOptions console = parse_options({"--console", "--scene", "Main Menu", "--dt=0.02",
                                               "--prefs", "p.db", "--settings", "s.json"});
  ASSERT_EQ(console.error, "");
  EXPECT_EQ(console.options.command, Command::Console);
  EXPECT_EQ(console.options.scene, "Main Menu");
  EXPECT_EQ(console.options.frame_seconds, 0.02);
  EXPECT_EQ(console.options.prefs_file, "p.db");
  EXPECT_EQ(console.options.settings_file, "s.json");

  EXPECT_EQ(parse_options({}).options.command, Command::Window);
  EXPECT_EQ(parse_options({"--headless", "--help"}).options.command, Command::Help);
  EXPECT_EQ(parse_options({"--version"}).options.command, Command::Version);
}

TEST(OptionsTest, BadCommandLinesSayWhy) {
  struct Row {
    std::vector<std::string> args;
    const char* error;
  };
  const Row rows[] = {
      {{"--bogus"}, "unknown argument \"--bogus\""},
      {{"--headless", "--frames"}, "--frames expects a value"},
      {{"--headless", "--frames", "ten"}, "--frames expects a number, not \"ten\""},
      {{"--headless", "--frames", "-3"}, "--frames expects a whole number of frames, 0 or more"},
      {{"--headless", "--seconds", "nan"}, "--seconds expects a number of seconds, 0 or more"},
      {{"--headless", "--seed", "1.5"}, "--seed expects a number, not \"1.5\""},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--frames", "5"}, "--frames needs --headless or --screenshot"},
      {{"--seconds", "5"}, "--seconds needs --headless"},
      {{"--screenshot", "a.png"}, "--screenshot needs --frames N"},
      {{"--headless", "--frames", "5", "--screenshot", "a.png"},
       "--screenshot needs the window: drop --headless"},
      {{"validate", "--headless"}, "validate runs on its own: drop --headless"},
      {{"validate", "--seed", "3"}, "validate takes only --content and file names"},
      {{"scene.json", "validate"}, "unknown argument \"scene.json\""},
      {{"--console", "--dt", "0"}, "--dt expects seconds above 0 and at most 1"},
      {{"--console", "--dt", "2"}, "--dt expects seconds above 0 and at most 1"},
      {{"--console", "--scene"}, "--scene expects a value"},
      {{"--headless", "--dt", "0.1"}, "--dt needs --console"},
      {{"validate", "--scene", "Level1"}, "validate takes only --content and file names"},
      {{"--console", "--headless"}, "--console runs without a window already: drop --headless"},
      {{"--console", "--frames", "5"},
       "--console takes its frames from its commands: drop --frames and --seconds"},
      {{"validate", "--console"}, "validate runs on its own: drop --console"},
      {{"--console", "--screenshot", "a.png"}, "--screenshot needs the window: drop --console"},
      {{"validate", "--settings", "s.json"}, "validate takes only --content and file names"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(parse_options(row.args).error, row.error) << row.args.front();
  }
}

}  // namespace
}  // namespace curb::app
