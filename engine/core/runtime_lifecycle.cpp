// The runtime's objects and components through their lives: made and woken,
// brought to the state their flags say, destroyed at the end of a frame, and
// every one of them at a scene switch.
#include "engine/core/runtime.h"

#include <algorithm>

namespace curb {

SceneObject& Runtime::make_object(std::string name, SceneObject* parent, bool live) {
  // Its subtree is already counted for freeing: nothing new may join it.
  if (parent && parent->destroying_) {
    throw Fault("cannot make " + name + " under " + parent->name() +
                " while it is being destroyed");
  }
  queries_.scene_changed();
  objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))));
  SceneObject& object = *objects_.back();
  object.owned_at_ = objects_.size() - 1;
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
  // No object joins or leaves a subtree being destroyed: it is the whole of it.
  for (SceneObject* o : subtree) free_object(*o);
  queries_.scene_changed();
}

void Runtime::object_changed(const SceneObject& object) {
  queries_.tag_changed(object.tag_);
  for (const auto& c : object.components_) queries_.component_changed(*c);
}

// The last object takes its place in the list: freeing one costs the same
// however many there are.
void Runtime::free_object(SceneObject& object) {
  const std::size_t at = object.owned_at_;
  std::unique_ptr<SceneObject> gone = std::move(objects_[at]);
  if (at + 1 != objects_.size()) {
    objects_[at] = std::move(objects_.back());
    objects_[at]->owned_at_ = at;
  }
  objects_.pop_back();
}

void Runtime::detach(SceneObject& object) {
  auto& list = object.parent_ ? object.parent_->children_ : roots_;
  std::erase(list, &object);
  queries_.scene_changed();
  MovedObjects::count_up(object.parent_, -object.watched_below_);
  object.parent_ = nullptr;
  object.moved();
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

}  // namespace curb
