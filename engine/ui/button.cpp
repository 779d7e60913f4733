#include "engine/ui/button.h"

#include "engine/core/runtime.h"
#include "engine/scene/schema.h"

namespace curb {

void Button::tapped() {
  // A binding may change this list (or destroy the button): run a copy.
  const std::vector<Binding> bindings = on_tap;
  Runtime& rt = runtime();
  for (const Binding& b : bindings) run_binding(rt, b, "tap");
}

}  // namespace curb
