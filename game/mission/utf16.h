#pragma once

#include <string>

namespace game {

// Text effects count characters as 16-bit code units, as the labels' text is
// measured; labels themselves hold UTF-8.
std::u16string to_utf16(const std::string& utf8);
// A high surrogate left without its pair is dropped until the pair arrives.
std::string to_utf8(const std::u16string& utf16);

}  // namespace game
