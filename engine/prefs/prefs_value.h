#pragma once

#include <cstdint>
#include <string>

#include "engine/prefs/sqlite_db.h"

namespace curb {

enum class PrefKind { Int, Float, String };

// "int", "float" or "string": the type column of the table.
const char* kind_name(PrefKind kind);

// One value of the store as the game reads it.
struct PrefValue {
  PrefKind kind = PrefKind::Int;
  std::int64_t integer = 0;
  double number = 0;
  std::string text;
  // Stored outside what the type can hold (written by another program): reads the default.
  bool out_of_range = false;
  bool reported = false;

  // As the store's listing shows it; floats in their shortest exact form.
  std::string shown() const;
};

// The row the statement is on: key, type, value and the value's storage class.
PrefValue row_value(const SqliteStatement& row);

}  // namespace curb
