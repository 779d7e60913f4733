/*
 * Turns command-line words into an Options value or one error text. A single pass reads each
 * option and checks its own range; only then are the rules between options applied, so the order
 * in which they were typed does not matter. Those rules also choose the command, except for help
 * and version, which the pass sets directly. The first error ends the work and is the one
 * reported.
 */
#include "app/options.h"

#include <charconv>
#include <string_view>

namespace curb::app {
namespace {

// Accepts the text only when all of it is a number that fits T: "12a", an empty text and an
// overflow give nullopt. For double, "inf" and "nan" do parse, so range tests are up to the
// callers.
template <class T>
std::optional<T> number(std::string_view text) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "1280x720": both sides from 64 to 16384 pixels.
std::optional<std::pair<int, int>> window_size(std::string_view text) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  // "1280x720" splits at the first x into "1280" and "720". With "1280x720x2" the second part is
  // "720x2", which is no number, so the size is refused.
  const auto w = number<int>(text.substr(0, x));
  const auto h = number<int>(text.substr(x + 1));
  // A side that failed to parse is an empty optional and fails this test as well.
  const auto fits = [](std::optional<int> side) { return side && *side >= 64 && *side <= 16384; };
  if (!fits(w) || !fits(h)) return std::nullopt;
  return std::pair{*w, *h};
}

// "1,2,5": level numbers from 1.
std::optional<std::vector<int>> level_list(std::string_view text) {
  std::vector<int> levels;
  while (!text.empty()) {
    const auto comma = text.find(',');
    // For the last item comma is npos, and substr then takes the rest of the text.
    const auto level = number<int>(text.substr(0, comma));
    if (!level || *level < 1) return std::nullopt;
    levels.push_back(*level);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
    // Refuses a trailing comma: after "1,2," the text is empty here, and the loop would otherwise
    // end and accept the list. Order and duplicates are kept.
    if (text.empty()) return std::nullopt;
  }
  // Only an empty text gets here without a level. Refusing it lets an empty list in Options mean
  // that --levels was not given.
  if (levels.empty()) return std::nullopt;
  return levels;
}

// Serves one parse. run() walks the arguments while text() may consume one more for an option's
// value, so both move the same position. Errors are stored rather than thrown.
class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  ParsedOptions run() {
    ParsedOptions out;
    // Modes are noted as flags first and not written to the command at once, so that conflicting
    // ones can be seen together after the pass.
    bool headless = false;
    bool console = false;
    bool validate = false;
    bool autoplay = false;
    // The step is missing from the loop head because an option uses one argument or two; the body
    // and text() advance the position.
    for (next_ = 0; next_ < args_.size() && error_.empty();) {
      std::string arg = args_[next_++];
      inline_value_.reset();
      // "--dt=0.5" becomes the option "--dt" and the inline value "0.5". Only the first equals
      // sign splits, so "--log=a=b" keeps "a=b", and a word without leading dashes, such as a file
      // name, stays whole.
      if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
        inline_value_ = arg.substr(eq + 1);
        arg.resize(eq);
      }
      Options& o = out.options;
      if (arg == "--help") {
        // Help and version set the command directly, and both rule checks then let the other
        // options pass. An argument that fails during the pass is still an error.
        o.command = Command::Help;
      } else if (arg == "--version") {
        o.command = Command::Version;
      } else if (arg == "--headless") {
        headless = true;
      } else if (arg == "--console") {
        console = true;
      } else if (arg == "--autoplay") {
        autoplay = true;
      } else if (arg == "--levels") {
        if (const auto raw = text(arg)) {
          const auto levels = level_list(*raw);
          if (!levels)
            fail(arg + " expects level numbers from 1 with commas, not \"" + *raw + "\"");
          if (levels) o.levels = *levels;
        }
      } else if (arg == "--record") {
        o.record_file = text(arg);
      } else if (arg == "--replay") {
        o.replay_file = text(arg);
      } else if (arg == "--scene") {
        o.scene = text(arg);
      } else if (arg == "--dt") {
        o.frame_seconds = value<double>(arg);
        // Written as a negated range so that NaN, which fails every ordered comparison, is refused
        // too. An empty value means the failure is already recorded.
        if (o.frame_seconds && !(*o.frame_seconds > 0 && *o.frame_seconds <= 1)) {
          fail(arg + " expects seconds above 0 and at most 1");
        }
      } else if (arg == "--frames") {
        o.frames = value<std::int64_t>(arg);
        if (o.frames && *o.frames < 0) fail(arg + " expects a whole number of frames, 0 or more");
      } else if (arg == "--seconds") {
        o.seconds = value<double>(arg);
        // Negated for the same reason as --dt: "nan" parses as a double and must not pass as a
        // limit.
        if (o.seconds && !(*o.seconds >= 0)) fail(arg + " expects a number of seconds, 0 or more");
      } else if (arg == "--seed") {
        o.seed = value<std::uint64_t>(arg);
      } else if (arg == "--prefs") {
        o.prefs_file = text(arg);
      } else if (arg == "--log") {
        o.log_file = text(arg);
      } else if (arg == "--content") {
        o.content_dir = text(arg);
      } else if (arg == "--settings") {
        o.settings_file = text(arg);
      } else if (arg == "--screenshot") {
        o.screenshot_file = text(arg);
      } else if (arg == "--window") {
        if (const auto raw = text(arg)) {
          o.window_size = window_size(*raw);
          if (!o.window_size)
            fail(arg + " expects WIDTHxHEIGHT, 64 to 16384 each, not \"" + *raw + "\"");
        }
      } else if (arg == "--fps-cap") {
        o.fps_cap = value<int>(arg);
        if (o.fps_cap && *o.fps_cap <= 0) fail(arg + " expects frames a second, 1 or more");
      } else if (arg == "--no-cap") {
        o.no_cap = true;
      } else if (arg == "--bench-frames") {
        o.bench_frames = value<std::int64_t>(arg);
        if (o.bench_frames && *o.bench_frames <= 0)
          fail(arg + " expects a number of frames, 1 or more");
      } else if (arg == "validate" && !validate) {
        // From here on, words without a leading dash are file names, even a second "validate".
        // Before it, such a word is an unknown argument.
        validate = true;
      } else if (validate && arg.rfind('-', 0) != 0) {
        o.files.push_back(arg);
      } else {
        fail("unknown argument \"" + arg + "\"");
      }
      // A value still waiting here was not taken by the option, as in "--headless=1". An unknown
      // option with a value keeps its earlier message, since the first error stands.
      if (inline_value_) fail(arg + " takes no value");
    }
    // The bot's rules run first because they set the command that check() looks at to leave those
    // runs alone.
    if (error_.empty()) error_ = check_bot(out.options, headless, console, validate, autoplay);
    out.error = error_.empty() ? check(out.options, headless, console, validate) : error_;
    return out;
  }

 private:
  // The bot and replays: headless unless --window gives the window's size.
  static std::string check_bot(Options& o, bool headless, bool console, bool validate,
                               bool autoplay) {
    if (o.command == Command::Help || o.command == Command::Version) return {};
    const bool replay = o.replay_file.has_value();
    // Without a bot or a replay, the options that only make sense for them are refused and the
    // command is left for check() to choose.
    if (!autoplay && !replay) {
      if (!o.levels.empty()) return "--levels needs --autoplay";
      if (o.record_file) return "--record needs --autoplay";
      return {};
    }
    if (autoplay && replay) return "--replay plays a recording, not the bot: drop --autoplay";
    if (replay && !o.levels.empty()) return "--replay plays the recorded levels: drop --levels";
    if (replay && o.record_file) return "--replay cannot --record: drop one";
    if (console || validate) return "--autoplay and --replay run on their own";
    if (headless && o.window_size) return "--window needs the window: drop --headless";
    // These runs choose their own scenes, length and frame time, so options that would alter them
    // are refused instead of ignored.
    if (o.frames || o.seconds || o.screenshot_file || o.bench_frames || o.scene || o.frame_seconds)
      return "--autoplay and --replay play from the first screen: drop the frame and scene options";
    // A run without --window is headless, where pacing has no meaning.
    if (!o.window_size && (o.fps_cap || o.no_cap))
      return "frame pacing is for the window: add --window WxH";
    if (replay && (o.seed || o.settings_file))
      return "--replay takes the seed and the settings from the recording";
    // Set only after the rules above have passed. From here on the window size alone tells a
    // windowed run from a headless one.
    o.command = replay ? Command::Replay : Command::Autoplay;
    return {};
  }

  // The rules between options, once they are all read.
  static std::string check(Options& o, bool headless, bool console, bool validate) {
    if (o.command == Command::Help || o.command == Command::Version) return {};
    // Already judged by check_bot(), whose rules differ: there, for instance, --window is allowed
    // without a mode flag.
    if (o.command == Command::Autoplay || o.command == Command::Replay) return {};
    // The three modes without a window share these refusals; what is particular to each follows
    // below.
    if (headless || console || validate) {
      if (o.window_size) return "--window needs the window: drop it";
      if (o.fps_cap || o.no_cap)
        return "frame pacing is for the window: drop --fps-cap and --no-cap";
      if (o.bench_frames) return "--bench-frames measures the window: drop it";
    }
    if (o.fps_cap && o.no_cap) return "--fps-cap and --no-cap contradict each other: keep one";
    if (o.bench_frames && (o.frames || o.screenshot_file))
      return "--bench-frames draws its own frames: drop --frames and --screenshot";
    if (headless && validate) return "validate runs on its own: drop --headless";
    if (console && validate) return "validate runs on its own: drop --console";
    if (headless && console) return "--console runs without a window already: drop --headless";
    // Stands before the mode branches, so it also covers validate, headless and the window.
    if (!console && o.frame_seconds) return "--dt needs --console";
    // Validate returns from this branch, so the frame rules further down apply only to the game's
    // own modes.
    if (validate) {
      o.command = Command::Validate;
      if (o.frames || o.seconds || o.seed || o.prefs_file || o.log_file || o.settings_file ||
          o.scene) {
        return "validate takes only --content and file names";
      }
      return {};
    }
    if (console) {
      o.command = Command::Console;
      if (o.screenshot_file) return "--screenshot needs the window: drop --console";
      if (o.frames || o.seconds)
        return "--console takes its frames from its commands: drop --frames and --seconds";
      return {};
    }
    // With no mode flag the command keeps the value it had in Options.
    if (headless) o.command = Command::Headless;
    if (headless && o.screenshot_file) return "--screenshot needs the window: drop --headless";
    if (!headless && o.seconds) return "--seconds needs --headless";
    // In the window a frame count only says which frame to capture, so --frames and --screenshot
    // need each other: "--screenshot a.png --frames 10" passes, either one alone does not.
    if (!headless && o.frames && !o.screenshot_file)
      return "--frames needs --headless or --screenshot";
    if (o.screenshot_file && !o.frames) return "--screenshot needs --frames N";
    return {};
  }

  // Takes the option's value from after the equals sign if there is one, otherwise from the next
  // argument, whatever it looks like: in "--log --headless" the file is named "--headless".
  // Nullopt means the failure has been recorded.
  std::optional<std::string> text(const std::string& option) {
    if (inline_value_) {
      auto inline_text = std::move(inline_value_);
      // A moved-from optional still counts as holding a value. Without the reset, the test at the
      // end of the loop would report the option as taking none.
      inline_value_.reset();
      return inline_text;
    }
    if (next_ >= args_.size()) {
      fail(option + " expects a value");
      return std::nullopt;
    }
    return args_[next_++];
  }

  // Gives nullopt both for a missing value and for one that is no number, with the reason
  // recorded, so callers test the range only when a value came back.
  template <class T>
  std::optional<T> value(const std::string& option) {
    const auto raw = text(option);
    if (!raw) return std::nullopt;
    auto parsed = number<T>(*raw);
    if (!parsed) fail(option + " expects a number, not \"" + *raw + "\"");
    return parsed;
  }

  // Keeps the first reason only; later failures for the same argument are usually consequences of
  // it.
  void fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
  }

  // A reference, so the argument list must outlive the parser.
  const std::vector<std::string>& args_;
  // Index of the next unread argument, advanced by both run() and text().
  std::size_t next_ = 0;
  // The current option's text after the equals sign, held until text() takes it; cleared for each
  // new argument.
  std::optional<std::string> inline_value_;
  // Empty while all is well; any text stops the loop and skips the rules between options.
  std::string error_;
};

}  // namespace

