#pragma once

#include "engine/core/component.h"
#include "engine/scene/schema.h"

namespace curb {

// A bar showing a value between its minimum and maximum: loading bars and
// health bars. The value is always kept inside the range, so a bar filled one
// step a frame stops at its maximum and an equality test with it holds.
class Slider : public Component {
 public:
  static constexpr const char* kTypeName = "Slider";

  float min_value() const { return min_; }
  float max_value() const { return max_; }
  // Inside the range also when scene data put it outside.
  float value() const;
  void set_value(float value);
  // A new end of the range; the value moves inside it.
  void set_min_value(float min);
  void set_max_value(float max);

 private:
  friend void register_ui_schemas(SchemaRegistry& registry);
  float clamp(float v) const;

  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
};

}  // namespace curb
