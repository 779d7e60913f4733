#include "engine/scene/scene_issue.h"

#include <string_view>

namespace curb {
namespace {

std::string first_with_count(const std::vector<SceneIssue>& issues) {
  if (issues.empty()) return "no problem reported";
  std::string line = issues.front().text();
  if (issues.size() > 1) line += " (and " + std::to_string(issues.size() - 1) + " more)";
  return line;
}

// How many bytes the UTF-8 sequence at the start of `rest` takes, or 0 when it is not one.
std::size_t utf8_length(std::string_view rest) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(rest[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;  // the range of the byte after the lead
  if (lead >= 0xc2 && lead <= 0xdf) length = 2;
  if (lead >= 0xe0 && lead <= 0xef) length = 3;
  if (lead >= 0xf0 && lead <= 0xf4) length = 4;
  if (lead == 0xe0) low = 0xa0;   // no overlong forms
  if (lead == 0xed) high = 0x9f;  // no surrogates
  if (lead == 0xf0) low = 0x90;
  if (lead == 0xf4) high = 0x8f;  // nothing past U+10FFFF
  if (length == 0 || rest.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  }
  return length;
}

// A report is read on a terminal or in a log: control characters and bytes that are no UTF-8,
// which a file's keys and values may hold, are written as \xNN.
std::string printable(std::string_view text) {
  static const char* const kHex = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f) {
      out += text[i++];
      continue;
    }
    if (const std::size_t length = c >= 0x80 ? utf8_length(text.substr(i)) : 0; length != 0) {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
    ++i;
  }
  return out;
}

}  // namespace

std::string SceneIssue::text() const {
  std::string line = file + ": ";
  if (!path.empty()) line += path + ": ";
  return printable(line + message);
}

// The base is built before the member, so the summary reads the list before it is moved away.
// Three issues give the first one's text plus " (and 2 more)".
SceneFileError::SceneFileError(std::vector<SceneIssue> issues)
    : std::runtime_error(first_with_count(issues)), issues_(std::move(issues)) {}

std::string json_path(const std::string& base, const std::string& key) {
  std::string escaped;
  // Escaping in one pass keeps a "~" it just wrote from being escaped again: "a/b~c" becomes
  // "a~1b~0c".
  for (char c : key) {
    if (c == '~') {
      escaped += "~0";
    } else if (c == '/') {
      escaped += "~1";
    } else {
      escaped += c;
    }
  }
  return base + "/" + escaped;
}

std::string json_path(const std::string& base, std::size_t index) {
  return base + "/" + std::to_string(index);
}

}  // namespace curb
