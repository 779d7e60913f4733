#pragma once

#include <string>

namespace game {

// A number as a plain decimal, never in exponent form, with the fewest digits
// that read back to it: 1e-7 as "0.0000001", 2.5 as "2.5", 10 as "10" (a whole
// number too long for that is written exactly).
std::string decimal_text(double value);

}  // namespace game
