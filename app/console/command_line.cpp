/*
 * Splits one command line into words, all through a single position that only moves forward, so
 * callers must ask for arguments in the order they are written.
 */
#include "app/console/command_line.h"

#include "app/console/console_error.h"

namespace curb::console {
namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

void Args::skip_blanks() {
  while (pos_ < line_.size() && is_blank(line_[pos_])) ++pos_;
}

bool Args::at_end() {
  skip_blanks();
  return pos_ >= line_.size();
}

std::optional<std::string> Args::next() {
  // Only the end of the line gives no word. A written "" gives an empty word, so commands that
  // need text check for that themselves.
  if (at_end()) return std::nullopt;
  std::string word;
  bool quoted = false;
  while (pos_ < line_.size()) {
    const char c = line_[pos_];
    if (!quoted && is_blank(c)) break;
    ++pos_;
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    // A backslash is special only inside quotes and before a quote or another backslash; anywhere
    // else it stays in the word.
    if (quoted && c == '\\' && pos_ < line_.size() && (line_[pos_] == '"' || line_[pos_] == '\\')) {
      word += line_[pos_++];
      continue;
    }
    word += c;
  }
  if (quoted) fail("unterminated quote in: " + word);
  return word;
}

std::string_view Args::rest() {
  skip_blanks();
  std::string_view r = line_.substr(pos_);
  while (!r.empty() && is_blank(r.back())) r.remove_suffix(1);
  // Uses up the line, so a later end() passes.
  pos_ = line_.size();
  return r;
}

std::string Args::word(std::string_view what) {
  auto w = next();
  if (!w) fail("missing " + std::string(what));
  return *w;
}

void Args::end() {
  if (!at_end()) fail("too many arguments");
}

void Args::fail(const std::string& message) const {
  if (usage_.empty()) throw ConsoleError(message);
  throw ConsoleError(message + " (usage: " + usage_ + ")");
}

}  // namespace curb::console
