#include "app/console/commands.h"
#include "app/console/console_error.h"
#include "engine/scene/scene_loader.h"

namespace curb::console {
namespace {

Answer load(Session& s, Args& args) {
  const std::string name = args.word("scene name");
  args.end();
  Runtime& rt = s.runtime;
  SceneLoader* loader = rt.find_service<SceneLoader>();
  if (!loader) throw ConsoleError("load: no scene loader in this session");
  const std::size_t errors_before = rt.error_log().count();
  if (!loader->load(name)) {
    // The loader wrote why; the answer says it too (and `errors` still has it).
    const auto lines = rt.error_log().lines();
    const bool wrote = rt.error_log().count() > errors_before && !lines.empty();
    throw ConsoleError(wrote ? lines.back() : "load: " + quote(name) + " cannot be loaded");
  }
  // An immediate load switches at the end of the frame.
  s.run_frame();
  if (rt.switch_pending() || rt.scene_name() != name) {
    throw ConsoleError("load: the switch to " + quote(name) + " did not happen");
  }
  return {{"scene", rt.scene_name()}};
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
