/*
 * Runs whole frames to move time forward, or changes its scale, and answers with the clock as it
 * then stands. A frame count or real seconds become a number of frames up front, while game
 * seconds are awaited frame by frame, because the time scale may change on the way. Each of these
 * runs is held to the same frame limit and ends early when the game asks to quit.
 */
#include <cmath>
#include <string>

#include "app/console/commands.h"
#include "app/console/console_error.h"

namespace curb::console {
namespace {

// One command never runs more frames than this (about four and a half hours of
// game at 60 frames a second), so a typing slip cannot hang a script.
constexpr std::int64_t kMaxFrames = 1'000'000;
// Game time adds up frame by frame in doubles; "1 second" at 1/60 s a frame is
// 60 frames, not 61.
constexpr double kTimeSlack = 1e-9;

Answer time_fields(const Runtime& rt) {
  const GameTime& t = rt.time();
  return {{"frame", t.frame()},
          {"time", t.time()},
          {"real_time", t.real_time()},
          {"time_scale", short_float(t.time_scale())}};
}

double frame_seconds(Runtime& rt) {
  const ManualClock* clock = rt.manual_clock();
  if (!clock) throw ConsoleError("the console needs the manual clock");
  return clock->step();
}

std::string to_text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

Answer frames(Session& s, Args& args) {
  const std::int64_t count = parse_int(args.word("N"), "N");
  args.end();
  if (count < 0 || count > kMaxFrames) {
    args.fail("N must be from 0 to " + std::to_string(kMaxFrames));
  }
  // Stops early if the game quits, so the frame in the answer may fall short of N more frames.
  s.run_frames(count);
  return time_fields(s.runtime);
}

Answer seconds(Session& s, Args& args) {
  const double wanted = parse_number(args.word("S"), "S");
  args.end();
  if (wanted < 0) args.fail("S must not be negative");
  Runtime& rt = s.runtime;
  const float scale = rt.time().time_scale();
  // Checked before the estimate below, where a scale of 0 would mean dividing by zero.
  if (scale == 0) throw ConsoleError("seconds: game time stands still: the time scale is 0");
  // With a step of 1/60 s and a scale of 2, 10 s of game time is estimated at 300 frames.
  if (wanted / (frame_seconds(rt) * scale) > kMaxFrames) {
    throw ConsoleError("seconds: " + to_text(wanted) + " s of game time would take more than " +
                       std::to_string(kMaxFrames) + " frames");
  }
  const double until = rt.time().time() + wanted - kTimeSlack;
  for (std::int64_t n = 0; rt.time().time() < until && !rt.quit_requested(); ++n) {
    // The game itself may pause while we wait.
    if (rt.time().time_scale() == 0) {
      throw ConsoleError("seconds: the game set the time scale to 0 at frame " +
                         std::to_string(rt.time().frame()));
    }
    // The estimate above used the scale at the start; if the game lowers it meanwhile, this count
    // still ends the wait.
    if (n == kMaxFrames) {
      throw ConsoleError("seconds: stopped after " + std::to_string(kMaxFrames) + " frames");
    }
    s.run_frame();
  }
  return time_fields(rt);
}

Answer realtime(Session& s, Args& args) {
  const double wanted = parse_number(args.word("S"), "S");
  args.end();
  if (wanted < 0) args.fail("S must not be negative");
  Runtime& rt = s.runtime;
  // The time scale plays no part: at 1/60 s a frame, 0.51 s is 30.6 frames and rounds up to 31.
  const double count = std::ceil(wanted / frame_seconds(rt) - kTimeSlack);
  // Compared as a double, since casting a value too large for the integer type is undefined.
  if (count > kMaxFrames) {
    throw ConsoleError("realtime: " + to_text(wanted) + " s would take more than " +
                       std::to_string(kMaxFrames) + " frames");
  }
  s.run_frames(static_cast<std::int64_t>(count));
  return time_fields(rt);
}

Answer time(Session& s, Args& args) {
  args.end();
  return time_fields(s.runtime);
}

Answer timescale(Session& s, Args& args) {
  const double scale = parse_number(args.word("value"), "value");
  args.end();
  if (scale < 0 || scale > 100) args.fail("the time scale must be from 0 to 100");
  s.runtime.time().set_time_scale(static_cast<float>(scale));
  return time_fields(s.runtime);
}

}  // namespace

void add_time_commands(CommandTable& table) {
  table["frames"] = {"frames N", frames};
  table["seconds"] = {"seconds S", seconds};
  table["realtime"] = {"realtime S", realtime};
  table["time"] = {"time", time};
  table["timescale"] = {"timescale <value>", timescale};
}

}  // namespace curb::console
