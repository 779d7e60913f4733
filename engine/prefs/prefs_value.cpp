/*
 * Decodes table rows into the values the store keeps in memory and renders those values as text
 * for listings and error lines. A row's declared type picks how it is read, and the storage class
 * SQLite really used then decides whether the value is flagged out of range. The flag travels with
 * the value, so the store can report what was found and still answer with the default.
 */
#include "engine/prefs/prefs_value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

namespace curb {
namespace {

std::string float_text(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return {text, result.ptr};
}

}  // namespace

const char* kind_name(PrefKind kind) {
  switch (kind) {
    case PrefKind::Int:
      return "int";
    case PrefKind::Float:
      return "float";
    case PrefKind::String:
      return "string";
  }
  return "";
}

std::string PrefValue::shown() const {
  if (kind == PrefKind::Int) return std::to_string(integer);
  if (kind == PrefKind::String) return text;
  // A double past the float range must not be cast down, so 1e39 is printed from the double
  // itself.
  return out_of_range ? std::to_string(number) : float_text(static_cast<float>(number));
}

PrefValue row_value(const SqliteStatement& row) {
  const std::string_view type = row.column_text(1);
  const std::string_view storage = row.column_text(3);
  PrefValue v;
  if (type == "int") {
    v.kind = PrefKind::Int;
    // Read at 64 bits so an oversized value survives for the report: 3000000000 fails the 32-bit
    // check yet is still shown as 3000000000.
    v.integer = sqlite3_column_int64(row.handle(), 2);
    v.out_of_range = storage != "integer" || !std::in_range<int>(v.integer);
  } else if (type == "float") {
    v.kind = PrefKind::Float;
    v.number = row.column_double(2);
    // An infinity is a float the game may write; a finite double past the float range is not.
    v.out_of_range =
        (storage != "real" && storage != "integer") || std::isnan(v.number) ||
        (std::isfinite(v.number) && std::fabs(v.number) > std::numeric_limits<float>::max());
  } else {
    v.kind = PrefKind::String;
    v.text = std::string(row.column_text(2));
  }
  return v;
}

}  // namespace curb
