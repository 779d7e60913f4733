#pragma once

#include <stdexcept>
#include <string>

namespace curb {

// Raised when the preferences file cannot be opened, read or written. The message always says
// which file and why, because the player has to be able to find and fix it by hand.
class PrefsError : public std::runtime_error {
 public:
  PrefsError(const std::string& file, const std::string& cause)
      : std::runtime_error("preferences store '" + file + "': " + cause) {}
};

}  // namespace curb
