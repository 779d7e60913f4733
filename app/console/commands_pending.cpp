#include <string>

#include "app/console/commands.h"
#include "app/console/console_error.h"

namespace curb::console {

// Commands whose engine piece this build lacks answer so, rather than "unknown
// command": a script can tell a missing piece from a typing slip.
void add_pending_commands(CommandTable& table) {
  const std::pair<const char*, const char*> pending[] = {
      {"contact", "contact <kind> <self target> <other target> [<json>]"},
  };
  for (const auto& [name, usage] : pending) {
    const std::string command = name;
    table[name] = {usage, [command](Session&, Args&) -> Answer {
                     throw ConsoleError(command + ": not available in this build");
                   }};
  }
}

}  // namespace curb::console
