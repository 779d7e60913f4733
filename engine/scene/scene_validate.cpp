/*
 * Turns loading errors into a list of findings instead of letting them escape. For a whole content
 * folder the manifest is read first, its entries are checked against the disk, and then each
 * usable file is described and checked. Results pass through one Findings per run, which drops
 * repeats across files too.
 */
#include "engine/scene/scene_validate.h"

#include <system_error>
#include <unordered_set>

#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_describe.h"
#include "engine/scene/scene_manifest.h"

namespace curb {
namespace {

// The findings of one run in the order found, each once: a template stamped
// several times reports its problems once. The set keeps this linear in the
// number of findings.
class Findings {
 public:
  // Two issues are the same when their text() is equal; the first one keeps its position.
  void add(const std::vector<SceneIssue>& found) {
    for (const SceneIssue& issue : found) {
      if (seen_.insert(issue.text()).second) issues_.push_back(issue);
    }
  }
  // Call last: the issues are moved out while seen_ keeps their texts, so adding one of them again
  // would drop it.
  std::vector<SceneIssue> take() { return std::move(issues_); }

 private:
  std::vector<SceneIssue> issues_;
  std::unordered_set<std::string> seen_;
};

// Describing stops with SceneFileError when it fails, and check_scene then does not run; the
// error's own issues become the result.
std::vector<SceneIssue> scene_file_issues(const SchemaRegistry& registry,
                                          const std::filesystem::path& path,
                                          const std::string& file,
                                          const std::filesystem::path& content_dir) {
  try {
    return check_scene(registry, describe_scene_file(path, file, content_dir));
  } catch (const SceneFileError& e) {
    return e.issues();
  }
}

// Why the manifest's entry cannot name a scene file, or nothing: a folder or a missing file is
// the manifest's mistake, not the scene's.
std::string unusable(const std::filesystem::path& path, const std::string& file) {
  std::error_code ec;
  // The error_code form reports failure through its result instead of throwing. A status that
  // cannot be determined is neither a folder nor not_found, so it passes here and is left to the
  // describing step. Links are followed, so a link to a folder counts as a folder.
  const auto kind = std::filesystem::status(path, ec).type();
  if (kind == std::filesystem::file_type::directory) {
    return "\"" + file + "\" is a folder: expected a scene file";
  }
  if (kind == std::filesystem::file_type::not_found) {
    return "\"" + file + "\" does not exist: expected a scene file";
  }
  return {};
}

std::vector<SceneIssue> unusable_entries(const SceneManifest& manifest,
                                         const std::filesystem::path& content_dir) {
  std::vector<SceneIssue> issues;
  // Walks the entries rather than files(), so two entries naming the same missing file each get an
  // issue at their own index.
  for (std::size_t i = 0; i < manifest.entries().size(); ++i) {
    const std::string& file = manifest.entries()[i].file;
    if (const std::string why = unusable(content_dir / file, file); !why.empty()) {
      issues.push_back({SceneManifest::kFileName, json_path(json_path("/scenes", i), "file"), why});
    }
  }
  return issues;
}

}  // namespace

std::vector<SceneIssue> validate_scene_file(const SchemaRegistry& registry,
                                            const std::filesystem::path& path,
                                            const std::string& file,
                                            const std::filesystem::path& content_dir) {
  Findings findings;
  findings.add(scene_file_issues(registry, path, file, content_dir));
  return findings.take();
}

std::vector<SceneIssue> validate_content(const SchemaRegistry& registry,
                                         const std::filesystem::path& content_dir) {
  Findings findings;
  try {
    const SceneManifest manifest = SceneManifest::read(content_dir);
    findings.add(unusable_entries(manifest, content_dir));
    for (const std::string& file : manifest.files()) {
      // Already reported against the manifest above; describing the file would report the same
      // mistake again as the scene's.
      if (!unusable(content_dir / file, file).empty()) continue;
      findings.add(scene_file_issues(registry, content_dir / file, file, content_dir));
    }
  } catch (const SceneFileError& e) {
    // Reached when the manifest itself is refused, in which case no scene file is checked. A
    // faulty scene file does not end the loop, since scene_file_issues catches its error.
    findings.add(e.issues());
  }
  return findings.take();
}

}  // namespace curb
