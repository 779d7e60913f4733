#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/ref.h"

namespace curb {

class Scheduler;
struct RoutineSlot;

// What a suspended routine waits for. Every wait names its clock.
enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, Until, Child };

// A timed routine: a C++20 coroutine that awaits wait_seconds, wait_real_seconds,
// next_frame, wait_until or another routine. It does nothing until a component
// starts it.
class Routine {
 public:
  struct promise_type {
    promise_type() = default;
    // A member coroutine also depends on the object it was created from: if that
    // one dies, the routine must not resume into it.
    template <class First, class... Rest>
    explicit promise_type(First& first, Rest&...) {
      if constexpr (std::is_base_of_v<Lifetime, std::remove_cvref_t<First>>) {
        creator = first.life_token();
      }
    }

    // The coroutine's own function name, for its fault lines.
    Routine get_return_object(const char* function = __builtin_FUNCTION()) {
      name = function;
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    Scheduler* scheduler = nullptr;
    RoutineSlot* slot = nullptr;
    std::shared_ptr<bool> creator;
    std::exception_ptr error;
    std::string_view name;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::function<bool()> condition;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  // Hands the coroutine over to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }
  // The coroutine's function name ("operator()" for a lambda); empty for none.
  std::string_view name() const { return handle_ ? handle_.promise().name : std::string_view{}; }

  // `co_await child()` inside a routine: the child starts at once on the same
  // component, runs up to its first wait, and the awaiting routine goes on
  // when the child has ended. The child stops with its parent (and its
  // parent's owner); a fault in the child ends both.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// A started routine, as its component holds it to stop that one alone.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineSlot> slot) : slot_(std::move(slot)) {}
  // Finished, faulted or stopped (or never started).
  bool ended() const;

 private:
  friend class Component;
  std::weak_ptr<RoutineSlot> slot_;
};

// The awaitables. Each records what the routine waits for; the scheduler decides
// when it is over.
struct Wait {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> condition;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle);
  void await_resume() const noexcept {}
};

// Seconds of game time: stands still while the time scale is 0.
inline Wait wait_seconds(double seconds) {
  return {WaitKind::GameSeconds, seconds, {}};
}
// Seconds of real time: runs on while the game is paused.
inline Wait wait_real_seconds(double seconds) {
  return {WaitKind::RealSeconds, seconds, {}};
}
// Resumes on the next frame.
inline Wait next_frame() {
  return {WaitKind::NextFrame, 0, {}};
}
// Resumes on the first frame (checked once a frame) on which `condition` holds.
inline Wait wait_until(std::function<bool()> condition) {
  return {WaitKind::Until, 0, std::move(condition)};
}

}  // namespace curb
