#pragma once

#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/schema.h"
#include "engine/ui/tappable.h"

namespace curb {

// An on/off switch: a tap flips it. Its bindings run after every change, by a
// tap or by code, and read the new state from the toggle; setting the state it
// already has runs nothing.
class Toggle : public Tappable {
 public:
  static constexpr const char* kTypeName = "Toggle";
  std::vector<Binding> on_changed;

  bool is_on() const { return is_on_; }
  void set_is_on(bool on);
  void tapped() override { set_is_on(!is_on_); }

 private:
  friend void register_ui_schemas(SchemaRegistry& registry);
  bool is_on_ = false;
};

}  // namespace curb
