/*
 * Converts text between UTF-8 and UTF-16, so the typing effects can step through it by 16-bit
 * units and write it back to labels.
 */
#include "game/mission/utf16.h"

namespace game {

namespace {

// Picks one to four bytes by the size of the code point, six bits in each following byte: 0xE9
// becomes C3 A9.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::u16string to_utf16(const std::string& utf8) {
  std::u16string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // The shifted mask strips the length bits from the lead byte. For E2 82 AC, extra is 2, the
    // mask is 0x0F, and the loop below builds 0x20AC.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    if (i + static_cast<std::size_t>(extra) >= utf8.size() && extra > 0) {
      out += u'\uFFFD';  // cut short: one replacement character
      break;
    }
    for (int k = 1; k <= extra; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += static_cast<std::size_t>(extra) + 1;
    if (cp >= 0x10000) {
      // Split into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, giving D83D and DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string to_utf8(const std::u16string& utf16) {
  std::string out;
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t u = utf16[i];
    if (u >= 0xD800 && u < 0xDC00) {
      // A high surrogate at the very end has no partner and is dropped.
      if (i + 1 >= utf16.size()) break;
      const char16_t low = utf16[++i];
      append_utf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
      continue;
    }
    append_utf8(out, u);
  }
  return out;
}

}  // namespace game
