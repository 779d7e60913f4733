#pragma once

#include <string_view>

#include "engine/core/input.h"

namespace curb {

// The touch controls' two virtual axes, by the names the game reads.
inline constexpr const char* kTouchVertical = "Vertical";
inline constexpr const char* kTouchHorizontal = "Horizontal";

// A touch axis by name from the control state, always within -1 to 1 (a bot or
// the console may write anything); 0 for an axis nobody wrote.
float touch_axis(const InputState& input, std::string_view name);

}  // namespace curb
