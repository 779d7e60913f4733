#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/contact.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace curb {

class Runtime;
class SceneObject;
struct RoutineSlot;

// The base of every component. Each hook is optional; the runtime calls them in
// the order design.md fixes. Every concrete type declares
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
  std::vector<std::shared_ptr<RoutineSlot>> routines_;
};

}  // namespace curb
