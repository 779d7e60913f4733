#include "engine/scene/json_file.h"

#include <fstream>
#include <sstream>

#include "engine/scene/scene_issue.h"

namespace curb {
namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] ": the rest
// already names the line and column.
std::string without_exception_id(const std::string& what) {
  const auto close = what.find("] ");
  return close == std::string::npos ? what : what.substr(close + 2);
}

}  // namespace

std::string read_content_text(const std::filesystem::path& path, const std::string& shown_name) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    throw SceneFileError(SceneIssue{shown_name, "", "missing file: expected " + path.string()});
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneFileError(SceneIssue{shown_name, "", "cannot read " + path.string()});
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

nlohmann::json parse_content_json(const std::string& text, const std::string& shown_name) {
  try {
    return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& e) {
    throw SceneFileError(
        SceneIssue{shown_name, "", "malformed JSON: " + without_exception_id(e.what())});
  }
}

bool is_content_relative(const std::string& name) {
  const std::filesystem::path p(name);
  if (name.empty() || p.is_absolute() || p.has_root_name()) return false;
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace curb
