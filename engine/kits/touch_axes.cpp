/*
 * Reads one named axis out of the input state and limits its range.
 */
#include "engine/kits/touch_axes.h"

#include <algorithm>

namespace curb {

float touch_axis(const InputState& input, std::string_view name) {
  const auto it = input.axes.find(name);
  if (it == input.axes.end()) return 0.0f;
  return std::clamp(it->second, -1.0f, 1.0f);
}

}  // namespace curb
