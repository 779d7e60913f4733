#include "app/console/console.h"

#include <set>

#include "app/console/console_error.h"
#include "engine/ui/ui.h"

namespace curb::console {
namespace {

std::string dump(const Answer& answer) {
  // Text from the game may hold bytes that are no UTF-8; they are replaced
  // rather than breaking the line.
  return answer.dump(-1, ' ', false, Answer::error_handler_t::replace);
}

Answer failure(const std::string& error) {
  return {{"ok", false}, {"error", error}};
}

// The commands that change the game other than through the control state or
// by running frames: a recording runs them again before the same frame.
bool replayed(std::string_view command) {
  static const std::set<std::string, std::less<>> names = {
      "add",   "call",   "contact", "destroy", "hide", "load", "new",       "place",
      "prefs", "screen", "set",     "show",    "tag",  "tap",  "timescale", "toggle"};
  return names.contains(command);
}

Answer quit(Session& s, Args& args) {
  args.end();
  s.quit = true;
  return {};
}

}  // namespace

CommandTable all_commands() {
  CommandTable table;
  add_scene_commands(table);
  add_time_commands(table);
  add_object_commands(table);
  add_find_commands(table);
  add_component_commands(table);
  add_input_commands(table);
  add_ui_commands(table);
  add_device_commands(table);
  add_prefs_commands(table);
  add_record_commands(table);
  add_ads_commands(table);
  add_physics_commands(table);
  table["quit"] = {"quit", quit};
  return table;
}

void Session::run_frame() {
  if (before_frame) before_frame();
  runtime.run_frame();
  if (after_frame) after_frame();
}

void Session::run_frames(std::int64_t count) {
  for (std::int64_t i = 0; i < count && !runtime.quit_requested(); ++i) run_frame();
}

Console::Console(Runtime& runtime)
    : session_{runtime, false, 0, {}, {}}, commands_(all_commands()) {
  // The UI must see a gui pass begin to know its buttons: it joins before the
  // first frame the console runs.
  ui(runtime);
}

void Console::record(Recording recording) {
  noted_ = std::move(recording.line);
  session_.before_frame = std::move(recording.before_frame);
  session_.after_frame = std::move(recording.after_frame);
}

std::string Console::handle(std::string_view line) {
  try {
    return dump(run(line));
  } catch (const ConsoleError& e) {
    return dump(failure(e.what()));
  } catch (const std::exception& e) {
    // Not bad input but something that went wrong on the way: say so, and
    // keep it in the error log too.
    const std::string what = std::string("internal fault: ") + e.what();
    session_.runtime.report_fault(nullptr, "console", what);
    return dump(failure(what));
  } catch (...) {
    session_.runtime.report_fault(nullptr, "console", "unknown exception");
    return dump(failure("internal fault: unknown exception"));
  }
}

Answer Console::run(std::string_view line) {
  Args args(line);
  const auto name = args.next();
  if (!name) return {{"ok", true}};
  auto it = commands_.find(*name);
  if (it == commands_.end()) throw ConsoleError("unknown command " + quote(*name));
  if (noted_ && replayed(*name)) noted_(line);
  args.set_usage(it->second.usage);
  Answer fields = it->second.run(session_, args);
  Answer answer = {{"ok", true}};
  for (auto& [key, value] : fields.items()) answer[key] = std::move(value);
  return answer;
}

}  // namespace curb::console
