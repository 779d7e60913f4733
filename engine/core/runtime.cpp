/*
 * Advances the game one frame at a time and answers searches over the object tree. Each frame
 * reads the clock once, passes through the started, physics, frame, routine, late frame and gui
 * stages, and leaves destroys and the scene switch to its end, so the hook lists walked before
 * that hold no freed component. Hooks run through guard, which turns a standard exception into an
 * error line and lets the pass go on with the next component.
 */
#include "engine/core/runtime.h"

#include <algorithm>

namespace curb {

Runtime::Runtime(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)),
      scheduler_(time_, [this](const Component* c, std::string_view hook, const std::string& what) {
        report_fault(c, hook, what);
      }) {
  runtime_made(*this);
}

Runtime::~Runtime() {
  RuntimeScope scope(*this);
  // Components may still reach services in their last hooks: objects go first.
  std::vector<SceneObject*> roots = roots_;
  // Walks a copy because destroying a root also erases it from roots_.
  for (SceneObject* root : roots) destroy_now(*root);
  systems_.clear();
  while (!services_.empty()) services_.pop_back();
  fault_repeats_.settle_all(error_log_);
  runtime_gone(*this);
}

void Runtime::run_frame() {
  RuntimeScope scope(*this);
  in_frame_ = true;
  time_.advance(clock_->frame_seconds());

  std::vector<std::function<void()>> posted;
  {
    // The lock covers only the swap, so posted work may itself post without deadlocking; what it
    // adds runs next frame.
    std::lock_guard lock(posted_mutex_);
    posted.swap(posted_);
  }
  for (auto& fn : posted) guard(nullptr, "posted work", fn);
  for (EngineSystem* s : systems_) s->frame_start();

  run_starts();
  run_physics();
  each_started(FrameHook::Frame, "frame", [](Component& c) { c.on_frame(); });
  scheduler_.resume_due();
  each_started(FrameHook::LateFrame, "late frame", [](Component& c) { c.on_late_frame(); });
  for (EngineSystem* s : systems_) s->gui_begin();
  each_started(FrameHook::Gui, "gui", [](Component& c) { c.on_gui(); });
  for (EngineSystem* s : systems_) s->gui_end();
  end_of_frame();
  in_frame_ = false;
  fault_repeats_.settle(time_.real_time(), error_log_);
}

void Runtime::run_frames(int count) {
  // A quit asked for during a frame lets that frame finish.
  for (int i = 0; i < count && !quit_; ++i) run_frame();
}

void Runtime::run_starts() {
  // What waits in the queue was hidden when last looked at, and none of it
  // has been shown since.
  if (!starts_due_) return;
  // Cleared before any hook runs: a component first shown by one of these hooks sets it again and
  // is started next frame.
  starts_due_ = false;
  std::vector<Component*> queue;
  queue.swap(start_queue_);
  for (Component* c : queue) {
    if (c->destroyed_ || !c->start_pending_) continue;
    // start_pending_ stays true here, so showing the component again does not queue it twice.
    if (!c->active_) {
      // Hidden again before its first frame: it starts when shown again.
      start_queue_.push_back(c);
      continue;
    }
    c->start_pending_ = false;
    // Set before the hook, so a component whose started hook faults still counts as started and is
    // not retried.
    c->started_ = true;
    guard(c, "started", [c] { c->on_started(); });
  }
}

void Runtime::run_physics() {
  // The catch-up is bounded before it accumulates: a long stall never turns
  // into a burst of hundreds of steps.
  physics_accumulator_ += std::min(time_.frame_delta(), 0.2);
  constexpr double kStep = GameTime::kFixedStep;
  // The tolerance keeps a rounding shortfall from putting a step off to the next frame. With a
  // step of 0.05, a 0.5 second frame adds only 0.2 and runs four steps; a remainder smaller than a
  // step carries over.
  while (physics_accumulator_ + 1e-9 >= kStep) {
    physics_accumulator_ -= kStep;
    time_.set_in_fixed_step(true);
    each_started(FrameHook::PhysicsStep, "physics step", [](Component& c) { c.on_physics_step(); });
    for (EngineSystem* s : systems_) s->physics_step(kStep);
    time_.set_in_fixed_step(false);
  }
}

