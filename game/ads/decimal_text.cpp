#include "game/ads/decimal_text.h"

#include <charconv>
#include <iterator>

namespace game {

std::string decimal_text(double value) {
  // The fixed notation of the smallest double below zero, the longest there is,
  // takes 327 characters.
  char text[400];
  const auto end =
      std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed).ptr;
  return std::string(text, end);
}

}  // namespace game
