#include "engine/ui/slider.h"

#include <algorithm>

namespace curb {

float Slider::clamp(float v) const {
  // A range set upside down reads as the single point at its minimum.
  return std::max(min_, std::min(v, max_));
}

float Slider::value() const {
  return clamp(value_);
}

void Slider::set_value(float value) {
  value_ = clamp(value);
}

void Slider::set_min_value(float min) {
  min_ = min;
  value_ = clamp(value_);
}

void Slider::set_max_value(float max) {
  max_ = max;
  value_ = clamp(value_);
}

}  // namespace curb
