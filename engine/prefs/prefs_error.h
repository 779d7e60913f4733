#pragma once

#include <stdexcept>
#include <string>

namespace curb {

// Raised when the preferences file cannot be opened, read or written. The message always says
// which file and why, because the player has to be able to find and fix it by hand.
class PrefsError : public std::runtime_error {
 public:
  PrefsError(const std::string& file, const std::string& cause)
      : std::runtime_error("preferences store '" + file + "': " + cause), cause_(cause) {}

  // Why, without the file: "writing key 'Level': database or disk is full".
  const std::string& cause() const { return cause_; }

 private:
  std::string cause_;
};

}  // namespace curb
