/*
 * Lists the paths of what matches a target, or of the scene's root objects. Both commands only
 * read.
 */
#include <string>

#include "app/console/commands.h"
#include "app/console/targets.h"

namespace curb::console {
namespace {

// A script finds a dialog's buttons or every enemy without knowing the layout.
Answer find(Session& s, Args& args) {
  const std::string text = args.word("target");
  args.end();
  Answer paths = Answer::array();
  for (const Target& t : find_all(s.runtime, text)) {
    // A match on a component adds its type after a colon, the form `get` and `set` take: object
    // A/B with component C gives "A/B:C", the object alone "A/B".
    paths.push_back(t.component ? t.object->path() + ":" + std::string(t.component->type_name())
                                : t.object->path());
  }
  return {{"paths", paths}};
}

Answer roots(Session& s, Args& args) {
  args.end();
  Answer paths = Answer::array();
  for (const SceneObject* root : s.runtime.roots()) paths.push_back(root->path());
  return {{"roots", paths}};
}

}  // namespace

void add_find_commands(CommandTable& table) {
  table["find"] = {"find <target>", find};
  table["roots"] = {"roots", roots};
}

}  // namespace curb::console
