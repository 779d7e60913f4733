#include "app/console/commands.h"
#include "app/console/console_error.h"
#include "app/console/scene_loading.h"

namespace curb::console {
namespace {

Answer load(Session& s, Args& args) {
  const std::string name = args.word("scene name");
  args.end();
  if (!s.scenes) throw ConsoleError("load: scene loading is not available in this build");
  s.scenes->load(name);
  // An immediate load switches at the end of the frame.
  s.runtime.run_frame();
  if (s.runtime.switch_pending() || s.runtime.scene_name() != name) {
    throw ConsoleError("load: the switch to \"" + name + "\" did not happen; see errors");
  }
  return {{"scene", s.runtime.scene_name()}};
}

Answer scene(Session& s, Args& args) {
  args.end();
  return {{"scene", s.runtime.scene_name()}};
}

}  // namespace

void add_scene_commands(CommandTable& table) {
  table["load"] = {"load \"<scene>\"", load};
  table["scene"] = {"scene", scene};
}

}  // namespace curb::console
