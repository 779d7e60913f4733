/*
 * Turns problems found in content files into messages: an issue becomes one line, and an exception
 * over several issues shows the first and counts the rest. The JSON pointers come from the two
 * path builders.
 */
#include "engine/scene/scene_issue.h"

namespace curb {
namespace {

std::string first_with_count(const std::vector<SceneIssue>& issues) {
  if (issues.empty()) return "no problem reported";
  std::string line = issues.front().text();
  if (issues.size() > 1) line += " (and " + std::to_string(issues.size() - 1) + " more)";
  return line;
}

}  // namespace

std::string SceneIssue::text() const {
  std::string line = file + ": ";
  if (!path.empty()) line += path + ": ";
  return line + message;
}

// The base is built before the member, so the summary reads the list before it is moved away.
// Three issues give the first one's text plus " (and 2 more)".
SceneFileError::SceneFileError(std::vector<SceneIssue> issues)
    : std::runtime_error(first_with_count(issues)), issues_(std::move(issues)) {}

std::string json_path(const std::string& base, const std::string& key) {
  std::string escaped;
  // Escaping in one pass keeps a "~" it just wrote from being escaped again: "a/b~c" becomes
  // "a~1b~0c".
  for (char c : key) {
    if (c == '~') {
      escaped += "~0";
    } else if (c == '/') {
      escaped += "~1";
    } else {
      escaped += c;
    }
  }
  return base + "/" + escaped;
}

std::string json_path(const std::string& base, std::size_t index) {
  return base + "/" + std::to_string(index);
}

}  // namespace curb
