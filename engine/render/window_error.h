#pragma once

#include <stdexcept>
#include <string>

namespace curb {

// The window, its GL context or a shader could not be made.
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace curb
