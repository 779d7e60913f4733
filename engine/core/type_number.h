#pragma once

#include <cstdint>

namespace curb {

// A number for each type, from 1, given on its first use: what components and
// services are found by, without comparing type names.
std::uint32_t next_type_number();
template <class T>
std::uint32_t type_number() {
  static const std::uint32_t number = next_type_number();
  return number;
}

}  // namespace curb
