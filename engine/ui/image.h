#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/scene/schema.h"

namespace curb {

// A tinted picture that can be drawn partly filled (round timers, gauges).
// `image` names the picture; empty draws a plain box of `color`.
class Image : public Component {
 public:
  static constexpr const char* kTypeName = "Image";
  std::string image;
  glm::vec4 color{1, 1, 1, 1};

  // The filled share, 0 to 1.
  float fill_amount() const;
  void set_fill_amount(float amount);

 private:
  friend void register_ui_schemas(SchemaRegistry& registry);
  float fill_amount_ = 1;
};

}  // namespace curb
