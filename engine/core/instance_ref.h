#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/fault.h"
#include "engine/core/ref.h"

namespace curb {

class Component;

// The game's static `instance` fields: the running scene's one component of a
// kind, found by other components through the class. Each runtime keeps its
// own (two runtimes in one process never see each other's), and destroying
// the component clears it, so it never points at a dead one:
//
//   static inline curb::InstanceRef<GameManager> instance;  // in the class
//   instance = this;                                        // when created
//   GameManager::instance->LevelCompleteFunction();         // anywhere
//
// Reading it needs a runtime: the one whose frame or hook is running, else the
// newest on this thread (see current_runtime.h).
template <class T>
class InstanceRef {
 public:
  constexpr InstanceRef() = default;
  InstanceRef(const InstanceRef&) = delete;
  InstanceRef& operator=(const InstanceRef&) = delete;

  // Sets it in `target`'s runtime.
  InstanceRef& operator=(T* target);
  InstanceRef& operator=(T& target) { return *this = &target; }
  // Clears it in the current runtime.
  InstanceRef& operator=(std::nullptr_t);

  T* get_if() const;
  T& get() const;
  explicit operator bool() const { return get_if() != nullptr; }
  T& operator*() const { return get(); }
  T* operator->() const { return &get(); }
  operator Ref<T>() const { return Ref<T>(get_if()); }
  bool operator==(const T* other) const { return get_if() == other; }
};

// One runtime's instances, keyed by the static field they belong to.
class InstanceTable {
 public:
  Component* find(const void* field) const;
  void set(const void* field, Component& target);
  void clear(const void* field);
  // Every field that points at `gone`, cleared.
  void forget(const Component& gone);

 private:
  struct Entry {
    const void* field;
    Component* target;
  };
  std::vector<Entry> entries_;
};

namespace instance_detail {
Component* find(const void* field);
void set(const void* field, Component& target);
void clear(const void* field);
}  // namespace instance_detail

template <class T>
InstanceRef<T>& InstanceRef<T>::operator=(T* target) {
  if (!target) return *this = nullptr;
  instance_detail::set(this, *target);
  return *this;
}

template <class T>
InstanceRef<T>& InstanceRef<T>::operator=(std::nullptr_t) {
  instance_detail::clear(this);
  return *this;
}

template <class T>
T* InstanceRef<T>::get_if() const {
  return static_cast<T*>(instance_detail::find(this));
}

template <class T>
T& InstanceRef<T>::get() const {
  if (T* target = get_if()) return *target;
  throw Fault(std::string("no ") + T::kTypeName);
}

}  // namespace curb
