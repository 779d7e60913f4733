#include "engine/scene/json_file.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/scene/content_limits.h"
#include "engine/scene/scene_issue.h"

namespace curb {
namespace {

using nlohmann::json;

// nlohmann's messages start with "[json.exception.parse_error.101] ": the rest
// already names the line and column.
std::string without_exception_id(const std::string& what) {
  const auto close = what.find("] ");
  return close == std::string::npos ? what : what.substr(close + 2);
}

// Follows the parser through the file, so a failure can say where in the tree
// it happened, and refuses nesting past the limit before it is built.
class PathTracker {
 public:
  struct TooDeep {
    std::string path;
  };

  bool operator()(int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        if (open_.size() >= kMaxJsonNesting) throw TooDeep{element_path()};
        open_.push_back({event == json::parse_event_t::array_start, 0, {}});
        break;
      case json::parse_event_t::key:
        open_.back().key = parsed.get<std::string>();
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        open_.pop_back();
        next_element();
        break;
      case json::parse_event_t::value:
        next_element();
        break;
    }
    return true;
  }

  // The array or object being read.
  std::string container_path() const { return path_of(open_.empty() ? 0 : open_.size() - 1); }
  // The value being read inside it.
  std::string element_path() const { return path_of(open_.size()); }

 private:
  struct Open {
    bool array;
    std::size_t index;
    std::string key;
  };

  void next_element() {
    if (!open_.empty() && open_.back().array) ++open_.back().index;
  }

  std::string path_of(std::size_t levels) const {
    std::string path;
    for (std::size_t i = 0; i < levels; ++i) {
      path = open_[i].array ? json_path(path, open_[i].index) : json_path(path, open_[i].key);
    }
    return path;
  }

  std::vector<Open> open_;
};

}  // namespace

std::string read_content_text(const std::filesystem::path& path, const std::string& shown_name) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    throw SceneFileError(
        SceneIssue{shown_name, "", "is a folder: expected a file at " + path.string()});
  }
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
  PathTracker tracker;
  // The tracker is copied into the parser: it reports through this reference.
  auto follow = [&tracker](int depth, json::parse_event_t event, json& parsed) {
    return tracker(depth, event, parsed);
  };
  try {
    return json::parse(text, follow, true, /*ignore_comments=*/true);
  } catch (const PathTracker::TooDeep& deep) {
    throw SceneFileError(SceneIssue{
        shown_name, deep.path,
        "arrays and objects nested deeper than " + std::to_string(kMaxJsonNesting) + " levels"});
  } catch (const json::parse_error& e) {
    throw SceneFileError(SceneIssue{shown_name, tracker.container_path(),
                                    "malformed JSON: " + without_exception_id(e.what())});
  } catch (const json::out_of_range& e) {
    // A number past the range of a double ("1e999"): the library gives no line.
    throw SceneFileError(SceneIssue{shown_name, tracker.element_path(),
                                    "number out of range: " + without_exception_id(e.what())});
  } catch (const json::exception& e) {
    throw SceneFileError(SceneIssue{shown_name, tracker.container_path(),
                                    "unreadable JSON: " + without_exception_id(e.what())});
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
