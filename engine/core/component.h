#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/contact.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_number.h"

namespace curb {

class Runtime;
class SceneObject;
struct RoutineSlot;

// The hooks the runtime calls on every frame (or fixed step) for every
// component that has them. A pass visits only the components whose type
// overrides its hook, so most of a scene (meshes, labels) costs it nothing.
enum class FrameHook : std::uint8_t { PhysicsStep, Frame, LateFrame, Gui };
inline constexpr std::size_t kFrameHooks = 4;
using FrameHooks = std::uint8_t;

constexpr FrameHooks hook_bit(FrameHook hook) {
  return static_cast<FrameHooks>(1u << static_cast<unsigned>(hook));
}

// The same for the six contact hooks: a report skips the components that
// would do nothing with it (a building's mesh, a prop's body).
using ContactHooks = std::uint8_t;

constexpr ContactHooks contact_bit(ContactKind kind) {
  return static_cast<ContactHooks>(1u << static_cast<unsigned>(kind));
}

// The base of every component. Each hook is optional; the runtime calls them in
// the frame's fixed order (docs/architecture.md, The frame). Every concrete type declares
// `static constexpr const char* kTypeName = "...";` with the game's own name.
class Component : public Lifetime {
 public:
  ~Component() override;

  SceneObject& object() const { return *object_; }
  Runtime& runtime() const;
  std::string_view type_name() const { return type_name_; }

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled and on an object shown in the hierarchy: the state in which frame
  // hooks run.
  bool active() const { return active_; }
  // Its type overrides the hook for `kind`.
  bool hears(ContactKind kind) const { return contact_hooks_ & contact_bit(kind); }
  // The contact hooks its type overrides, a bit for each kind.
  ContactHooks contact_hooks() const { return contact_hooks_; }
  // Its exact type's number (see type_number).
  std::uint32_t type_id() const { return type_id_; }

  // Runs `routine` up to its first wait and keeps it on this component: it stops
  // for good when this component's object is hidden in the hierarchy or destroyed
  // (disabling the component alone does not stop it). Needs a shown object.
  // The handle stops that one routine alone.
  RoutineHandle start_routine(Routine routine);
  // Stops a routine started on this component (one that has ended already is
  // no matter); a Fault for a routine of another component.
  void stop_routine(const RoutineHandle& routine);
  void stop_routines();

  virtual void on_created() {}
  virtual void on_shown() {}
  virtual void on_started() {}
  virtual void on_physics_step() {}
  virtual void on_frame() {}
  virtual void on_late_frame() {}
  virtual void on_trigger_enter(const Contact&) {}
  virtual void on_trigger_stay(const Contact&) {}
  virtual void on_trigger_exit(const Contact&) {}
  virtual void on_collision_enter(const Contact&) {}
  virtual void on_collision_stay(const Contact&) {}
  virtual void on_collision_exit(const Contact&) {}
  virtual void on_gui() {}
  virtual void on_hidden() {}
  virtual void on_destroyed() {}

 private:
  friend class SceneObject;
  friend class Runtime;

  SceneObject* object_ = nullptr;
  std::string_view type_name_;
  bool enabled_ = true;
  bool created_ = false;
  bool active_ = false;
  bool start_pending_ = false;
  bool started_ = false;
  bool destroy_pending_ = false;
  bool destroyed_ = false;
  FrameHooks frame_hooks_ = 0;
  ContactHooks contact_hooks_ = 0;
  std::uint32_t type_id_ = 0;
  std::vector<std::shared_ptr<RoutineSlot>> routines_;
};

// `c` as a T, or nullptr: what dynamic_cast says, asked once per exact type
// and thread. Searches ask this of every component they pass.
template <class T>
T* component_cast(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    constexpr std::int8_t kUnknown = -1;
    thread_local std::vector<std::int8_t> is_a;  // by exact type id
    const std::uint32_t id = c->type_id();
    if (id < is_a.size() && is_a[id] != kUnknown) return is_a[id] ? static_cast<T*>(c) : nullptr;
    T* t = dynamic_cast<T*>(c);
    if (id == 0) return t;
    if (id >= is_a.size()) is_a.resize(id + 1, kUnknown);
    is_a[id] = t ? 1 : 0;
    return t;
  }
}

// The frame hooks `T` overrides, seen from its type: a hook it inherits from
// Component itself does nothing.
template <class T>
constexpr FrameHooks frame_hooks_of() {
  using Empty = void (Component::*)();
  FrameHooks hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::on_physics_step), Empty>)
    hooks |= hook_bit(FrameHook::PhysicsStep);
  if constexpr (!std::is_same_v<decltype(&T::on_frame), Empty>) hooks |= hook_bit(FrameHook::Frame);
  if constexpr (!std::is_same_v<decltype(&T::on_late_frame), Empty>)
    hooks |= hook_bit(FrameHook::LateFrame);
  if constexpr (!std::is_same_v<decltype(&T::on_gui), Empty>) hooks |= hook_bit(FrameHook::Gui);
  return hooks;
}

template <class T>
constexpr ContactHooks contact_hooks_of() {
  using Empty = void (Component::*)(const Contact&);
  ContactHooks hooks = 0;
  const auto hear = [&](bool overridden, ContactKind kind) {
    if (overridden) hooks |= contact_bit(kind);
  };
  hear(!std::is_same_v<decltype(&T::on_trigger_enter), Empty>, ContactKind::TriggerEnter);
  hear(!std::is_same_v<decltype(&T::on_trigger_stay), Empty>, ContactKind::TriggerStay);
  hear(!std::is_same_v<decltype(&T::on_trigger_exit), Empty>, ContactKind::TriggerExit);
  hear(!std::is_same_v<decltype(&T::on_collision_enter), Empty>, ContactKind::CollisionEnter);
  hear(!std::is_same_v<decltype(&T::on_collision_stay), Empty>, ContactKind::CollisionStay);
  hear(!std::is_same_v<decltype(&T::on_collision_exit), Empty>, ContactKind::CollisionExit);
  return hooks;
}

}  // namespace curb
