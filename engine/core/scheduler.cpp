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

bool by_start(const RoutineSlot* a, const RoutineSlot* b) {
  return a->seq < b->seq;
}

// Sorted only when out of order: a frame's few routines mostly are in order.
template <class T, class Before>
void in_order(std::vector<T>& list, Before before) {
  if (!std::is_sorted(list.begin(), list.end(), before))
    std::sort(list.begin(), list.end(), before);
}

}  // namespace

std::string routine_hook(std::string_view prefix, std::string_view name) {
  if (name.empty() || name == "operator()") return std::string(prefix);
  return std::string(prefix) + " " + std::string(name);
}

void Wait::await_suspend(Routine::Handle handle) {
  auto& promise = handle.promise();
  const GameTime& time = promise.scheduler->time();
  promise.wait = kind;
  promise.condition = std::move(condition);
  if (kind == WaitKind::GameSeconds) promise.until = time.time() + seconds;
  if (kind == WaitKind::RealSeconds) promise.until = time.real_time() + seconds;
}

bool Routine::await_suspend(Handle parent) {
  auto& promise = parent.promise();
  return promise.scheduler->await_child(*promise.slot, std::move(*this));
}

bool RoutineHandle::ended() const {
  const auto slot = slot_.lock();
  return !slot || slot->finished;
}

Scheduler::~Scheduler() {
  for (auto& slot : slots_) {
    if (slot->handle) slot->handle.destroy();
    slot->handle = {};
  }
}

std::shared_ptr<RoutineSlot> Scheduler::make_slot(Component& owner, Routine::Handle handle) {
  auto slot = std::make_shared<RoutineSlot>();
  slot->handle = handle;
  if (!handle) {
    slot->finished = true;
    return slot;
  }
  auto& promise = handle.promise();
  promise.scheduler = this;
  promise.slot = slot.get();
  slot->owner = &owner;
  slot->owner_alive = owner.life_token();
  slot->seq = next_seq_++;
  slot->name = promise.name;
  slot->store_index = slots_.size();
  slot->foreign = promise.creator && promise.creator != slot->owner_alive;
  slots_.push_back(slot);
  if (slot->foreign) foreign_.push_back(slot.get());
  ++live_;
  return slot;
}

std::shared_ptr<RoutineSlot> Scheduler::start(Component& owner, Routine routine,
                                              std::vector<std::shared_ptr<RoutineSlot>>& owned) {
  auto slot = make_slot(owner, routine.release());
  if (slot->finished) return slot;
  std::erase_if(owned, [](const auto& s) { return s->finished; });
  owned.push_back(slot);
  resume(*slot);
  return slot;
}

bool Scheduler::await_child(RoutineSlot& parent, Routine routine) {
  auto child = make_slot(*parent.owner, routine.release());
  if (child->finished) return false;
  child->parent = &parent;
  parent.child = child.get();
  parent.handle.promise().wait = WaitKind::Child;
  resume(*child);
  // A fault in the child's first step has ended the parent too: it suspends
  // and is dropped. A child that ended in its first step lets it go on at once.
  if (parent.finished) return true;
  if (!child->finished) return true;
  parent.child = nullptr;
  return false;
}

void Scheduler::resume(RoutineSlot& slot) {
  slot.running = true;
  slot.handle.resume();
  slot.running = false;
  settle(slot);
}

// After a step: the routine faulted, was stopped, ended, or waits again.
void Scheduler::settle(RoutineSlot& slot) {
  auto& promise = slot.handle.promise();
  if (promise.error) {
    fault(slot, describe(promise.error));
    return;
  }
  if (slot.finished) {
    drop_frame(slot);
    return;
  }
  if (slot.handle.done()) {
    RoutineSlot* parent = slot.parent;
    finish(slot);
    if (!parent || parent->finished) return;
    parent->child = nullptr;
    // Still inside its own step (the child ended in its first): await_child
    // lets it go on.
    if (parent->running) return;
    resume(*parent);
    return;
  }
  slot.wait_frame = time_.frame();
  place(slot);
}

// The line names the routine that failed; every routine awaiting it ends too.
void Scheduler::fault(RoutineSlot& slot, const std::string& what) {
  const bool owner_alive = slot.owner_alive && *slot.owner_alive;
  report_(owner_alive ? slot.owner : nullptr, routine_hook("routine", slot.name), what);
  end_with_parents(slot);
}

// A child that will never end lets no parent wait for it.
void Scheduler::end_with_parents(RoutineSlot& slot) {
  RoutineSlot* root = &slot;
  while (root->parent && !root->parent->finished) root = root->parent;
  finish(*root);
  finish(slot);
}

void Scheduler::place(RoutineSlot& slot) {
  const auto& promise = slot.handle.promise();
  switch (promise.wait) {
    case WaitKind::GameSeconds:
      slot.due = promise.until;
      game_waits_.push(slot);
      return;
    case WaitKind::RealSeconds:
      slot.due = promise.until;
      real_waits_.push(slot);
      return;
    case WaitKind::Child:
      return;
    case WaitKind::NextFrame:
    case WaitKind::Until:
    case WaitKind::None:
      slot.per_frame = true;
      per_frame_.push_back(&slot);
      return;
  }
}

