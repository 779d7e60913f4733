#include "engine/core/component.h"

#include "engine/core/runtime.h"

namespace curb {

Component::~Component() = default;

Runtime& Component::runtime() const {
  return object_->runtime();
}

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  runtime().refresh_component(*this);
}

void Component::start_routine(Routine routine) {
  if (destroyed_ || !object_->live_ || !object_->active_in_hierarchy()) {
    runtime().report_fault(this, "start routine", "its object is not shown");
    return;
  }
  runtime().scheduler().start(*this, std::move(routine), routines_);
}

void Component::stop_routines() {
  runtime().scheduler().stop(routines_);
}

}  // namespace curb
