#pragma once

#include <string>

namespace game {

// A number as a plain decimal in its shortest form, never in exponent form:
// 1e-7 as "0.0000001", 2.5 as "2.5", 10 as "10".
std::string decimal_text(double value);

}  // namespace game
