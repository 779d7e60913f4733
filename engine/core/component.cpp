/*
 * Connects a component to its runtime for enabling and for starting and stopping routines. The
 * scheduler runs the routines, while the component holds shared slots in `routines_` so that they
 * can be stopped together; a handle holds only a weak link to its slot.
 */
#include "engine/core/component.h"

#include "engine/core/current_runtime.h"
#include "engine/core/runtime.h"

namespace curb {

Component::~Component() = default;

Runtime& Component::runtime() const {
  return object_->runtime();
}

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the refresh, so the runtime sees the new value.
  enabled_ = enabled;
  runtime().refresh_component(*this);
}

RoutineHandle Component::start_routine(Routine routine) {
  if (destroyed_ || !object_->live_ || !object_->active_in_hierarchy()) {
    runtime().report_fault(this, routine_hook("start routine", routine.name()),
                           "its object is not shown");
    return {};
  }
  // Its first step runs now, as this runtime's game code.
  RuntimeScope scope(runtime());
  return RoutineHandle(runtime().scheduler().start(*this, std::move(routine), routines_));
}

void Component::stop_routine(const RoutineHandle& routine) {
  const auto slot = routine.slot_.lock();
  // An empty handle or an ended routine is ignored, so stopping twice does no harm.
  if (!slot || slot->finished) return;
  // Checked before stopping, since the erase below searches only this component's list.
  if (slot->owner != this) {
    throw Fault("cannot stop a routine of " + std::string(slot->owner->type_name()) + " on " +
                slot->owner->object().path() + " from " + std::string(type_name()));
  }
  runtime().scheduler().stop(*slot);
  std::erase(routines_, slot);
}

void Component::stop_routines() {
  runtime().scheduler().stop(routines_);
}

}  // namespace curb
