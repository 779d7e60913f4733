#pragma once

#include <string>

#include "engine/core/component.h"

namespace curb {

// A picture shown as it is: an icon, a logo. `image` names the picture.
class Picture : public Component {
 public:
  static constexpr const char* kTypeName = "Picture";
  std::string image;
};

}  // namespace curb
