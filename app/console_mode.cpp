#include "app/console_mode.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "app/console/console.h"
#include "app/recording.h"
#include "app/start_scene.h"
#include "app/startup.h"

namespace curb::app {
namespace {

// Standard output carries the answers alone: they get a stream of their own on
// it, and whatever else writes to standard output (a library, a stray print)
// lands on standard error instead.
FILE* take_standard_output() {
  std::fflush(stdout);
  const int answers = dup(STDOUT_FILENO);
  if (answers < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
    throw StartupError("cannot set standard output aside for the console's answers");
  }
  FILE* out = fdopen(answers, "w");
  if (!out) throw StartupError("cannot write the console's answers to standard output");
  return out;
}

}  // namespace

int run_console(const Options& options) {
  FILE* answers = take_standard_output();
  auto runtime = start_runtime(
      options, std::make_unique<ManualClock>(options.frame_seconds.value_or(1.0 / 60)));
  Runtime& rt = *runtime;
  std::optional<Recorder> recorder;
  if (options.record_file) recorder.emplace(*options.record_file, recording_start(rt, options), rt);
  // The session begins once the first scene has switched in, at the end of frame 1.
  if (!load_start_scene(rt, options)) return kExitFailed;
  console::Console console(rt);
  if (recorder) {
    console.record({[&](std::string_view line) { recorder->command(std::string(line)); },
                    [&] { recorder->before_frame(rt); }, [&] { recorder->after_frame(rt); }});
  }
  console.run_frame();

  std::string line;
  while (!console.finished() && std::getline(std::cin, line)) {
    const std::string answer = console.handle(line) + "\n";
    std::fwrite(answer.data(), 1, answer.size(), answers);
    std::fflush(answers);
  }
  std::fclose(answers);
  return kExitOk;
}

}  // namespace curb::app
