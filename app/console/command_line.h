#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace curb::console {

// The words of one command line, read left to right. Words are separated by
// blanks; a double-quoted part may hold blanks and the escapes \" and \\, and
// joins the bare text around it ("#"Main Camera":Camera is one word). JSON
// arguments are not split: a command takes them as the raw rest of the line.
class Args {
 public:
  explicit Args(std::string_view line) : line_(line) {}

  // The next word, or nothing at the end of the line. A ConsoleError for a
  // quote that is never closed.
  std::optional<std::string> next();
  // The rest of the line as written, without the blanks around it.
  std::string_view rest();
  bool at_end();

  // How the command is written, quoted in every error about its arguments.
  void set_usage(std::string usage) { usage_ = std::move(usage); }
  // The next word, which the command needs: an error naming `what` if missing.
  std::string word(std::string_view what);
  // An error if words are left over.
  void end();
  // Throws a ConsoleError: `message`, then the usage.
  [[noreturn]] void fail(const std::string& message) const;

 private:
  void skip_blanks();

  std::string_view line_;
  std::size_t pos_ = 0;
  std::string usage_;
};

}  // namespace curb::console
