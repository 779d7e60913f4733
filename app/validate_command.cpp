/*
 * Gathers the issues of the whole content folder, or of the named files in the order given, prints
 * one per line and bases the exit code on whether the list is empty.
 */
#include "app/validate_command.h"

#include <iostream>

#include "app/schemas.h"
#include "app/startup.h"
#include "engine/scene/scene_validate.h"

namespace curb::app {

int run_validate(const Options& options) {
  SchemaRegistry registry;
  register_all_schemas(registry);
  const std::filesystem::path content = content_dir(options);
  std::vector<SceneIssue> issues;
  if (options.files.empty()) {
    issues = validate_content(registry, content);
  } else {
    for (const std::string& file : options.files) {
      auto found = validate_scene_file(registry, file, file, content);
      // Issues add up across files, so the summary covers them all: two in one file and none in
      // the next print "2 problems".
      issues.insert(issues.end(), found.begin(), found.end());
    }
  }
  for (const SceneIssue& issue : issues) std::cout << issue.text() << '\n';
  if (issues.empty()) {
    std::cout << "validate: no problems found\n";
    return kExitOk;
  }
  std::cout << "validate: " << issues.size() << (issues.size() == 1 ? " problem" : " problems")
            << " found\n";
  return kExitFailed;
}

}  // namespace curb::app
