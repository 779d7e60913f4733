#include "game/ads/decimal_text.h"

#include <fmt/format.h>

#include <cstdlib>

namespace game {

std::string decimal_text(double value) {
  // The shortest text that reads back to the value; it may come as "1e-07".
  const std::string shortest = fmt::format("{}", value);
  const auto e = shortest.find('e');
  if (e == std::string::npos) return shortest;
  std::string mantissa = shortest.substr(0, e);
  const long exponent = std::strtol(shortest.c_str() + e + 1, nullptr, 10);
  std::string sign;
  if (mantissa.front() == '-') {
    sign = "-";
    mantissa.erase(0, 1);
  }
  const auto dot = mantissa.find('.');
  const long whole = static_cast<long>(dot == std::string::npos ? mantissa.size() : dot);
  if (dot != std::string::npos) mantissa.erase(dot, 1);
  // Where the decimal point falls among the digits.
  const long point = whole + exponent;
  const long digits = static_cast<long>(mantissa.size());
  if (point <= 0)
    return sign + "0." + std::string(static_cast<std::size_t>(-point), '0') + mantissa;
  if (point >= digits)
    return sign + mantissa + std::string(static_cast<std::size_t>(point - digits), '0');
  return sign + mantissa.substr(0, static_cast<std::size_t>(point)) + "." +
         mantissa.substr(static_cast<std::size_t>(point));
}

}  // namespace game
