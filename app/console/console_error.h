#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace curb::console {

// Bad input: the command answers {"ok":false,"error":...} with this text and the
// console goes on.
class ConsoleError : public std::runtime_error {
 public:
  explicit ConsoleError(const std::string& what) : std::runtime_error(what) {}
};

// User text inside an error message: "like this".
inline std::string quote(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

}  // namespace curb::console
