#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/console/commands.h"
#include "engine/core/runtime.h"

namespace curb::console {

// The automation console: one command line in, one line of JSON out,
// {"ok":true,...} or {"ok":false,"error":"..."}. No input line can throw out of
// it; game faults during a command go to the error log.
class Console {
 public:
  // Scenes load through the runtime's SceneLoader service, when it has one.
  explicit Console(Runtime& runtime);

  // The answer to one line, without the line break.
  std::string handle(std::string_view line);
  // What a recording of the session takes: `line` gets each line that changes
  // the game other than through the controls or by running frames, before it
  // runs; `before_frame` and `after_frame` are called around every frame.
  struct Recording {
    std::function<void(std::string_view line)> line;
    std::function<void()> before_frame;
    std::function<void()> after_frame;
  };
  void record(Recording recording);

  // One frame, as the commands run theirs.
  void run_frame() { session_.run_frame(); }

  // After `quit`, or once the game itself asked to quit.
  bool finished() const { return session_.quit || session_.runtime.quit_requested(); }

 private:
  Answer run(std::string_view line);

  Session session_;
  CommandTable commands_;
  std::function<void(std::string_view)> noted_;
};

}  // namespace curb::console
