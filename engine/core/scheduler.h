#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/routine_slot.h"
#include "engine/core/wait_queue.h"

namespace curb {

class Component;
class GameTime;
class Lifetime;

// The hook a routine's fault line names: "routine waitforRestart" from
// ("routine", "waitforRestart"); a lambda has no name of its own to give.
std::string routine_hook(std::string_view prefix, std::string_view name);

// Runs routines and delayed calls. Belongs to the runtime; game code reaches it
// through Component::start_routine and Runtime::call_later.
//
// A routine waiting on a clock sits in that clock's queue by due time, so a
// frame visits only the routines that resume; those waiting for the next frame
// or on a condition are looked at every frame. Routines due on the same frame
// resume in the order they were started.
class Scheduler {
 public:
  using FaultReporter =
      std::function<void(const Component*, std::string_view hook, const std::string&)>;

  Scheduler(const GameTime& time, FaultReporter report) : time_(time), report_(std::move(report)) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs `routine` up to its first wait and keeps it on `owner`, listed in
  // `owned` (the owner's own list) before it first runs, so that a first step
  // hiding the owner's object stops it too.
  std::shared_ptr<RoutineSlot> start(Component& owner, Routine routine,
                                     std::vector<std::shared_ptr<RoutineSlot>>& owned);
  // The child a routine awaits, started on the same owner. Whether the parent
  // is to suspend (false: the child has already ended and the parent goes on).
  bool await_child(RoutineSlot& parent, Routine child);
  // Stops every routine in the list for good, and the children they await.
  void stop(std::vector<std::shared_ptr<RoutineSlot>>& routines);
  void stop(RoutineSlot& slot);
  // Ends the routines that `creator`'s member functions made to run elsewhere.
  void stop_created_by(const Lifetime& creator);
  // Resumes every routine whose wait is over (waits begun this frame never are).
  void resume_due();
  // Frees what ended routines left.
  void sweep();
  std::size_t waiting() const { return live_; }
  // Routines queued on the game and the real clock: what a frame could visit.
  std::size_t clock_waits() const { return game_waits_.size() + real_waits_.size(); }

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

  std::shared_ptr<RoutineSlot> make_slot(Component& owner, Routine::Handle handle);
  void resume(RoutineSlot& slot);
  void settle(RoutineSlot& slot);
  void place(RoutineSlot& slot);
  void finish(RoutineSlot& slot);
  void drop_frame(RoutineSlot& slot);
  void fault(RoutineSlot& slot, const std::string& what);
  void end_with_parents(RoutineSlot& slot);
  void take_due(WaitQueue& queue, double now);
  void visit_due(RoutineSlot& slot);
  void visit_per_frame(RoutineSlot& slot);
  bool creator_dead(const RoutineSlot& slot) const;

  const GameTime& time_;
  FaultReporter report_;
  std::vector<std::shared_ptr<RoutineSlot>> slots_;
  std::vector<RoutineSlot*> ended_;
  std::vector<RoutineSlot*> foreign_;
  WaitQueue game_waits_;
  WaitQueue real_waits_;
  std::vector<RoutineSlot*> per_frame_;
  // Scratch lists of one resume_due pass, kept to spare their allocations.
  std::vector<DueSlot> due_now_;
  std::vector<RoutineSlot*> looked_at_;
  std::uint64_t next_seq_ = 0;
  std::size_t live_ = 0;

  std::vector<DelayedCall> calls_;
  std::uint64_t next_order_ = 0;
};

}  // namespace curb
