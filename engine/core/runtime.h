#pragma once

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/component_queries.h"
#include "engine/core/current_runtime.h"
#include "engine/core/engine_system.h"
#include "engine/core/fault_repeats.h"
#include "engine/core/game_time.h"
#include "engine/core/input.h"
#include "engine/core/instance_ref.h"
#include "engine/core/log.h"
#include "engine/core/moved_objects.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/scheduler.h"
#include "engine/core/session_value.h"

namespace curb {

// The one runtime object: the running scene's objects, the frame loop, time,
// routines, logs, random numbers, input and the engine's services.
class Runtime {
 public:
  explicit Runtime(std::unique_ptr<Clock> clock = std::make_unique<ManualClock>());
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // One frame in the fixed order: posted work, started, physics steps, frame,
  // routines, late frame, gui, end of frame (delayed calls, destroys, switch).
  void run_frame();
  void run_frames(int count);
  void quit() { quit_ = true; }
  bool quit_requested() const { return quit_; }

  GameTime& time() { return time_; }
  const GameTime& time() const { return time_; }
  Clock& clock() { return *clock_; }
  // The manual clock when there is one (headless and tests), else nullptr.
  ManualClock* manual_clock() { return dynamic_cast<ManualClock*>(clock_.get()); }

  // A line of the game's own debug log, exactly as written.
  void log(std::string line) { debug_log_.write(std::move(line)); }
  Log& debug_log() { return debug_log_; }
  Log& error_log() { return error_log_; }
  Random& random() { return random_; }
  InputState& input() { return input_; }

  // A new shown, empty object, live at once (under `parent`, or a scene root).
  SceneObject& create_object(std::string name, SceneObject* parent = nullptr);
  // An object that stays dormant (no hooks for it or what is added to it) until
  // wake(): how scenes and copies are built before they come to life.
  SceneObject& create_dormant(std::string name, SceneObject* parent = nullptr);
  void wake(SceneObject& root);
  // Destroys at the end of this frame, or `delay` seconds of game time later.
  void destroy(SceneObject& object, double delay = 0);
  void destroy(Component& component, double delay = 0);

  const std::vector<SceneObject*>& roots() const { return roots_; }
  MovedObjects& moved_objects() { return moved_objects_; }
  // Goes up whenever the scene's shape changes: an object made, moved in the
  // hierarchy, shown, hidden, tagged or destroyed, a component added,
  // enabled, disabled or destroyed. (The cached searches go stale by what
  // each change touched instead.)
  std::uint64_t scene_version() const { return queries_.version(); }
  // The cached searches' walks of the scene so far, counted: how tests and
  // benchmarks see a search answered from what was kept.
  std::uint64_t search_fills() const { return queries_.fills(); }
  // Every object, depth first in scene order.
  void for_each_object(const std::function<void(SceneObject&)>& fn) const;
  // "A/B/C" (or "/A/B/C") from a scene root, hidden objects included.
  SceneObject* find_path(std::string_view path) const;
  SceneObject* find_by_name(std::string_view name, bool include_hidden = true) const;
  // Objects shown in the hierarchy with this tag, in scene order.
  SceneObject* find_with_tag(std::string_view tag) const;
  std::vector<SceneObject*> find_all_with_tag(std::string_view tag) const;
  // Components of type T in scene order, on shown objects unless asked.
  template <class T>
  T* find_component(bool include_hidden = false) const;
  template <class T>
  std::vector<T*> find_components(bool include_hidden = false) const;
  Component* find_component(std::string_view type_name, bool include_hidden = false) const;
  // The first component of type T that is enabled and shown, in scene order,
  // leaving out objects on their way out: the one a player sees and uses.
  template <class T>
  T* find_active() const;

  Scheduler& scheduler() { return scheduler_; }
  // Calls `fn` after `delay` seconds of game time, at the end of that frame,
  // unless `owner` is destroyed first. `what` names it in error lines.
  void call_later(const Component& owner, double delay, std::function<void()> fn, std::string what);

  // Safe from any thread: runs `fn` on the main thread at the start of the next frame.
  void post_to_main(std::function<void()> fn);

  const std::string& scene_name() const { return scene_name_; }
  // At the end of this frame: every object not kept across loads is hidden and
  // destroyed, the scene name changes and `populate` builds the new scene.
  void switch_scene(std::string name, std::function<void()> populate);
  bool switch_pending() const { return static_cast<bool>(pending_switch_); }

  // The engine pieces, one of each type.
  template <class T>
  T& provide(std::unique_ptr<T> service);
  template <class T>
  T* find_service() const;
  template <class T>
  T& service() const;
  void add_system(EngineSystem& system) { systems_.push_back(&system); }
  void remove_system(EngineSystem& system);

  // The game's static instances (see instance_ref.h) and its other static
  // fields (see session_value.h).
  InstanceTable& instances() { return instances_; }
  SessionValues& session_values() { return session_values_; }

