/*
 * Stores the new state before running the bindings, so a binding that reads the toggle sees it.
 */
#include "engine/ui/toggle.h"

#include "engine/core/runtime.h"

namespace curb {

void Toggle::set_is_on(bool on) {
  if (on == is_on_) return;
  is_on_ = on;
  // A copy, so a binding may change on_changed without upsetting the loop.
  const std::vector<Binding> bindings = on_changed;
  Runtime& rt = runtime();
  for (const Binding& b : bindings) run_binding(rt, b, "changed");
}

}  // namespace curb
