#pragma once

#include <map>
#include <memory>
#include <utility>

#include "engine/core/current_runtime.h"
#include "engine/core/fault.h"

namespace curb {

// The values of one runtime's session fields, keyed by the field.
class SessionValues {
 public:
  template <class T>
  const T* find(const void* field) const {
    const auto it = values_.find(field);
    return it == values_.end() ? nullptr : static_cast<const T*>(it->second.get());
  }
  template <class T>
  void set(const void* field, T value) {
    values_[field] = std::make_shared<T>(std::move(value));
  }

 private:
  std::map<const void*, std::shared_ptr<void>> values_;
};

SessionValues* current_session_values();

// The game's static fields that are not instances, such as "has the player
// pressed Play yet": one value a runtime, for its whole life (a play session),
// from `initial` on. Two runtimes in one process (tests, benchmarks) never
// see each other's:
//
//   static inline curb::SessionValue<bool> isfirsttimeplay{false};  // in the class
//   if (isfirsttimeplay) ...; isfirsttimeplay = true;                // anywhere
//
// It uses the current runtime (see current_runtime.h); with none, it reads as
// `initial` and cannot be set.
template <class T>
class SessionValue {
 public:
  explicit SessionValue(T initial = T{}) : initial_(std::move(initial)) {}
  SessionValue(const SessionValue&) = delete;
  SessionValue& operator=(const SessionValue&) = delete;

  const T& get() const {
    const SessionValues* values = current_session_values();
    const T* held = values ? values->find<T>(this) : nullptr;
    return held ? *held : initial_;
  }
  operator const T&() const { return get(); }

  SessionValue& operator=(T value) {
    SessionValues* values = current_session_values();
    if (!values) throw Fault("a session value set with no game running");
    values->set(this, std::move(value));
    return *this;
  }

 private:
  T initial_;
};

}  // namespace curb