  // Runs `fn` as hook `hook` of `component`; a fault is logged as one error line
  // and the step ends. Returns false when it faulted.
  template <class F>
  bool guard(const Component* component, const char* hook, F&& fn);
  // One error line: "[Type on /path] hook: what". A fault the frames keep
  // raising is written once, and once more with its count when it stops; one
  // raised outside a frame (a console command, a test's call) is always written.
  void report_fault(const Component* component, std::string_view hook, std::string_view what);

 private:
  friend class SceneObject;
  friend class Component;

  SceneObject& make_object(std::string name, SceneObject* parent, bool live);
  // Brings every component at or below `root` to the state its flags and its
  // object's call for, running its hooks. `reshaped`: the subtree was shown,
  // hidden or moved, and what the searches found of it is stale.
  void refresh(SceneObject& root, bool reshaped = true);
  void refresh_component(Component& component);
  void attached(Component& component);
  void run_starts();
  void run_physics();
  template <class F>
  void each_started(FrameHook which, const char* hook, F&& f);
  void close_hook_holes();
  void end_of_frame();
  template <class T>
  void destroy_later(T& target, double delay);
  void destroy_now(SceneObject& object);
  void destroy_now(Component& component);
  void hide_for_destroy(Component& component);
  void tear_down(Component& component);
  void apply_switch();
  void detach(SceneObject& object);
  void free_object(SceneObject& object);
  // The searches that may find `object`'s components or its tag go stale.
  void object_changed(const SceneObject& object);
  template <class T>
  const std::vector<T*>& components_of(ComponentQueries::Mode mode) const;
  const std::vector<SceneObject*>& tagged(std::string_view tag) const;

  std::unique_ptr<Clock> clock_;
  GameTime time_;
  Log debug_log_;
  Log error_log_;
  Random random_;
  InputState input_;
  Scheduler scheduler_;
  InstanceTable instances_;
  SessionValues session_values_;
  FaultRepeats fault_repeats_;
  bool in_frame_ = false;

  // Before the objects: each one leaves it as it is freed.
  MovedObjects moved_objects_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  mutable ComponentQueries queries_;
  // Per frame hook, the components whose type has it, in attach order; a
  // destroyed one leaves a hole until the end of the frame.
  std::array<std::vector<Component*>, kFrameHooks> hooked_;
  bool hook_holes_ = false;
  std::vector<Component*> start_queue_;
  // A component not yet started was shown since the queue was last run.
  bool starts_due_ = false;
  std::vector<Ref<SceneObject>> object_kills_;
  std::vector<Ref<Component>> component_kills_;
  double physics_accumulator_ = 0;

  std::mutex posted_mutex_;
  std::vector<std::function<void()>> posted_;

  std::string scene_name_;
  std::function<void()> pending_switch_;
  std::string pending_name_;
  bool quit_ = false;

  // By type number: frames look services up, and comparing type
  // names costs a string compare for every service passed.
  std::vector<std::pair<std::uint32_t, std::shared_ptr<void>>> services_;
  std::vector<EngineSystem*> systems_;
};

template <class T>
const std::vector<T*>& Runtime::components_of(ComponentQueries::Mode mode) const {
  return queries_.get<T>(mode, [&] {
    std::vector<T*> found;
    const bool all = mode == ComponentQueries::Mode::All;
    for (SceneObject* root : roots_) {
      for (T* t : root->get_all_in_children<T>(all)) {
        if (mode != ComponentQueries::Mode::Active) {
          found.push_back(t);
        } else if (t->active() && !t->object().destroy_pending()) {
          found.push_back(t);
        }
      }
    }
    return found;
  });
}

template <class T>
T* Runtime::find_component(bool include_hidden) const {
  const auto& found = components_of<T>(include_hidden ? ComponentQueries::Mode::All
                                                      : ComponentQueries::Mode::Shown);
  return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> Runtime::find_components(bool include_hidden) const {
  return components_of<T>(include_hidden ? ComponentQueries::Mode::All
                                         : ComponentQueries::Mode::Shown);
}

template <class T>
T* Runtime::find_active() const {
  const auto& found = components_of<T>(ComponentQueries::Mode::Active);
  return found.empty() ? nullptr : found.front();
}

template <class T>
T& Runtime::provide(std::unique_ptr<T> service) {
  T& ref = *service;
  std::shared_ptr<T> shared(std::move(service));
  for (auto& [type, held] : services_) {
    if (type == type_number<T>()) {
      held = shared;
      return ref;
    }
  }
  services_.emplace_back(type_number<T>(), shared);
  return ref;
}

template <class T>
T* Runtime::find_service() const {
  for (const auto& [type, held] : services_) {
    if (type == type_number<T>()) return static_cast<T*>(held.get());
  }
  return nullptr;
}

template <class T>
T& Runtime::service() const {
  if (T* s = find_service<T>()) return *s;
  throw Fault(std::string("engine service missing: ") + typeid(T).name());
}

template <class F>
bool Runtime::guard(const Component* component, const char* hook, F&& fn) {
  // Inside its own frame the thread runs this runtime already; a hook called
  // from outside one (a console command, a test) marks it for its length.
  std::optional<RuntimeScope> scope;
  if (!in_frame_) scope.emplace(*this);
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    report_fault(component, hook, e.what());
    return false;
  }
}

}  // namespace curb
