#pragma once

#include <atomic>
#include <cstdint>

namespace curb {

// Writes of any collider's or body's settings, in this process. A step
// compares every setting with what its shapes were made of only when this
// has moved on since the last step: game code writes settings directly, and
// seldom.
inline std::atomic<std::uint64_t> physics_settings_written{0};

// A setting of a collider or body (a size, a trigger flag, a mass) that
// reads and writes as the value it holds and counts each write. Scene checks
// read settings into stand-in components on the loading thread, hence a count
// shared by threads.
template <class T>
class PhysicsSetting {
 public:
  PhysicsSetting(T value = T{}) : value_(value) {}
  PhysicsSetting(const PhysicsSetting&) = default;
  PhysicsSetting& operator=(const PhysicsSetting& other) { return *this = other.value_; }
  PhysicsSetting& operator=(T value) {
    value_ = value;
    physics_settings_written.fetch_add(1, std::memory_order_relaxed);
    return *this;
  }

  operator T() const { return value_; }
  const T& get() const { return value_; }

 private:
  T value_;
};

}  // namespace curb
