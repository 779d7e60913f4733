/*
 * Runs parse_options over whole command lines, given as lists without the program's name, and
 * judges it by the ParsedOptions it returns. A good line leaves error empty and its settings in
 * options, while a bad one is known by the sentence in error. The first test walks through the run
 * modes and the options each one accepts; the second is a table of refused lines with their
 * messages. File and folder names are compared as text only, so none of them has to exist for
 * these tests.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace curb::app {
namespace {

// Each line's error is asserted empty before its options are looked at, so a line the parser
// refuses stops the test there with its message instead of going on to a string of misleading
// value mismatches.
TEST(OptionsTest, GoodCommandLines) {
  // Both spellings of an option with a value appear in one line, "--frames 5" as two arguments and
  // "--seconds=2.5" as one, so a parser that handled only one of them would fail here.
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

  // An option with its value may come before the word validate, and the plain words after it
  // become the files, in the order given. A plain word before validate is refused instead, as the
  // scene.json row of the table below shows.
  const ParsedOptions validate = parse_options({"--content", "c", "validate", "a.json", "b.json"});
  ASSERT_EQ(validate.error, "");
  EXPECT_EQ(validate.options.command, Command::Validate);
  EXPECT_EQ(validate.options.files, (std::vector<std::string>{"a.json", "b.json"}));

  // The value "Main Menu" is one argument with a space in it, since the shell has already done the
  // splitting.
  const ParsedOptions console = parse_options({"--console", "--scene", "Main Menu", "--dt=0.02",
                                               "--prefs", "p.db", "--settings", "s.json"});
  ASSERT_EQ(console.error, "");
  EXPECT_EQ(console.options.command, Command::Console);
  EXPECT_EQ(console.options.scene, "Main Menu");
  // An exact comparison works although 0.02 has no exact binary form: the parsed text and the
  // literal must round to the same double. Storing the value as a float would break it.
  EXPECT_EQ(console.options.frame_seconds, 0.02);
  EXPECT_EQ(console.options.prefs_file, "p.db");
  EXPECT_EQ(console.options.settings_file, "s.json");

  // No mode is named here, so Command::Window has to come from the default. The size is split at
  // the x into width first, then height.
  const ParsedOptions window =
      parse_options({"--window", "1920x1080", "--fps-cap", "30", "--scene", "Level1"});
  ASSERT_EQ(window.error, "");
  EXPECT_EQ(window.options.command, Command::Window);
  EXPECT_EQ(window.options.window_size, (std::pair{1920, 1080}));
  EXPECT_EQ(window.options.fps_cap, 30);
  // A cap and no_cap exclude each other, so giving a number must leave this flag off; the table
  // below refuses a line with both.
  EXPECT_FALSE(window.options.no_cap);
  const ParsedOptions bench = parse_options({"--bench-frames=600", "--no-cap"});
  ASSERT_EQ(bench.error, "");
  EXPECT_EQ(bench.options.bench_frames, 600);
  EXPECT_TRUE(bench.options.no_cap);

  // The bot is headless unless given the window's size.
  const ParsedOptions bot = parse_options(
      {"--autoplay", "--levels", "3,1,2", "--record", "run.jsonl", "--prefs", "p.db"});
  ASSERT_EQ(bot.error, "");
  EXPECT_EQ(bot.options.command, Command::Autoplay);
  // The levels keep the order they were typed in, 3 then 1 then 2; sorting them would change what
  // the bot plays.
  EXPECT_EQ(bot.options.levels, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(bot.options.record_file, "run.jsonl");
  EXPECT_FALSE(bot.options.window_size);
  const ParsedOptions watched = parse_options({"--replay=run.jsonl", "--window", "800x480"});
  ASSERT_EQ(watched.error, "");
  EXPECT_EQ(watched.options.command, Command::Replay);
  EXPECT_EQ(watched.options.replay_file, "run.jsonl");
  EXPECT_EQ(watched.options.window_size, (std::pair{800, 480}));
  // The bot's own way into a level, measured in the window.
  const ParsedOptions measured = parse_options(
      {"--autoplay", "--levels", "1", "--window", "1280x720", "--bench-frames", "900"});
  ASSERT_EQ(measured.error, "");
  EXPECT_EQ(measured.options.command, Command::Autoplay);
  EXPECT_EQ(measured.options.bench_frames, 900);

  // With no arguments at all the result is the window, not an error.
  EXPECT_EQ(parse_options({}).options.command, Command::Window);
  // Help wins over a mode that was already chosen earlier on the same line.
  EXPECT_EQ(parse_options({"--headless", "--help"}).options.command, Command::Help);
  EXPECT_EQ(parse_options({"--version"}).options.command, Command::Version);
}

// Each row is a line that must be refused, with the full message it must give. The texts are
// compared letter for letter, so rewording a message in the parser means changing its rows here
// too.
TEST(OptionsTest, BadCommandLinesSayWhy) {
  struct Row {
    std::vector<std::string> args;
    const char* error;
  };
  // The same option can fail in several ways, each with its own words: for --frames, "ten" is not
  // a number, while -3 is a number but below 0. The limits are tried from outside, such as a width
  // of 12 where 64 is the least, or a dt of 0 and of 2 where the range is above 0 up to 1. Many
  // rows break a rule between options, and there the message depends on the mode: --window beside
  // --headless says to drop --window, but with --autoplay added it says to drop --headless.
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
      {{"--window", "1280"}, "--window expects WIDTHxHEIGHT, 64 to 16384 each, not \"1280\""},
      {{"--window", "12x720"}, "--window expects WIDTHxHEIGHT, 64 to 16384 each, not \"12x720\""},
      {{"--window", "800x"}, "--window expects WIDTHxHEIGHT, 64 to 16384 each, not \"800x\""},
      {{"--headless", "--window", "800x600"}, "--window needs the window: drop it"},
      {{"--fps-cap", "0"}, "--fps-cap expects frames a second, 1 or more"},
      {{"--fps-cap", "30", "--no-cap"}, "--fps-cap and --no-cap contradict each other: keep one"},
      {{"--console", "--no-cap"}, "frame pacing is for the window: drop --fps-cap and --no-cap"},
      {{"--bench-frames", "0"}, "--bench-frames expects a number of frames, 1 or more"},
      {{"--headless", "--bench-frames", "5"}, "--bench-frames measures the window: drop it"},
      {{"--bench-frames", "5", "--frames", "3", "--screenshot", "a.png"},
       "--bench-frames draws its own frames: drop --frames and --screenshot"},
      {{"--levels", "1"}, "--levels needs --autoplay"},
      {{"validate", "--record", "r.jsonl"}, "validate plays nothing to record: drop --record"},
      {{"--keys"}, "--keys needs --autoplay"},
      {{"--replay", "r.jsonl", "--keys"}, "--replay plays the recorded input: drop --keys"},
      {{"--autoplay", "--levels", "1,,2"},
       "--levels expects level numbers from 1 with commas, not \"1,,2\""},
      {{"--autoplay", "--levels", "0"},
       "--levels expects level numbers from 1 with commas, not \"0\""},
      {{"--autoplay", "--levels", "2,"},
       "--levels expects level numbers from 1 with commas, not \"2,\""},
      {{"--autoplay", "--replay", "r.jsonl"},
       "--replay plays a recording, not the bot: drop --autoplay"},
      {{"--replay", "r.jsonl", "--levels", "2"},
       "--replay plays the recorded levels: drop --levels"},
      {{"--replay", "r.jsonl", "--seed", "3"},
       "--replay takes the seed and the settings from the recording"},
      {{"--autoplay", "--console"}, "--autoplay and --replay run on their own"},
      {{"--autoplay", "--headless", "--window", "800x480"},
       "--window needs the window: drop --headless"},
      {{"--autoplay", "--bench-frames", "5"},
       "--bench-frames measures the window: add --window WxH"},
      {{"--autoplay", "--scene", "Level1"},
       "--autoplay and --replay play from the first screen: drop the frame and scene options"},
      {{"--autoplay", "--no-cap"}, "frame pacing is for the window: add --window WxH"},
  };
  // EXPECT lets the loop go on, so one run shows every row that fails. Only the first argument
  // labels a failure, and many rows share one, so the expected message tells which row it was. A
  // row needs at least one argument, because front() on an empty list is undefined.
  for (const Row& row : rows) {
    EXPECT_EQ(parse_options(row.args).error, row.error) << row.args.front();
  }
}

}  // namespace
}  // namespace curb::app
