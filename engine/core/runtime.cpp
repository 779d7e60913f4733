#include "engine/core/runtime.h"

#include <algorithm>
#include <unordered_set>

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
  for (int i = 0; i < count && !quit_; ++i) run_frame();
}

void Runtime::run_starts() {
  // What waits in the queue was hidden when last looked at, and none of it
  // has been shown since.
  if (!starts_due_) return;
  starts_due_ = false;
  std::vector<Component*> queue;
  queue.swap(start_queue_);
  for (Component* c : queue) {
    if (c->destroyed_ || !c->start_pending_) continue;
    if (!c->active_) {
      // Hidden again before its first frame: it starts when shown again.
      start_queue_.push_back(c);
      continue;
    }
    c->start_pending_ = false;
    c->started_ = true;
    guard(c, "started", [c] { c->on_started(); });
  }
}

void Runtime::run_physics() {
  // The catch-up is bounded before it accumulates: a long stall never turns
  // into a burst of hundreds of steps.
  physics_accumulator_ += std::min(time_.frame_delta(), 0.2);
  constexpr double kStep = GameTime::kFixedStep;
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
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (!c || !c->active_ || !c->started_) continue;
    guard(c, hook, [&] { f(*c); });
  }
}

void Runtime::end_of_frame() {
  scheduler_.run_due_calls();
  while (!object_kills_.empty() || !component_kills_.empty()) {
    auto objects = std::move(object_kills_);
    auto components = std::move(component_kills_);
    object_kills_.clear();
    component_kills_.clear();
    for (auto& c : components) {
      if (c) destroy_now(*c);
    }
    for (auto& o : objects) {
      if (o) destroy_now(*o);
    }
  }
  scheduler_.sweep();
  close_hook_holes();
  if (pending_switch_) apply_switch();
}

SceneObject& Runtime::make_object(std::string name, SceneObject* parent, bool live) {
  // Its subtree is already counted for freeing: nothing new may join it.
  if (parent && parent->destroying_) {
    throw Fault("cannot make " + name + " under " + parent->name() +
                " while it is being destroyed");
  }
  queries_.scene_changed();
  objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))));
  SceneObject& object = *objects_.back();
  object.live_ = live && (!parent || parent->live_);
  object.parent_ = parent;
  if (parent) {
    parent->children_.push_back(&object);
  } else {
    roots_.push_back(&object);
  }
  // With no component yet, only the searches for its tag can find it.
  queries_.tag_changed(object.tag());
  return object;
}

SceneObject& Runtime::create_object(std::string name, SceneObject* parent) {
  return make_object(std::move(name), parent, true);
}

SceneObject& Runtime::create_dormant(std::string name, SceneObject* parent) {
  return make_object(std::move(name), parent, false);
}

void Runtime::wake(SceneObject& root) {
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->live_ = true;
    for (SceneObject* child : o->children_) stack.push_back(child);
  }
  // Being dormant hides nothing from the searches: only the hooks are new.
  refresh(root, false);
}

template <class T>
void Runtime::destroy_later(T& target, double delay) {
  Ref<T> ref(target);
  scheduler_.call_later(
      nullptr, delay,
      [this, ref] {
        if (ref) destroy(*ref);
      },
      "delayed destroy");
}

void Runtime::destroy(SceneObject& object, double delay) {
  if (delay > 0) {
    destroy_later(object, delay);
    return;
  }
  if (object.destroy_pending_) return;
  queries_.scene_changed();
  object.destroy_pending_ = true;
  // The active searches leave out its own components from now on.
  for (const auto& c : object.components_) queries_.component_changed(*c);
  object_kills_.emplace_back(object);
}

void Runtime::destroy(Component& component, double delay) {
  if (delay > 0) {
    destroy_later(component, delay);
    return;
  }
  if (component.destroy_pending_) return;
  queries_.scene_changed();
  component.destroy_pending_ = true;
  queries_.component_changed(component);
  component_kills_.emplace_back(component);
}

void Runtime::attached(Component& component) {
  // In attach order within each pass, as if every component were visited.
  for (std::size_t i = 0; i < kFrameHooks; ++i) {
    if (component.frame_hooks_ & hook_bit(static_cast<FrameHook>(i))) {
      hooked_[i].push_back(&component);
    }
  }
  refresh_component(component);
}

void Runtime::close_hook_holes() {
  if (!hook_holes_) return;
  hook_holes_ = false;
  for (auto& list : hooked_) std::erase(list, nullptr);
}

void Runtime::refresh(SceneObject& root, bool reshaped) {
  // What the searches found of a reshaped subtree goes stale before any hook
  // can search, dormant or not. Hooks may reshape the hierarchy; walk a
  // snapshot, and re-read each component's state at the moment it is reached.
  const bool live = root.live_;
  if (!live && !reshaped) return;
  std::vector<Ref<SceneObject>> order;
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (reshaped) object_changed(*o);
    if (live) order.emplace_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  for (auto& o : order) {
    if (!o) continue;
    std::vector<Ref<Component>> components;
    for (auto& c : o->components_) components.emplace_back(c.get());
    for (auto& c : components) {
      if (c) refresh_component(*c);
    }
  }
}

