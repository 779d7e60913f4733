#include "engine/core/current_runtime.h"

#include <algorithm>
#include <vector>

namespace curb {

namespace {

thread_local Runtime* entered = nullptr;
thread_local std::vector<Runtime*> alive;

}  // namespace

Runtime* current_runtime() {
  if (entered) return entered;
  return alive.empty() ? nullptr : alive.back();
}

RuntimeScope::RuntimeScope(Runtime& runtime) : previous_(entered) {
  entered = &runtime;
}

RuntimeScope::~RuntimeScope() {
  entered = previous_;
}

void runtime_made(Runtime& runtime) {
  alive.push_back(&runtime);
}

void runtime_gone(Runtime& runtime) {
  std::erase(alive, &runtime);
  if (entered == &runtime) entered = nullptr;
}

}  // namespace curb
