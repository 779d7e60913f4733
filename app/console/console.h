#pragma once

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
  // After `quit`, or once the game itself asked to quit.
  bool finished() const { return session_.quit || session_.runtime.quit_requested(); }

 private:
  Answer run(std::string_view line);

  Session session_;
  CommandTable commands_;
};

}  // namespace curb::console