template <class F>
void Runtime::each_started(FrameHook which, const char* hook, F&& f) {
  // Components added during the pass wait for their `started` next frame.
  const std::vector<Component*>& list = hooked_[static_cast<std::size_t>(which)];
  // Goes by index because a hook may attach components, and the growing list would invalidate
  // iterators.
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (!c || !c->active_ || !c->started_) continue;
    guard(c, hook, [&] { f(*c); });
  }
}

void Runtime::end_of_frame() {
  // Runs before the kill lists are read, so a delayed destroy due now takes effect in this same
  // frame.
  scheduler_.run_due_calls();
  // Repeats because the hooks of what is destroyed may ask for further destroys.
  while (!object_kills_.empty() || !component_kills_.empty()) {
    auto objects = std::move(object_kills_);
    auto components = std::move(component_kills_);
    object_kills_.clear();
    component_kills_.clear();
    for (auto& c : components) {
      if (c) destroy_now(*c);
    }
    for (auto& o : objects) {
      // Empty when the object already went along with an ancestor listed before it.
      if (o) destroy_now(*o);
    }
  }
  scheduler_.sweep();
  close_hook_holes();
  if (pending_switch_) apply_switch();
}

void Runtime::for_each_object(const std::function<void(SceneObject&)>& fn) const {
  std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    fn(*o);
    // Pushed in reverse so that the first child is popped first. Children are read after fn has
    // run, so fn must not free the object it is given.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
}

SceneObject* Runtime::find_path(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const auto slash = path.find('/');
  const std::string_view root_name = path.substr(0, slash);
  for (SceneObject* root : roots_) {
    if (root->name() != root_name) continue;
    if (slash == std::string_view::npos) return root;
    // For "/A/B/C" this looks for "B/C" under a root named "A"; if it is not there, another root
    // of the same name gets its turn.
    if (SceneObject* found = root->find_child(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

SceneObject* Runtime::find_by_name(std::string_view name, bool include_hidden) const {
  SceneObject* found = nullptr;
  for_each_object([&](SceneObject& o) {
    if (!found && o.name() == name && (include_hidden || o.active_in_hierarchy())) found = &o;
  });
  return found;
}

SceneObject* Runtime::find_with_tag(std::string_view tag) const {
  const auto& found = tagged(tag);
  return found.empty() ? nullptr : found.front();
}

std::vector<SceneObject*> Runtime::find_all_with_tag(std::string_view tag) const {
  return tagged(tag);
}

const std::vector<SceneObject*>& Runtime::tagged(std::string_view tag) const {
  return queries_.tagged(tag, [&] {
    std::vector<SceneObject*> found;
    for_each_object([&](SceneObject& o) {
      if (o.tag() == tag && o.active_in_hierarchy()) found.push_back(&o);
    });
    return found;
  });
}

Component* Runtime::find_component(std::string_view type_name, bool include_hidden) const {
  for (SceneObject* root : roots_) {
    if (Component* c = root->get_in_children(type_name, include_hidden)) return c;
  }
  return nullptr;
}

void Runtime::call_later(const Component& owner, double delay, std::function<void()> fn,
                         std::string what) {
  scheduler_.call_later(&owner, delay, std::move(fn), std::move(what));
}

void Runtime::post_to_main(std::function<void()> fn) {
  std::lock_guard lock(posted_mutex_);
  posted_.push_back(std::move(fn));
}

void Runtime::remove_system(EngineSystem& system) {
  std::erase(systems_, &system);
}

void Runtime::report_fault(const Component* component, std::string_view hook,
                           std::string_view what) {
  std::string line = "[";
  if (component) {
    line += component->type_name();
    line += " on ";
    line += component->object().path();
  } else {
    line += "engine";
  }
  line += "] ";
  line += hook;
  line += ": ";
  line += what;
  // The whole line is compared, so the same fault on objects with different paths is written for
  // each.
  if (in_frame_ && !fault_repeats_.first(line, time_.real_time())) return;
  error_log_.write(std::move(line));
}

}  // namespace curb
