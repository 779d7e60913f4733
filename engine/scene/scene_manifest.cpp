/*
 * Reads the list of scenes from the content folder's JSON and answers lookups by scene name and by
 * distinct file. A root without a usable scene array ends reading at once, while faults inside
 * entries are gathered and thrown together after the loop. A manifest that read returns therefore
 * has at least one entry, which first relies on.
 */
#include "engine/scene/scene_manifest.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "engine/scene/json_file.h"
#include "engine/scene/scene_issue.h"

namespace curb {
namespace {

using nlohmann::json;

// The empty result marks a field already reported, so the caller skips its further checks on it
// and one fault gives one issue.
std::string entry_text(const json& entry, const char* key, const std::string& at,
                       std::vector<SceneIssue>& issues) {
  if (entry.contains(key) && entry[key].is_string() && !entry[key].get<std::string>().empty()) {
    return entry[key].get<std::string>();
  }
  issues.push_back({SceneManifest::kFileName, json_path(at, key), "expected a non-empty text"});
  return {};
}

}  // namespace

SceneManifest SceneManifest::read(const std::filesystem::path& content_dir) {
  const json root =
      parse_content_json(read_content_text(content_dir / kFileName, kFileName), kFileName);
  std::vector<SceneIssue> issues;
  if (!root.is_object() || !root.contains("scenes") || !root["scenes"].is_array() ||
      root["scenes"].empty()) {
    throw SceneFileError(SceneIssue{
        kFileName, "/scenes", "expected a non-empty array of {\"name\": ..., \"file\": ...}"});
  }
  SceneManifest manifest;
  // Views the strings inside root, not those in entries_: growing that vector moves its strings,
  // and the characters of a short one move with it.
  std::unordered_set<std::string_view> names;
  const json& list = root["scenes"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = json_path("/scenes", i);
    if (!list[i].is_object()) {
      issues.push_back({kFileName, at, "expected {\"name\": ..., \"file\": ...}"});
      continue;
    }
    Entry entry{entry_text(list[i], "name", at, issues), entry_text(list[i], "file", at, issues)};
    if (!entry.file.empty() && !is_content_relative(entry.file)) {
      issues.push_back({kFileName, json_path(at, "file"),
                        "expected a path inside the content folder, not " + entry.file});
    }
    if (!entry.name.empty() &&
        !names.insert(list[i]["name"].get_ref<const std::string&>()).second) {
      issues.push_back(
          {kFileName, json_path(at, "name"), "duplicate scene name \"" + entry.name + "\""});
    }
    manifest.entries_.push_back(std::move(entry));
  }
  if (!issues.empty()) throw SceneFileError(std::move(issues));
  return manifest;
}

// The pointer leads into entries_, so it must not outlive the manifest; an unknown name gives
// nullptr.
const SceneManifest::Entry* SceneManifest::find(std::string_view name) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.name == name; });
  return it == entries_.end() ? nullptr : &*it;
}

std::vector<std::string> SceneManifest::files() const {
  std::vector<std::string> files;
  // Compares exact text: files a, b, a give a, b, but two spellings of one path stay two files.
  std::unordered_set<std::string_view> listed;
  for (const Entry& e : entries_) {
    if (listed.insert(e.file).second) files.push_back(e.file);
  }
  return files;
}

}  // namespace curb
