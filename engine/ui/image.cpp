/*
 * Clamps the fill share on writing and again on reading, because scene data fills the field
 * without the setter.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace curb {

float Image::fill_amount() const {
  return std::clamp(fill_amount_, 0.0f, 1.0f);
}

void Image::set_fill_amount(float amount) {
  fill_amount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace curb
