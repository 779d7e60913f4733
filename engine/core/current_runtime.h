#pragma once

namespace curb {

class Runtime;

// The runtime whose game this thread runs at the moment: the one inside whose
// frame, hook or routine the caller is, else the newest runtime made on this
// thread that is still alive; nullptr when there is none. A runtime lives on
// the thread that made it. This is how the game's static `instance` fields
// find their own runtime's component.
Runtime* current_runtime();

namespace detail {
// Constant-initialized, so reading it needs no call to an initializer.
extern thread_local constinit Runtime* entered_runtime;
}  // namespace detail

// Marks `runtime` as the one running game code on this thread while it lives.
// Inline: every hook the runtime calls goes through one.
class RuntimeScope {
 public:
  explicit RuntimeScope(Runtime& runtime) : previous_(detail::entered_runtime) {
    detail::entered_runtime = &runtime;
  }
  ~RuntimeScope() { detail::entered_runtime = previous_; }
  RuntimeScope(const RuntimeScope&) = delete;
  RuntimeScope& operator=(const RuntimeScope&) = delete;

 private:
  Runtime* previous_;
};

// The runtime's own side: made and gone on this thread.
void runtime_made(Runtime& runtime);
void runtime_gone(Runtime& runtime);

}  // namespace curb
