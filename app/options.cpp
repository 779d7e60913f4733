/*
 * Reads the command line through one table, which also supplies the option lines of the help.
 * Arguments are read left to right, each row's reader filling Options or the mode flags. Two
 * passes then apply the rules between options and settle the command: check_bot for autoplay and
 * replay, check for the rest. Errors travel as text, where an empty string means success, and the
 * first one ends the work.
 */
#include "app/options.h"

#include <charconv>
#include <iterator>
#include <string_view>

namespace curb::app {
namespace {

// from_chars skips no spaces, takes no plus sign and ignores the locale. The end test refuses
// leftovers, so "12x" gives nothing, as do an empty text, a value too large for T, and "-1" for an
// unsigned T such as the seed's.
template <class T>
std::optional<T> number(std::string_view text) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "1280x720": both sides from 64 to 16384 pixels.
std::optional<std::pair<int, int>> window_size(std::string_view text) {
  // The first 'x' splits the text: "1280x720x2" leaves "720x2" for the height, which `number`
  // refuses.
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto w = number<int>(text.substr(0, x));
  const auto h = number<int>(text.substr(x + 1));
  const auto fits = [](std::optional<int> side) { return side && *side >= 64 && *side <= 16384; };
  if (!fits(w) || !fits(h)) return std::nullopt;
  return std::pair{*w, *h};
}

// "1,2,5": level numbers from 1.
std::optional<std::vector<int>> level_list(std::string_view text) {
  std::vector<int> levels;
  while (!text.empty()) {
    // One level a turn: "1,2,5" yields 1 and leaves "2,5". Without a comma, `comma` is npos and
    // substr takes the whole rest, the last level. Order and duplicates are kept.
    const auto comma = text.find(',');
    const auto level = number<int>(text.substr(0, comma));
    if (!level || *level < 1) return std::nullopt;
    levels.push_back(*level);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
    // Refuses a trailing comma, as in "1,2,"; without this test the loop would end here and the
    // list would pass as 1,2.
    if (text.empty()) return std::nullopt;
  }
  if (levels.empty()) return std::nullopt;
  return levels;
}

// The modes the command line names; which command they make is settled once
// every argument is read.
struct Modes {
  bool headless = false;
  bool console = false;
  bool validate = false;
  bool autoplay = false;
};

// An option as given: its name and, for one that takes it, its value.
struct Given {
  // Both fields are views into the argument vector, so a reader that keeps a value must copy it,
  // as read_text does.
  std::string_view name;
  std::string_view value;
};

// Reads an option into the options (or the modes); what is wrong with it, or
// nothing.
using Read = std::string (*)(Options&, Modes&, const Given&);

// The type of the target decides what parses: "1.5" is refused for a whole-number option and
// accepted for a double. An option given twice keeps the later value.
template <class T>
std::string read_number(std::optional<T>& into, const Given& g) {
  into = number<T>(g.value);
  if (!into) return std::string(g.name) + " expects a number, not \"" + std::string(g.value) + "\"";
  return {};
}

// A number that must also pass `fits`, or the message `expects`.
template <class T, class Fits>
std::string read_number(std::optional<T>& into, const Given& g, Fits fits, const char* expects) {
  // `fits` reads through the optional, so a failed parse has to return before it.
  if (std::string error = read_number(into, g); !error.empty()) return error;
  if (!fits(*into)) return std::string(g.name) + " expects " + expects;
  return {};
}

// The flag to set is a template argument, so each instance is a plain function with the signature
// of Read and needs no captured state.
template <bool Modes::*mode>
std::string set_mode(Options&, Modes& m, const Given&) {
  m.*mode = true;
  return {};
}

// Takes the text as it stands, an empty one included (`--log=`); whether a file of that name can
// be used is not tested here.
template <std::optional<std::string> Options::*field>
std::string read_text(Options& o, Modes&, const Given& g) {
  o.*field = std::string(g.value);
  return {};
}

// Every option: its name, what its value is called (none: a flag), how it is
// read and checked, and its line of the help.
struct OptionRow {
  std::string_view name;
  std::string_view value;
  Read read;
  std::string_view help;
};

// A new option is a row here, plus its rules in check_bot and check. Lambdas without captures
// convert to Read's function pointer, which lets the table be constexpr. An empty value name makes
// the row a flag, and `read` relies on that to decide whether to consume another argument. The
// help prints the rows in this order.
constexpr OptionRow kOptions[] = {
    {"--headless", "", set_mode<&Modes::headless>, "run without a window"},
    {"--console", "", set_mode<&Modes::console>, "no window, driven by commands on standard input"},
    {"--autoplay", "", set_mode<&Modes::autoplay>, "the game's own player plays the levels"},
    {"--frames", "N",
     [](Options& o, Modes&, const Given& g) {
       return read_number(
           o.frames, g, [](std::int64_t n) { return n >= 0; },
           "a whole number of frames, 0 or more");
     },
     "stop after N frames (headless, or with --screenshot)"},
    {"--seconds", "S",
     [](Options& o, Modes&, const Given& g) {
       return read_number(
           o.seconds, g, [](double s) { return s >= 0; }, "a number of seconds, 0 or more");
     },
     "stop after S seconds of frame time (headless)"},
    {"--scene", "NAME", read_text<&Options::scene>,
     "start in this scene instead of the manifest's first"},
    {"--dt", "SECONDS",
     [](Options& o, Modes&, const Given& g) {
       // A NaN, which from_chars can read, fails the first comparison, and an infinity fails the
       // second.
       return read_number(
           o.frame_seconds, g, [](double s) { return s > 0 && s <= 1; },
           "seconds above 0 and at most 1");
     },
     "the real time of one frame, default 1/60 (console)"},
    {"--prefs", "FILE", read_text<&Options::prefs_file>,
     "the preferences store file\n(default $XDG_DATA_HOME/curbstone/prefs.db)"},
    {"--seed", "N", [](Options& o, Modes&, const Given& g) { return read_number(o.seed, g); },
     "the seed of the game's random numbers"},
    {"--log", "FILE", read_text<&Options::log_file>,
     "write the debug and error logs to FILE instead of standard error\n"
     "(the window keeps its debug log in debug.log beside the default store)"},
    {"--levels", "LIST",
     [](Options& o, Modes&, const Given& g) {
       const auto levels = level_list(g.value);
       if (!levels) {
         return std::string(g.name) + " expects level numbers from 1 with commas, not \"" +
                std::string(g.value) + "\"";
       }
       // A second --levels replaces the first list rather than adding to it.
       o.levels = *levels;
       return std::string();
     },
     "the levels the bot plays, e.g. 1,2,3 (with --autoplay)"},
    {"--keys", "",
     [](Options& o, Modes&, const Given&) {
       o.keys = true;
       return std::string();
     },
     "the bot drives the route levels with W, S, A and D alone, at a person's\n"
     "pace (with --autoplay)"},
    {"--record", "FILE", read_text<&Options::record_file>,
     "write the seed, the settings, the store, the starting scene and every\n"
     "frame's input as the game saw it (the window, --headless, --console, --autoplay)"},
    {"--replay", "FILE", read_text<&Options::replay_file>,
     "play a recording back, ending as the recorded run did"},
    {"--screenshot", "FILE", read_text<&Options::screenshot_file>,
     "the window: write a PNG of frame N (with --frames N) and stop"},
    {"--window", "WxH",
     [](Options& o, Modes&, const Given& g) {
       // Assigned before the test: a refused size leaves the option empty, and the message
       // follows.
       o.window_size = window_size(g.value);
       if (o.window_size) return std::string();
       return std::string(g.name) + " expects WIDTHxHEIGHT, 64 to 16384 each, not \"" +
              std::string(g.value) + "\"";
     },
     "the window's size in pixels, default 1280x720 (F11: full screen)"},
    {"--fps-cap", "N",
     [](Options& o, Modes&, const Given& g) {
       return read_number(
           o.fps_cap, g, [](int n) { return n > 0; }, "frames a second, 1 or more");
     },
     "the window: at most N frames a second (default: the display's rate)"},
    {"--no-cap", "",
     [](Options& o, Modes&, const Given&) {
       o.no_cap = true;
       return std::string();
     },
     "the window: frames as fast as they come, for measurements"},
    {"--bench-frames", "N",
     [](Options& o, Modes&, const Given& g) {
       return read_number(
           o.bench_frames, g, [](std::int64_t n) { return n > 0; },
           "a number of frames, 1 or more");
     },
     "the window: draw N frames unpaced (or until the bot is done),\n"
     "print their median and 99th-percentile frame times and each scene\n"
     "switch's frame, and stop"},
    {"--content", "DIR", read_text<&Options::content_dir>,
     "the content folder (scenes.json, scenes/, templates/)"},
    {"--settings", "FILE", read_text<&Options::settings_file>,
     "the settings file: ad identifiers and the ad networks' behaviour\n"
     "(default settings.json in the content folder)"},
    {"--help", "",
     [](Options& o, Modes&, const Given&) {
       // The command is set during reading, and both rule passes return early on it: `--help
       // --levels 1` prints the help, though `--levels 1` alone is an error. An argument that
       // cannot be read still wins over the help.
       o.command = Command::Help;
       return std::string();
     },
     "show this text"},
    {"--version", "",
     [](Options& o, Modes&, const Given&) {
       // Of --help and --version, the later one on the command line wins.
       o.command = Command::Version;
       return std::string();
     },
     "show the version"},
};

// Names must match in full; there are no abbreviations. The row lives in the static table, so the
// pointer stays valid; null means no such option.
const OptionRow* find_option(std::string_view name) {
  for (const OptionRow& row : kOptions) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// The argument at `next` (and its value), moving `next` past them.
std::string read(const std::vector<std::string>& args, std::size_t& next, Options& o, Modes& m) {
  // The caller must ensure `next` is inside `args`; parse_options' loop condition does.
  std::string_view arg = args[next++];
  std::optional<std::string_view> inline_value;
  // The first '=' splits, so `--prefs=a=b.db` gives the value "a=b.db". Arguments without the
  // leading dashes are left whole, which lets `validate` take a file whose name holds an '='.
  if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
    inline_value = arg.substr(eq + 1);
    arg = arg.substr(0, eq);
  }
  const OptionRow* row = find_option(arg);
  if (!row) {
    // The first bare `validate` is the command; a second one falls through to the next test and is
    // taken as a file name.
    if (arg == "validate" && !m.validate && !inline_value) {
      m.validate = true;
      return {};
    }
    // File names count once `validate` has been read, so `a.json validate` fails on its first
    // word. A leading dash is refused, so that a misspelt option is not taken for a file.
    if (m.validate && arg.rfind('-', 0) != 0) {
      o.files.emplace_back(arg);
      return {};
    }
    return "unknown argument \"" + std::string(arg) + "\"";
  }
  if (row->value.empty()) {
    if (inline_value) return std::string(arg) + " takes no value";
    return row->read(o, m, {arg, {}});
  }
  // The next argument is the value whatever it looks like: `--seconds -1` reaches the range check
  // and gets its message, not a complaint about an unknown argument.
  if (!inline_value && next >= args.size()) return std::string(arg) + " expects a value";
  const std::string_view value = inline_value ? *inline_value : std::string_view(args[next++]);
  return row->read(o, m, {arg, value});
}

// The bot and replays: headless unless --window gives the window's size.
std::string check_bot(Options& o, const Modes& m) {
  if (o.command == Command::Help || o.command == Command::Version) return {};
  // Replay has no flag in Modes: the file it was given is what asks for it.
  const bool replay = o.replay_file.has_value();
  if (!m.autoplay && !replay) {
    // Without the bot or a replay, the command stays unsettled here and `check` decides it.
    if (!o.levels.empty()) return "--levels needs --autoplay";
    if (o.record_file && m.validate) return "validate plays nothing to record: drop --record";
    if (o.keys) return "--keys needs --autoplay";
    return {};
  }
  if (m.autoplay && replay) return "--replay plays a recording, not the bot: drop --autoplay";
  if (replay && !o.levels.empty()) return "--replay plays the recorded levels: drop --levels";
  if (replay && o.keys) return "--replay plays the recorded input: drop --keys";
  if (replay && o.record_file) return "--replay cannot --record: drop one";
  if (m.console || m.validate) return "--autoplay and --replay run on their own";
  // --headless without --window passes, since it asks for what these two modes do by default.
  if (m.headless && o.window_size) return "--window needs the window: drop --headless";
  // These two modes choose their own start and end, so options that set either are refused rather
  // than ignored.
  if (o.frames || o.seconds || o.screenshot_file || o.scene || o.frame_seconds)
    return "--autoplay and --replay play from the first screen: drop the frame and scene options";
  if (o.bench_frames && !o.window_size)
    return "--bench-frames measures the window: add --window WxH";
  if (!o.window_size && (o.fps_cap || o.no_cap))
    return "frame pacing is for the window: add --window WxH";
  if (replay && (o.seed || o.settings_file))
    return "--replay takes the seed and the settings from the recording";
  // Having both was refused above, so `replay` alone tells the two apart. `check` sees the command
  // set and returns at once.
  o.command = replay ? Command::Replay : Command::Autoplay;
  return {};
}

// The rules between options, once they are all read.
std::string check(Options& o, const Modes& m) {
  if (o.command == Command::Help || o.command == Command::Version) return {};
  if (o.command == Command::Autoplay || o.command == Command::Replay) return {};
  // Window options are refused for the three modes without one before the modes are compared, so
  // `--headless --console --window 800x600` reports --window first.
  if (m.headless || m.console || m.validate) {
    if (o.window_size) return "--window needs the window: drop it";
    if (o.fps_cap || o.no_cap) return "frame pacing is for the window: drop --fps-cap and --no-cap";
    if (o.bench_frames) return "--bench-frames measures the window: drop it";
  }
  if (o.fps_cap && o.no_cap) return "--fps-cap and --no-cap contradict each other: keep one";
  if (o.bench_frames && (o.frames || o.screenshot_file))
    return "--bench-frames draws its own frames: drop --frames and --screenshot";
  if (m.headless && m.validate) return "validate runs on its own: drop --headless";
  if (m.console && m.validate) return "validate runs on its own: drop --console";
  if (m.headless && m.console) return "--console runs without a window already: drop --headless";
  if (!m.console && o.frame_seconds) return "--dt needs --console";
  if (m.validate) {
    // The command may be set although an error follows: main looks at the error first and then
    // ignores the options.
    o.command = Command::Validate;
    if (o.frames || o.seconds || o.seed || o.prefs_file || o.log_file || o.settings_file ||
        o.scene) {
      return "validate takes only --content and file names";
    }
    return {};
  }
  if (m.console) {
    o.command = Command::Console;
    if (o.screenshot_file) return "--screenshot needs the window: drop --console";
    if (o.frames || o.seconds)
      return "--console takes its frames from its commands: drop --frames and --seconds";
    return {};
  }
  // Validate and console have returned by now, so what remains is a headless run or the plain
  // window, which is Command's default.
  if (m.headless) o.command = Command::Headless;
  if (m.headless && o.screenshot_file) return "--screenshot needs the window: drop --headless";
  if (!m.headless && o.seconds) return "--seconds needs --headless";
  // `--headless --frames 100` and `--frames 100 --screenshot a.png` pass, while `--frames 100`
  // alone stops here: in a window the count says which frame to save.
  if (!m.headless && o.frames && !o.screenshot_file)
    return "--frames needs --headless or --screenshot";
  if (o.screenshot_file && !o.frames) return "--screenshot needs --frames N";
  return {};
}
}  // namespace

// `read` moves `next` by one argument or two. The cross-option rules wait for the last argument,
// so options may come in whatever order, and they are skipped after an error. On error the options
// are half filled: test `error` before using them.
ParsedOptions parse_options(const std::vector<std::string>& args) {
  ParsedOptions out;
  Modes modes;
  for (std::size_t next = 0; next < args.size() && out.error.empty();) {
    out.error = read(args, next, out.options, modes);
  }
  if (out.error.empty()) out.error = check_bot(out.options, modes);
  if (out.error.empty()) out.error = check(out.options, modes);
  return out;
}

// recording_start also stores this text as the version in a recording's first line.
std::string version_text() {
  return std::string("curbstone ") + CURB_VERSION;
}

namespace {

// Where the options' help lines begin.
constexpr std::size_t kHelpColumn = 19;

// Builds the list from the table, so a row added there appears in the help without a change here.
std::string options_help() {
  std::string text;
  for (const OptionRow& row : kOptions) {
    std::string line = "  " + std::string(row.name);
    if (!row.value.empty()) line += " " + std::string(row.value);
    // Pads up to the help column: "  --seed N" is 10 characters and gets 9 spaces. From 18
    // characters on, one space separates the two and the help text starts further right.
    line += std::string(line.size() < kHelpColumn - 1 ? kHelpColumn - line.size() : 1, ' ');
    std::string_view help = row.help;
    // Each line break in a row's help starts a new line indented to the help column, so rows carry
    // no indentation of their own.
    for (auto newline = help.find('\n'); newline != std::string_view::npos;
         newline = help.find('\n')) {
      line += std::string(help.substr(0, newline)) + "\n" + std::string(kHelpColumn, ' ');
      help.remove_prefix(newline + 1);
    }
    text += line + std::string(help) + "\n";
  }
  return text;
}

}  // namespace

// The exit codes in this text repeat ExitCode's values by hand; change them together.
std::string help_text() {
  return R"(Usage:
  curbstone [OPTIONS]                  the game in a window
  curbstone --headless [OPTIONS]       no window, a fixed frame time of 1/60 s, as fast as it can
  curbstone --console [OPTIONS]        no window, driven by commands on standard input, one JSON
                                       answer a line on standard output (see docs/console.md)
  curbstone --autoplay [--levels LIST] [--keys] [--record FILE] [OPTIONS]
                                       the game's own player plays the levels (all of them, or
                                       those listed, e.g. 1,2,3) on a fresh store and prints one
                                       JSON line a level; headless, or in the window with --window
  curbstone --replay FILE [OPTIONS]    plays a recording back: headless, or with --window
  curbstone validate [--content DIR] [FILE...]
                                       check every scene of the manifest, or the files named

Options:
)" + options_help() +
         R"(
Exit codes:
  0  ok
  1  validation found problems, or the game could not start or run
  2  bad command line
)";
}

}  // namespace curb::app
