/*
 * Maps the address of a static field to a component, in a separate table for each runtime. Setting
 * goes through the target's own runtime, while finding and clearing go through current_runtime(),
 * so their result depends on which runtime is entered.
 */
#include "engine/core/instance_ref.h"

#include <algorithm>

#include "engine/core/current_runtime.h"
#include "engine/core/runtime.h"

namespace curb {

Component* InstanceTable::find(const void* field) const {
  for (const Entry& e : entries_) {
    if (e.field == field) return e.target;
  }
  return nullptr;
}

void InstanceTable::set(const void* field, Component& target) {
  for (Entry& e : entries_) {
    if (e.field != field) continue;
    // Replacing in place keeps one entry per field, so find() can stop at its first match.
    e.target = &target;
    return;
  }
  entries_.push_back({field, &target});
}

void InstanceTable::clear(const void* field) {
  std::erase_if(entries_, [field](const Entry& e) { return e.field == field; });
}

void InstanceTable::forget(const Component& gone) {
  // One component may be the target of several fields, so each matching entry goes.
  std::erase_if(entries_, [&gone](const Entry& e) { return e.target == &gone; });
}

namespace instance_detail {

Component* find(const void* field) {
  Runtime* runtime = current_runtime();
  return runtime ? runtime->instances().find(field) : nullptr;
}

void set(const void* field, Component& target) {
  target.runtime().instances().set(field, target);
}

void clear(const void* field) {
  if (Runtime* runtime = current_runtime()) runtime->instances().clear(field);
}

}  // namespace instance_detail

}  // namespace curb