// The parser is a temporary used within this one expression, so its reference to the arguments
// stays valid throughout.
ParsedOptions parse_options(const std::vector<std::string>& args) {
  return Parser(args).run();
}

std::string version_text() {
  return std::string("curbstone ") + CURB_VERSION;
}

// Printed exactly as it stands, line breaks and indentation included. Nothing ties it to the
// parser, so a new option or a changed default has to be entered here by hand.
std::string help_text() {
  return R"(Usage:
  curbstone [OPTIONS]                  the game in a window
  curbstone --headless [OPTIONS]       no window, a fixed frame time of 1/60 s, as fast as it can
  curbstone --console [OPTIONS]        no window, driven by commands on standard input, one JSON
                                       answer a line on standard output (see docs/console.md)
  curbstone --autoplay [--levels LIST] [--record FILE] [OPTIONS]
                                       the game's own player plays the levels (all of them, or
                                       those listed, e.g. 1,2,3) on a fresh store and prints one
                                       JSON line a level; headless, or in the window with --window
  curbstone --replay FILE [OPTIONS]    plays a recording back: headless, or with --window
  curbstone validate [--content DIR] [FILE...]
                                       check every scene of the manifest, or the files named

Options:
  --headless       run without a window
  --frames N       stop after N frames (headless, or with --screenshot)
  --seconds S      stop after S seconds of frame time (headless)
  --scene NAME     start in this scene instead of the manifest's first
  --dt SECONDS     the real time of one frame, default 1/60 (console)
  --prefs FILE     the preferences store file
                   (default $XDG_DATA_HOME/curbstone/prefs.db)
  --seed N         the seed of the game's random numbers
  --log FILE       write the debug and error logs to FILE instead of standard error
                   (the window keeps its debug log in debug.log beside the default store)
  --levels LIST    the levels the bot plays, e.g. 1,2,3 (with --autoplay)
  --record FILE    write the seed, the settings and every frame's input (with --autoplay)
  --replay FILE    play a recording back, ending as the recorded run did
  --screenshot FILE  the window: write a PNG of frame N (with --frames N) and stop
  --window WxH     the window's size in pixels, default 1280x720 (F11: full screen)
  --fps-cap N      the window: at most N frames a second (default: the display's rate)
  --no-cap         the window: frames as fast as they come, for measurements
  --bench-frames N the window: draw N frames unpaced, print their median and
                   99th-percentile frame times, and stop
  --content DIR    the content folder (scenes.json, scenes/, templates/)
  --settings FILE  the settings file: ad identifiers and the ad networks' behaviour
                   (default settings.json in the content folder)
  --help           show this text
  --version        show the version

Exit codes:
  0  ok
  1  validation found problems, or the game could not start or run
  2  bad command line
)";
}

}  // namespace curb::app
