#include "engine/scene/json_file.h"

#include <cerrno>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Builds the tree through the library's public event interface, following it
// through the file so a failure can say where in the tree it happened, and
// refusing nesting past the limit before it is built. A key given twice keeps
// its last value, as the library's own reader does.
class TrackingReader {
 public:
  struct TooDeep {
    std::string path;
  };

  explicit TrackingReader(json& out) : root_(out) {}

  bool null() { return value(nullptr); }
  bool boolean(bool b) { return value(b); }
  bool number_integer(json::number_integer_t n) { return value(n); }
  bool number_unsigned(json::number_unsigned_t n) { return value(n); }
  bool number_float(json::number_float_t n, const json::string_t&) { return value(n); }
  bool string(json::string_t& text) { return value(std::move(text)); }
  bool binary(json::binary_t& bytes) { return value(json::binary(std::move(bytes))); }
  bool start_object(std::size_t) { return open(json::object()); }
  bool key(json::string_t& name) {
    open_.back().key = name;
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(json::array()); }
  bool end_array() { return close(); }
  // Ends the reading with what went wrong, and where.
  bool parse_error(std::size_t, const std::string&, const json::exception& e) {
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
    json* container;
    std::size_t index;
    std::string key;
  };

  // Where a value read goes: the root, the end of the open array, or the open
  // object's last key.
  json& put(json item) {
    if (open_.empty()) return root_ = std::move(item);
    Open& at = open_.back();
    if (at.container->is_object()) return (*at.container)[at.key] = std::move(item);
    at.container->push_back(std::move(item));
    return at.container->back();
  }

  bool open(json container) {
    if (open_.size() >= kMaxJsonNesting) throw TooDeep{path_of(open_.size())};
    json& placed = put(std::move(container));
    open_.push_back({&placed, 0, {}});
    return true;
  }

  bool close() {
    open_.pop_back();
    return counted();
  }

  bool value(json item) {
    put(std::move(item));
    return counted();
  }

  // The next value of an open array has the next index.
  bool counted() {
    if (!open_.empty() && open_.back().container->is_array()) ++open_.back().index;
    return true;
  }

  std::string path_of(std::size_t levels) const {
    std::string path;
    for (std::size_t i = 0; i < levels; ++i) {
      path = open_[i].container->is_array() ? json_path(path, open_[i].index)
                                            : json_path(path, open_[i].key);
    }
    return path;
  }

  static constexpr int kNumberOverflow = 406;

  json& root_;
  std::vector<Open> open_;
  std::optional<SceneIssue> failure_;
};

// Closes what it holds.
struct File {
  explicit File(int fd) : fd(fd) {}
  ~File() {
    if (fd >= 0) ::close(fd);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  const int fd;
};

SceneIssue folder(const std::filesystem::path& path, const std::string& shown_name) {
  return SceneIssue{shown_name, "", "is a folder: expected a file at " + path.string()};
}

SceneIssue missing(const std::filesystem::path& path, const std::string& shown_name) {
  return SceneIssue{shown_name, "", "missing file: expected " + path.string()};
}

// Why a file that would not open cannot be read.
[[noreturn]] void unreadable(const std::filesystem::path& path, const std::string& shown_name) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw SceneFileError(folder(path, shown_name));
  if (!std::filesystem::is_regular_file(path, ec)) throw SceneFileError(missing(path, shown_name));
  throw SceneFileError(SceneIssue{shown_name, "", "cannot read " + path.string()});
}

}  // namespace

std::string read_content_text(const std::filesystem::path& path, const std::string& shown_name) {
  // Opened first, and the path looked up only when that fails: a scene loaded
  // again reads every template it stamps to see that none changed, and two
  // look-ups of each path before opening it were a good part of that time.
  const File file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat kind {};
  if (file.fd < 0 || ::fstat(file.fd, &kind) != 0) unreadable(path, shown_name);
  if (S_ISDIR(kind.st_mode)) throw SceneFileError(folder(path, shown_name));
  if (!S_ISREG(kind.st_mode)) throw SceneFileError(missing(path, shown_name));
  std::string text;
  text.reserve(static_cast<std::size_t>(kind.st_size));
  char chunk[1 << 14];
  for (;;) {
    const ssize_t got = ::read(file.fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return text;
    text.append(chunk, static_cast<std::size_t>(got));
  }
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
