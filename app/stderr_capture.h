#pragma once

#include <string>
#include <vector>

namespace curb::app {

// Holds what the process writes to standard error (libraries included, which
// print straight to the file descriptor) from its making until take(), so a
// library's chatter can go to the debug log instead of the player's terminal.
// Without a temporary file to hold it, nothing is held and the text goes to
// standard error as ever.
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Puts standard error back and returns the lines written meanwhile.
  std::vector<std::string> take();

 private:
  int saved_ = -1;
  int held_ = -1;
};

}  // namespace curb::app
