#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"

namespace curb {

class Component;
class GameTime;

struct RoutineSlot {
  Routine::Handle handle;
  Component* owner = nullptr;
  std::shared_ptr<bool> owner_alive;
  std::int64_t wait_frame = 0;
  bool running = false;
  bool finished = false;
};

// Runs routines and delayed calls. Belongs to the runtime; game code reaches it
// through Component::start_routine and Runtime::call_later.
class Scheduler {
 public:
  using FaultReporter = std::function<void(const Component*, const char* hook, const std::string&)>;

  Scheduler(const GameTime& time, FaultReporter report) : time_(time), report_(std::move(report)) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs `routine` up to its first wait and keeps it on `owner`, listed in
  // `owned` (the owner's own list) before it first runs, so that a first step
  // hiding the owner's object stops it too.
  std::shared_ptr<RoutineSlot> start(Component& owner, Routine routine,
                                     std::vector<std::shared_ptr<RoutineSlot>>& owned);
  // Stops every routine of `owner` for good.
  void stop(std::vector<std::shared_ptr<RoutineSlot>>& routines);
  // Resumes every routine whose wait is over (waits begun this frame never are).
  void resume_due();
  // Drops finished routines from the list.
  void sweep();
  std::size_t waiting() const;

  // Calls `fn` once `delay` seconds of game time have passed, at the end of that
  // frame, unless `owner` (when given) is destroyed first.
  void call_later(const Component* owner, double delay, std::function<void()> fn, std::string what);
  void run_due_calls();

  const GameTime& time() const { return time_; }

 private:
  struct DelayedCall {
    const Component* owner;
    std::shared_ptr<bool> owner_alive;
    double due;
    std::uint64_t order;
    std::function<void()> fn;
    std::string what;
  };

  void resume(RoutineSlot& slot);
  void finish(RoutineSlot& slot);
  bool due(const RoutineSlot& slot) const;

  const GameTime& time_;
  FaultReporter report_;
  std::vector<std::shared_ptr<RoutineSlot>> slots_;
  std::vector<DelayedCall> calls_;
  std::uint64_t next_order_ = 0;
};

}  // namespace curb
