#include "engine/scene/scene_validate.h"

#include <algorithm>

#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_describe.h"
#include "engine/scene/scene_manifest.h"

namespace curb {
namespace {

// A template stamped several times reports its problems once.
void add_new(std::vector<SceneIssue>& into, const std::vector<SceneIssue>& found) {
  for (const SceneIssue& issue : found) {
    const bool seen = std::any_of(into.begin(), into.end(), [&](const SceneIssue& known) {
      return known.text() == issue.text();
    });
    if (!seen) into.push_back(issue);
  }
}

}  // namespace

std::vector<SceneIssue> validate_scene_file(const SchemaRegistry& registry,
                                            const std::filesystem::path& path,
                                            const std::string& file,
                                            const std::filesystem::path& content_dir) {
  std::vector<SceneIssue> issues;
  try {
    add_new(issues, check_scene(registry, describe_scene_file(path, file, content_dir)));
  } catch (const SceneFileError& e) {
    add_new(issues, e.issues());
  }
  return issues;
}

std::vector<SceneIssue> validate_content(const SchemaRegistry& registry,
                                         const std::filesystem::path& content_dir) {
  std::vector<SceneIssue> issues;
  try {
    const SceneManifest manifest = SceneManifest::read(content_dir);
    for (const std::string& file : manifest.files()) {
      add_new(issues, validate_scene_file(registry, content_dir / file, file, content_dir));
    }
  } catch (const SceneFileError& e) {
    add_new(issues, e.issues());
  }
  return issues;
}

}  // namespace curb
