#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace curb {

// JSON pointers into kept content, held as steps ("/objects/3/components/0"
// is four) and spelled out only when a message needs one: a scene describes
// thousands of places and reports a problem at few of them. A key step keeps a
// view of its key, so the key must outlive the steps: a literal, or a key of a
// parsed tree kept as long.
class JsonPaths {
 public:
  // The top of a file, the empty path.
  static constexpr std::size_t kTop = std::numeric_limits<std::size_t>::max();

  std::size_t key(std::size_t parent, std::string_view key);
  std::size_t index(std::size_t parent, std::size_t index);
  // "/objects/3/components/0", escaped as a JSON pointer; "" for kTop.
  std::string text(std::size_t step) const;

 private:
  struct Step {
    std::size_t parent;
    std::string_view key;
    std::size_t index;  // kTop for a key step
  };

  std::vector<Step> steps_;
};

}  // namespace curb