void Runtime::refresh_component(Component& c) {
  queries_.scene_changed();
  SceneObject& o = *c.object_;
  if (c.destroyed_ || !o.live_) return;
  if (!c.created_ && o.active_in_hierarchy()) {
    c.created_ = true;
    guard(&c, "created", [&] { c.on_created(); });
  }
  // Routines belong to the object's life in the hierarchy, not to the enabled flag.
  if (!o.active_in_hierarchy()) scheduler_.stop(c.routines_);
  const bool want = c.created_ && c.enabled_ && !c.destroy_pending_ && o.active_in_hierarchy();
  if (want == c.active_) return;
  c.active_ = want;
  // A search its created hook ran saw it still inactive.
  queries_.scene_changed();
  queries_.component_changed(c);
  if (want) {
    if (!c.started_) starts_due_ = true;
    if (!c.started_ && !c.start_pending_) {
      c.start_pending_ = true;
      start_queue_.push_back(&c);
    }
    guard(&c, "shown", [&] { c.on_shown(); });
    return;
  }
  guard(&c, "hidden", [&] { c.on_hidden(); });
}

void Runtime::hide_for_destroy(Component& c) {
  if (c.destroyed_ || !c.active_) return;
  queries_.scene_changed();
  c.active_ = false;
  queries_.component_changed(c);
  scheduler_.stop(c.routines_);
  guard(&c, "hidden", [&] { c.on_hidden(); });
}

void Runtime::tear_down(Component& c) {
  if (c.destroyed_) return;
  hide_for_destroy(c);
  queries_.scene_changed();
  c.destroyed_ = true;
  queries_.component_changed(c);
  if (c.created_) guard(&c, "destroyed", [&] { c.on_destroyed(); });
  scheduler_.stop(c.routines_);
  c.end_life();
  instances_.forget(c);
  scheduler_.stop_created_by(c);
  // A pass may be walking a list: the place is emptied now, closed at the end of the frame.
  for (std::size_t i = 0; i < kFrameHooks; ++i) {
    if (!(c.frame_hooks_ & hook_bit(static_cast<FrameHook>(i)))) continue;
    std::replace(hooked_[i].begin(), hooked_[i].end(), &c, static_cast<Component*>(nullptr));
    hook_holes_ = true;
  }
  std::erase(start_queue_, &c);
}

void Runtime::destroy_now(Component& c) {
  tear_down(c);
  auto& list = c.object_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  queries_.component_changed(c);
  if (it != list.end()) list.erase(it);
  queries_.scene_changed();
}

void Runtime::destroy_now(SceneObject& object) {
  queries_.scene_changed();
  object.destroy_pending_ = true;
  object.destroying_ = true;
  // Hidden hooks for the whole subtree first, then destroyed hooks.
  std::vector<SceneObject*> subtree;
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  for (SceneObject* o : subtree) o->destroying_ = true;
  // Nothing below it is shown any more.
  for (SceneObject* o : subtree) object_changed(*o);
  for (SceneObject* o : subtree) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) hide_for_destroy(*o->components_[i]);
  }
  for (SceneObject* o : subtree) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) tear_down(*o->components_[i]);
  }
  detach(object);
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    SceneObject* o = *it;
    o->end_life();
    // Components added by the hooks above are torn down with their object.
    for (std::size_t i = 0; i < o->components_.size(); ++i) tear_down(*o->components_[i]);
    // Nothing found while the hooks above ran may outlive what it points at.
    object_changed(*o);
    o->components_.clear();
  }
  // Decide first, erase after: erasing frees objects as it goes, and the test of
  // a later one walks up through its (possibly freed) parents.
  std::unordered_set<const SceneObject*> gone;
  for (const auto& p : objects_) {
    if (p->destroying_ && p->is_under(object)) gone.insert(p.get());
  }
  std::erase_if(objects_, [&](const auto& p) { return gone.contains(p.get()); });
  queries_.scene_changed();
}

void Runtime::object_changed(const SceneObject& object) {
  queries_.tag_changed(object.tag_);
  for (const auto& c : object.components_) queries_.component_changed(*c);
}

void Runtime::detach(SceneObject& object) {
  auto& list = object.parent_ ? object.parent_->children_ : roots_;
  std::erase(list, &object);
  queries_.scene_changed();
  MovedObjects::count_up(object.parent_, -object.watched_below_);
  object.parent_ = nullptr;
  object.moved();
}

void Runtime::for_each_object(const std::function<void(SceneObject&)>& fn) const {
  std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    fn(*o);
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

void Runtime::switch_scene(std::string name, std::function<void()> populate) {
  pending_name_ = std::move(name);
  pending_switch_ = std::move(populate);
}

void Runtime::apply_switch() {
  auto populate = std::move(pending_switch_);
  pending_switch_ = nullptr;
  for (EngineSystem* s : systems_) s->scene_unloading();
  std::vector<SceneObject*> leaving;
  for (SceneObject* root : roots_) {
    if (!root->kept_across_loads()) leaving.push_back(root);
  }
  for (SceneObject* root : leaving) destroy_now(*root);
  close_hook_holes();
  scheduler_.sweep();
  scene_name_ = pending_name_;
  guard(nullptr, "scene switch", populate);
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
  if (in_frame_ && !fault_repeats_.first(line, time_.real_time())) return;
  error_log_.write(std::move(line));
}

}  // namespace curb
