#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_time.h"

namespace curb {

namespace {

// Frame times are sums of doubles; a wait of exactly 2 s must not miss its frame
// by a rounding error.
constexpr double kTimeSlack = 1e-9;

std::string describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

void Wait::await_suspend(Routine::Handle handle) {
  auto& promise = handle.promise();
  const GameTime& time = promise.scheduler->time();
  promise.wait = kind;
  promise.condition = std::move(condition);
  if (kind == WaitKind::GameSeconds) promise.until = time.time() + seconds;
  if (kind == WaitKind::RealSeconds) promise.until = time.real_time() + seconds;
}

Scheduler::~Scheduler() {
  for (auto& slot : slots_) {
    if (slot->handle) slot->handle.destroy();
    slot->handle = {};
  }
}

std::shared_ptr<RoutineSlot> Scheduler::start(Component& owner, Routine routine,
                                              std::vector<std::shared_ptr<RoutineSlot>>& owned) {
  auto slot = std::make_shared<RoutineSlot>();
  slot->handle = routine.release();
  if (!slot->handle) return slot;
  slot->handle.promise().scheduler = this;
  slot->owner = &owner;
  slot->owner_alive = owner.life_token();
  slots_.push_back(slot);
  std::erase_if(owned, [](const auto& s) { return s->finished; });
  owned.push_back(slot);
  resume(*slot);
  return slot;
}

void Scheduler::stop(std::vector<std::shared_ptr<RoutineSlot>>& routines) {
  for (auto& slot : routines) {
    // A routine that hides its own owner is still on the stack: it is ended
    // when it next suspends.
    if (slot->running) {
      slot->finished = true;
      continue;
    }
    finish(*slot);
  }
  routines.clear();
}

void Scheduler::resume(RoutineSlot& slot) {
  slot.running = true;
  slot.handle.resume();
  slot.running = false;
  auto& promise = slot.handle.promise();
  if (promise.error) {
    report_(slot.owner_alive && *slot.owner_alive ? slot.owner : nullptr, "routine",
            describe(promise.error));
    finish(slot);
    return;
  }
  if (slot.finished || slot.handle.done()) {
    finish(slot);
    return;
  }
  slot.wait_frame = time_.frame();
}

void Scheduler::finish(RoutineSlot& slot) {
  slot.finished = true;
  if (slot.handle) slot.handle.destroy();
  slot.handle = {};
}

bool Scheduler::due(const RoutineSlot& slot) const {
  if (time_.frame() <= slot.wait_frame) return false;
  const auto& promise = slot.handle.promise();
  switch (promise.wait) {
    case WaitKind::GameSeconds:
      return time_.time() + kTimeSlack >= promise.until;
    case WaitKind::RealSeconds:
      return time_.real_time() + kTimeSlack >= promise.until;
    case WaitKind::Until:
      return promise.condition && promise.condition();
    case WaitKind::NextFrame:
    case WaitKind::None:
      return true;
  }
  return true;
}

void Scheduler::resume_due() {
  const std::size_t count = slots_.size();
  for (std::size_t i = 0; i < count; ++i) {
    auto slot = slots_[i];
    if (slot->finished) continue;
    const auto& creator = slot->handle.promise().creator;
    if (!*slot->owner_alive || (creator && !*creator)) {
      finish(*slot);
      continue;
    }
    bool ready = false;
    try {
      ready = due(*slot);
    } catch (const std::exception& e) {
      report_(slot->owner, "routine", e.what());
      finish(*slot);
      continue;
    }
    if (ready) resume(*slot);
  }
}

void Scheduler::sweep() {
  std::erase_if(slots_, [](const auto& slot) { return slot->finished && !slot->running; });
}

std::size_t Scheduler::waiting() const {
  return static_cast<std::size_t>(
      std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return !s->finished; }));
}

void Scheduler::call_later(const Component* owner, double delay, std::function<void()> fn,
                           std::string what) {
  calls_.push_back({owner, owner ? owner->life_token() : nullptr, time_.time() + delay,
                    next_order_++, std::move(fn), std::move(what)});
}

void Scheduler::run_due_calls() {
  std::vector<DelayedCall> due_now;
  const double now = time_.time() + kTimeSlack;
  auto split = std::stable_partition(calls_.begin(), calls_.end(),
                                     [now](const DelayedCall& c) { return c.due > now; });
  std::move(split, calls_.end(), std::back_inserter(due_now));
  calls_.erase(split, calls_.end());
  std::sort(due_now.begin(), due_now.end(), [](const DelayedCall& a, const DelayedCall& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& call : due_now) {
    if (call.owner_alive && !*call.owner_alive) continue;
    try {
      call.fn();
    } catch (const std::exception& e) {
      report_(call.owner, call.what.c_str(), e.what());
    }
  }
}

}  // namespace curb
