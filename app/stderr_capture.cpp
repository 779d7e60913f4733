/*
 * Points standard error at an unlinked temporary file, then restores it and reads the file back as
 * non-empty lines. A negative held_ means nothing is being captured, so a second take(), such as
 * the destructor's, returns at once.
 */
#include "app/stderr_capture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace curb::app {

StderrCapture::StderrCapture() {
  std::fflush(stderr);
  char name[] = "/tmp/curbstone-stderr-XXXXXX";
  held_ = mkstemp(name);
  if (held_ < 0) return;
  unlink(name);
  saved_ = dup(STDERR_FILENO);
  if (saved_ < 0 || dup2(held_, STDERR_FILENO) < 0) {
    close(held_);
    held_ = -1;
  }
}

StderrCapture::~StderrCapture() {
  take();
}

std::vector<std::string> StderrCapture::take() {
  if (held_ < 0) return {};
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  std::string text;
  char buffer[4096];
  // The duplicated descriptor shares its offset with held_, so writing left it at the end.
  lseek(held_, 0, SEEK_SET);
  for (ssize_t n; (n = read(held_, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(held_);
  held_ = saved_ = -1;
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

}  // namespace curb::app
