/*
 * Opacity is clamped on reading too, because scene data fills the field without going through
 * set_alpha.
 */
#include "engine/ui/panel_group.h"

#include <algorithm>

namespace curb {

float PanelGroup::alpha() const {
  return std::clamp(alpha_, 0.0f, 1.0f);
}

void PanelGroup::set_alpha(float alpha) {
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace curb
