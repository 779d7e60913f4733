#include "app/console/commands.h"

namespace curb::console {
namespace {

Answer lines(Log& log, Args& args) {
  args.end();
  Answer out = Answer::array();
  for (auto& line : log.take_new()) out.push_back(std::move(line));
  return {{"lines", out}};
}

Answer debug_log(Session& s, Args& args) {
  return lines(s.runtime.debug_log(), args);
}

Answer error_log(Session& s, Args& args) {
  return lines(s.runtime.error_log(), args);
}

}  // namespace

void add_record_commands(CommandTable& table) {
  table["log"] = {"log", debug_log};
  table["errors"] = {"errors", error_log};
}

}  // namespace curb::console
