/*
 * Writes console input straight into the runtime's input state: a named axis takes a number and a
 * key a held flag, both only after the whole line has been checked.
 */
#include <string>

#include "app/console/commands.h"
#include "app/console/console_error.h"

namespace curb::console {
namespace {

Answer axis(Session& s, Args& args) {
  const std::string name = args.word("name");
  const float value = parse_float(args.word("value"), "value");
  args.end();
  if (name.empty()) args.fail("the axis name must not be empty");
  s.runtime.input().axes[name] = value;
  return {};
}

Answer key(Session& s, Args& args) {
  const std::string name = args.word("key");
  const std::string state = args.word("down|up");
  args.end();
  // Only these two names may pass, since the assignment below takes every name other than back for
  // mute.
  if (name != "back" && name != "mute") args.fail("unknown key " + quote(name));
  if (state != "down" && state != "up") args.fail("the key is down or up, not " + quote(state));
  (name == "back" ? s.runtime.input().back_held : s.runtime.input().mute_held) = state == "down";
  return {};
}

}  // namespace

void add_input_commands(CommandTable& table) {
  table["axis"] = {"axis <name> <value>", axis};
  table["key"] = {"key back|mute down|up", key};
}

}  // namespace curb::console
