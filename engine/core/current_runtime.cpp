/*
 * Finds the calling thread's runtime: an entered one wins, else the last in the per-thread `alive`
 * list, which is kept in creation order.
 */
#include "engine/core/current_runtime.h"

#include <algorithm>
#include <vector>

namespace curb {

constinit thread_local Runtime* detail::entered_runtime = nullptr;

namespace {

thread_local std::vector<Runtime*> alive;

}  // namespace

Runtime* current_runtime() {
  if (detail::entered_runtime) return detail::entered_runtime;
  return alive.empty() ? nullptr : alive.back();
}

void runtime_made(Runtime& runtime) {
  alive.push_back(&runtime);
}

void runtime_gone(Runtime& runtime) {
  std::erase(alive, &runtime);
  // Otherwise current_runtime would go on returning the dead runtime.
  if (detail::entered_runtime == &runtime) detail::entered_runtime = nullptr;
}

}  // namespace curb
