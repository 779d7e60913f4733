#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace curb::app {

enum ExitCode {
  kExitOk = 0,
  kExitFailed = 1,  // validation found problems, or the run could not start or go on
  kExitUsage = 2,   // a bad command line
};

// What the command line asks for. Window is the plain `curbstone`.
enum class Command { Window, Headless, Console, Autoplay, Replay, Validate, Help, Version };

struct Options {
  Command command = Command::Window;
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;
  std::optional<std::string> prefs_file;
  // Set by --autoplay and --replay when `prefs_file` is the run's scratch store, removed as the
  // run ends: its writes need not wait for the disk.
  bool scratch_prefs = false;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> log_file;
  std::optional<std::string> content_dir;
  std::optional<std::string> settings_file;
  // --console: the scene to start in instead of the manifest's first, and the
  // real seconds each frame lasts.
  std::optional<std::string> scene;
  std::optional<double> frame_seconds;
  // The window only: a PNG of the last of `frames` frames; the window's size;
  // its pacing; a frame-time measurement of this many frames.
  std::optional<std::string> screenshot_file;
  std::optional<std::pair<int, int>> window_size;
  std::optional<int> fps_cap;
  bool no_cap = false;
  std::optional<std::int64_t> bench_frames;
  // --autoplay: the levels the bot plays (none: every level of the manifest).
  std::vector<int> levels;
  // --autoplay --keys: route levels driven with the drive keys alone.
  bool keys = false;
  // --autoplay --record FILE, --replay FILE.
  std::optional<std::string> record_file;
  std::optional<std::string> replay_file;
  // `validate`'s files; none means every scene of the manifest.
  std::vector<std::string> files;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line is good
};

// The arguments after the program name.
ParsedOptions parse_options(const std::vector<std::string>& args);

std::string help_text();
std::string version_text();

}  // namespace curb::app
