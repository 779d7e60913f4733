#pragma once

#include <stdexcept>
#include <string>

namespace curb {

// A missing object, a dead reference or an index past the end of a scene list.
// The runtime catches it at the boundary of every hook, routine step, binding and
// delayed call, logs one error line and lets the game go on.
class Fault : public std::runtime_error {
 public:
  explicit Fault(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace curb
