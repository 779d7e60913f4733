#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/fault.h"

namespace curb {

// Anything a checked reference can point at: it carries a shared flag that goes
// false the moment it is destroyed, so references held elsewhere see it die.
class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  virtual ~Lifetime() { *alive_ = false; }

  const std::shared_ptr<bool>& life_token() const { return alive_; }
  bool alive() const { return *alive_; }

 protected:
  void end_life() { *alive_ = false; }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A checked weak handle to a scene object or a component. It tests false once the
// target is destroyed; dereferencing an empty or dead one throws a Fault.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), alive_(target ? target->life_token() : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : ptr_(other.get_if()), alive_(ptr_ ? ptr_->life_token() : nullptr) {}

  explicit operator bool() const { return ptr_ && *alive_; }
  T* get_if() const { return *this ? ptr_ : nullptr; }
  T& get() const {
    if (!ptr_) throw Fault("empty reference");
    if (!*alive_) throw Fault("reference to a destroyed " + std::string(kind()));
    return *ptr_;
  }
  T& operator*() const { return get(); }
  T* operator->() const { return &get(); }

  // Identity, also for dead targets: two references are equal when they were
  // made from the same target.
  bool operator==(const Ref& other) const { return ptr_ == other.ptr_ && alive_ == other.alive_; }
  bool operator==(const T* other) const { return get_if() == other; }

 private:
  static const char* kind() {
    if constexpr (requires { T::kTypeName; }) return T::kTypeName;
    return "target";
  }

  T* ptr_ = nullptr;
  std::shared_ptr<bool> alive_;
};

// Checked access to a scene list: an index past the end is a Fault, not undefined
// behaviour.
template <class List>
decltype(auto) at(List& list, long index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    throw Fault("index " + std::to_string(index) + " past the end of a list of " +
                std::to_string(list.size()));
  }
  return list[static_cast<std::size_t>(index)];
}

}  // namespace curb