void Scheduler::finish(RoutineSlot& slot) {
  if (!slot.finished) {
    slot.finished = true;
    --live_;
    if (slot.queue) slot.queue->remove(slot);
    ended_.push_back(&slot);
    if (slot.child) finish(*slot.child);
  }
  drop_frame(slot);
}

// Destroys the coroutine frame once no step of it, or of the child it awaits,
// is on the stack.
void Scheduler::drop_frame(RoutineSlot& slot) {
  if (!slot.handle || slot.running) return;
  if (slot.child && slot.child->handle) return;
  slot.handle.destroy();
  slot.handle = {};
  if (slot.parent && slot.parent->finished) drop_frame(*slot.parent);
}

void Scheduler::stop(std::vector<std::shared_ptr<RoutineSlot>>& routines) {
  // A routine that hides its own owner is still on the stack: its frame goes
  // when that step ends.
  for (auto& slot : routines) finish(*slot);
  routines.clear();
}

void Scheduler::stop(RoutineSlot& slot) {
  finish(slot);
}

void Scheduler::stop_created_by(const Lifetime& creator) {
  if (foreign_.empty()) return;
  const bool* token = creator.life_token().get();
  for (RoutineSlot* slot : std::vector<RoutineSlot*>(foreign_)) {
    if (!slot->finished && slot->handle && slot->handle.promise().creator.get() == token) {
      end_with_parents(*slot);
    }
  }
}

bool Scheduler::creator_dead(const RoutineSlot& slot) const {
  const auto& creator = slot.handle.promise().creator;
  return !*slot.owner_alive || (creator && !*creator);
}

void Scheduler::take_due(WaitQueue& queue, double now) {
  const auto frame = time_.frame();
  const std::size_t first = due_now_.size();
  queue.take_due(now, due_now_);
  // Begun this frame, so not due before the next one.
  auto waits_on =
      std::stable_partition(due_now_.begin() + static_cast<long>(first), due_now_.end(),
                            [frame](const DueSlot& d) { return d.slot->wait_frame < frame; });
  for (auto it = waits_on; it != due_now_.end(); ++it) queue.push(*it->slot);
  due_now_.erase(waits_on, due_now_.end());
}

void Scheduler::visit_due(RoutineSlot& slot) {
  if (slot.finished) return;
  if (creator_dead(slot)) {
    end_with_parents(slot);
    return;
  }
  resume(slot);
}

void Scheduler::visit_per_frame(RoutineSlot& slot) {
  slot.per_frame = false;
  if (slot.finished) return;
  if (creator_dead(slot)) {
    end_with_parents(slot);
    return;
  }
  bool ready = slot.wait_frame < time_.frame();
  const auto& promise = slot.handle.promise();
  if (ready && promise.wait == WaitKind::Until) {
    try {
      ready = promise.condition && promise.condition();
    } catch (const std::exception& e) {
      fault(slot, e.what());
      return;
    }
  }
  if (ready) {
    resume(slot);
    return;
  }
  slot.per_frame = true;
  per_frame_.push_back(&slot);
}

void Scheduler::resume_due() {
  take_due(game_waits_, time_.time() + kTimeSlack);
  take_due(real_waits_, time_.real_time() + kTimeSlack);
  in_order(due_now_, [](const DueSlot& a, const DueSlot& b) { return a.seq < b.seq; });
  looked_at_.swap(per_frame_);
  // Routines that wait again or start during this pass join per_frame_ afresh.
  in_order(looked_at_, by_start);
  // Both lists in start order, merged: the order every routine resumes in.
  std::size_t d = 0, f = 0;
  while (d < due_now_.size() || f < looked_at_.size()) {
    const bool from_clock =
        f == looked_at_.size() || (d < due_now_.size() && due_now_[d].seq < looked_at_[f]->seq);
    if (from_clock) {
      visit_due(*due_now_[d++].slot);
    } else {
      visit_per_frame(*looked_at_[f++]);
    }
  }
  due_now_.clear();
  looked_at_.clear();
}

void Scheduler::sweep() {
  std::erase_if(ended_, [this](RoutineSlot* slot) {
    if (slot->per_frame || slot->handle) return false;
    if (slot->foreign) std::erase(foreign_, slot);
    if (slot->parent && slot->parent->child == slot) slot->parent->child = nullptr;
    if (slot->child && slot->child->parent == slot) slot->child->parent = nullptr;
    const std::size_t at = slot->store_index;
    if (at + 1 != slots_.size()) {
      slots_[at] = std::move(slots_.back());
      slots_[at]->store_index = at;
    }
    slots_.pop_back();
    return true;
  });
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
      report_(call.owner, call.what, e.what());
    }
  }
}

}  // namespace curb
