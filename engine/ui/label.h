#pragma once

#include <string>

#include "engine/core/component.h"

namespace curb {

// A line of text; the font size is in canvas units, scaled with the canvas.
class Label : public Component {
 public:
  static constexpr const char* kTypeName = "Label";
  std::string text;
  int font_size = 24;
};

}  // namespace curb
