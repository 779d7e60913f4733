/*
 * Converts command words into numbers and JSON, and numbers back into answers. The parsers take a
 * word whole or throw a ConsoleError that names the argument, so callers never see a half-read
 * value. The answering side goes through short_float, which keeps single-precision noise out of
 * the output.
 */
#include "app/console/values.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "app/console/console_error.h"

namespace curb::console {

std::int64_t parse_int(std::string_view text, std::string_view what) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  // from_chars stops at the first character it cannot use, so "12x" parses as 12 but leaves ptr
  // short of end and is refused. It also takes no leading space or plus sign, and reports overflow
  // through ec.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) {
    throw ConsoleError(std::string(what) + " must be a whole number, not " + quote(text));
  }
  return value;
}

double parse_number(std::string_view text, std::string_view what) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars accepts "inf" and "nan" as doubles; the finite test turns them away.
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
    throw ConsoleError(std::string(what) + " must be a number, not " + quote(text));
  }
  return value;
}

float parse_float(std::string_view text, std::string_view what) {
  const double value = parse_number(text, what);
  // Tested before the cast, since converting a double beyond float's range is undefined. "1e39" is
  // a fine double but is refused here.
  if (std::fabs(value) > std::numeric_limits<float>::max()) {
    throw ConsoleError(std::string(what) + " is too large: " + std::string(text));
  }
  return static_cast<float>(value);
}

nlohmann::json parse_json(std::string_view text, std::string_view what) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Without the library's "[json.exception.parse_error.101] ": the rest names
    // the line and column, or the number out of range ("1e999").
    const std::string message = e.what();
    const auto close = message.find("] ");
    throw ConsoleError("malformed JSON for " + std::string(what) + ": " +
                       (close == std::string::npos ? message : message.substr(close + 2)));
  }
}

double short_float(float value) {
  // A rotation of -0 degrees is 0 to whoever reads the answer.
  if (value == 0) return 0.0;
  // Without a precision, to_chars writes the shortest text that identifies the float. Reading that
  // text as a double gives the decimal a person would write.
  char text[32];
  auto [ptr, ec] = std::to_chars(text, text + sizeof text, value);
  double shortest = value;
  std::from_chars(text, ptr, shortest);
  return shortest;
}

Answer vec_answer(glm::vec3 v) {
  return Answer::array({short_float(v.x), short_float(v.y), short_float(v.z)});
}

Answer shorten_floats(const nlohmann::json& value) {
  if (value.is_number_float()) {
    const double d = value.get<double>();
    const float f = static_cast<float>(d);
    // Only a double that survives the trip through float is shortened: 0.10000000149011612 becomes
    // 0.1, while a value needing full double precision is returned untouched.
    if (std::isfinite(d) && static_cast<double>(f) == d) return short_float(f);
    return d;
  }
  if (value.is_array()) {
    Answer out = Answer::array();
    // Containers are rebuilt element by element, so floats at any depth are shortened.
    for (const auto& e : value) out.push_back(shorten_floats(e));
    return out;
  }
  if (value.is_object()) {
    Answer out = Answer::object();
    for (const auto& [k, v] : value.items()) out[k] = shorten_floats(v);
    return out;
  }
  // Whole numbers, strings, booleans and null are copied as they are.
  return Answer(value);
}

}  // namespace curb::console
