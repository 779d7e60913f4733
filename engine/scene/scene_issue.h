#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace curb {

// One problem in a content file: which file, where in it (a JSON pointer such
// as "/objects/2/components/0/PauseMenu", empty for the whole file) and what
// was expected there.
struct SceneIssue {
  std::string file;
  std::string path;
  std::string message;

  // "scenes/menu.json: /objects/2/name: expected a text", with control characters and bytes
  // that are no UTF-8 written as \xNN.
  std::string text() const;
};

// A content file that cannot be loaded, with every problem found in it.
class SceneFileError : public std::runtime_error {
 public:
  explicit SceneFileError(std::vector<SceneIssue> issues);
  explicit SceneFileError(SceneIssue issue)
      : SceneFileError(std::vector<SceneIssue>{std::move(issue)}) {}
  const std::vector<SceneIssue>& issues() const { return issues_; }

 private:
  std::vector<SceneIssue> issues_;
};

// `base` + "/" + `key`, escaped as a JSON pointer.
std::string json_path(const std::string& base, const std::string& key);
std::string json_path(const std::string& base, std::size_t index);

}  // namespace curb
