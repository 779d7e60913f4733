#include "engine/scene/json_file.h"

#include <fstream>
#include <optional>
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

// Builds the tree as the library's own reader does, following it through the
// file so a failure can say where in the tree it happened, and refusing nesting
// past the limit before it is built.
class TrackingReader {
 public:
  struct TooDeep {
    std::string path;
  };

  explicit TrackingReader(json& out) : dom_(out, /*allow_exceptions=*/true) {}

  bool null() { return value(dom_.null()); }
  bool boolean(bool b) { return value(dom_.boolean(b)); }
  bool number_integer(json::number_integer_t n) { return value(dom_.number_integer(n)); }
  bool number_unsigned(json::number_unsigned_t n) { return value(dom_.number_unsigned(n)); }
  bool number_float(json::number_float_t n, const json::string_t& text) {
    return value(dom_.number_float(n, text));
  }
  bool string(json::string_t& text) { return value(dom_.string(text)); }
  bool binary(json::binary_t& bytes) { return value(dom_.binary(bytes)); }
  bool start_object(std::size_t size) {
    open(false);
    return dom_.start_object(size);
  }
  bool key(json::string_t& name) {
    open_.back().key = name;
    return dom_.key(name);
  }
  bool end_object() { return close(dom_.end_object()); }
  bool start_array(std::size_t size) {
    open(true);
    return dom_.start_array(size);
  }
  bool end_array() { return close(dom_.end_array()); }
  // Ends the reading with what went wrong, and where.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    const bool number = e.id == kNumberOverflow;
    // A number past the range of a double ("1e999") is the value being read; the library
    // gives no line for it. A syntax error is in the array or object being read.
    failure_ = SceneIssue{
        {},
        number ? path_of(open_.size()) : path_of(open_.empty() ? 0 : open_.size() - 1),
        (number ? "number out of range: " : "malformed JSON: ") + without_exception_id(e.what())};
    return false;
  }

  const std::optional<SceneIssue>& failure() const { return failure_; }

 private:
  struct Open {
    bool array;
    std::size_t index;
    std::string key;
  };

  void open(bool array) {
    if (open_.size() >= kMaxJsonNesting) throw TooDeep{path_of(open_.size())};
    open_.push_back({array, 0, {}});
  }

  bool close(bool kept) {
    open_.pop_back();
    return value(kept);
  }

  bool value(bool kept) {
    if (!open_.empty() && open_.back().array) ++open_.back().index;
    return kept;
  }

  std::string path_of(std::size_t levels) const {
    std::string path;
    for (std::size_t i = 0; i < levels; ++i) {
      path = open_[i].array ? json_path(path, open_[i].index) : json_path(path, open_[i].key);
    }
    return path;
  }

  static constexpr int kNumberOverflow = 406;

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  std::vector<Open> open_;
  std::optional<SceneIssue> failure_;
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
  json root;
  TrackingReader reader(root);
  try {
    if (json::sax_parse(text, &reader, json::input_format_t::json, /*strict=*/true,
                        /*ignore_comments=*/true)) {
      return root;
    }
  } catch (const TrackingReader::TooDeep& deep) {
    throw SceneFileError(SceneIssue{
        shown_name, deep.path,
        "arrays and objects nested deeper than " + std::to_string(kMaxJsonNesting) + " levels"});
  }
  SceneIssue issue = reader.failure().value_or(SceneIssue{{}, "", "malformed JSON"});
  issue.file = shown_name;
  throw SceneFileError(std::move(issue));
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
