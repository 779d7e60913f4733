/*
 * Keeps one scene object's place in the hierarchy, its transform and its components consistent
 * with the runtime's records. Only local position, rotation and scale are stored: world values are
 * worked out on demand by following parent_ upwards, and world setters convert back to local ones.
 * Transform writes end in moved(), which raises the version and may list the object as moved.
 * Changes of tag, shown flag, parent or components are stored first, then announced to the
 * runtime's queries, and hooks run after that.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/runtime.h"

namespace curb {

SceneObject::~SceneObject() {
  if (move_listed_) runtime_->moved_objects_.forget(*this);
}

void SceneObject::list_moved() {
  runtime_->moved_objects_.list(*this);
}

bool SceneObject::active_in_hierarchy() const {
  // An object being destroyed counts as hidden, and so does all below it.
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!o->active_ || o->destroying_) return false;
  }
  return true;
}

void SceneObject::set_tag(std::string tag) {
  if (tag == tag_) return;
  // The old tag has to be reported before it is overwritten: going from "Untagged" to "Enemy"
  // reports "Untagged" here and "Enemy" at the end.
  runtime_->queries_.tag_changed(tag_);
  tag_ = std::move(tag);
  runtime_->queries_.scene_changed();
  runtime_->queries_.tag_changed(tag_);
}

void SceneObject::set_active(bool active) {
  if (active_ == active) return;
  active_ = active;
  runtime_->queries_.scene_changed();
  runtime_->refresh(*this);
}

void SceneObject::set_parent(SceneObject* parent, bool keep_world) {
  if (parent == parent_) return;
  // A subtree being destroyed is freed as it was counted: nothing moves in or out.
  if (destroying_ || (parent && parent->destroying_)) {
    throw Fault("cannot move " + name_ + " into or out of an object being destroyed");
  }
  // Starts at `parent` itself, so an object cannot become its own parent either. A cycle would
  // make the upward walks endless. All checks come before the first change, so a Fault leaves the
  // hierarchy as it was.
  for (const SceneObject* p = parent; p; p = p->parent_) {
    if (p == this) throw Fault("cannot put " + name_ + " under its own descendant");
  }
  // Read while parent_ is still the old parent; after the switch these calls would answer for the
  // new one.
  const glm::vec3 world_position = position();
  const glm::quat world_rotation = rotation();
  const glm::vec3 world_scale = lossy_scale();
  runtime_->detach(*this);
  parent_ = parent;
  MovedObjects::count_up(parent, watched_below_);
  // Needed without keep_world too: the local values stay, but the world transform they give
  // changes with the parent.
  moved();
  if (parent) {
    parent->children_.push_back(this);
  } else {
    runtime_->roots_.push_back(this);
  }
  runtime_->queries_.scene_changed();
  if (keep_world) {
    set_position(world_position);
    set_rotation(world_rotation);
    const glm::vec3 parent_scale = parent ? parent->lossy_scale() : glm::vec3(1);
    // Undoes lossy_scale() per axis: a world scale of 6 under a parent scale of 2 becomes a local
    // 3. The field is written directly, hence the moved() after it.
    local_scale_ = world_scale / parent_scale;
    moved();
  }
  // Comes last so that hooks set off by a changed shown state see the final parent and placement.
  runtime_->refresh(*this);
}

SceneObject& SceneObject::child(long index) const {
  return *at(children_, index);
}

SceneObject* SceneObject::find_child(std::string_view path) const {
  const SceneObject* at_object = this;
  // Empty names are skipped, so "/A//B" equals "A/B" and an empty path gives this object. Of
  // children sharing a name only the first is followed, with no return to try the next.
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    // Without a slash, npos + 1 would wrap to 0 and substr would return the whole path again, so
    // the last name has to empty it explicitly.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty()) continue;
    const auto& kids = at_object->children_;
    auto it = std::find_if(kids.begin(), kids.end(), [&](auto* c) { return c->name_ == name; });
    if (it == kids.end()) return nullptr;
    at_object = *it;
  }
  return const_cast<SceneObject*>(at_object);
}

// An object counts as under itself.
bool SceneObject::is_under(const SceneObject& ancestor) const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

std::string SceneObject::path() const {
  std::string p = parent_ ? parent_->path() : std::string();
  return p + "/" + name_;
}

glm::vec3 SceneObject::local_euler_angles() const {
  return euler_from_quat(local_rotation_);
}
void SceneObject::set_local_euler_angles(glm::vec3 degrees) {
  local_rotation_ = quat_from_euler(degrees);
  moved();
}

glm::vec3 SceneObject::position() const {
  return parent_ ? parent_->transform_point(local_position_) : local_position_;
}

void SceneObject::set_position(glm::vec3 world) {
  local_position_ = parent_ ? parent_->inverse_transform_point(world) : world;
  moved();
}

glm::quat SceneObject::rotation() const {
  return parent_ ? parent_->rotation() * local_rotation_ : local_rotation_;
}

void SceneObject::set_rotation(glm::quat world) {
  const glm::quat r = glm::normalize(world);
  // World rotation is parent * local, so the parent's inverse goes on the left: 120 degrees about
  // Y under a parent turned 90 about Y leaves a local 30. Normalizing keeps rounding errors from
  // building up.
  local_rotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * r) : r;
  moved();
}

glm::vec3 SceneObject::euler_angles() const {
  return euler_from_quat(rotation());
}
void SceneObject::set_euler_angles(glm::vec3 degrees) {
  set_rotation(quat_from_euler(degrees));
}

glm::vec3 SceneObject::lossy_scale() const {
  return parent_ ? parent_->lossy_scale() * local_scale_ : local_scale_;
}

glm::mat4 SceneObject::local_to_world() const {
  glm::mat4 local = glm::mat4_cast(local_rotation_);
  // Scaling the columns equals rotation * scale, so points are scaled first, then turned, then
  // offset, as in transform_point().
  local[0] *= local_scale_.x;
  local[1] *= local_scale_.y;
  local[2] *= local_scale_.z;
  local[3] = glm::vec4(local_position_, 1);
  return parent_ ? parent_->local_to_world() * local : local;
}

// Each level's scale, turn and offset in turn, from this object up: the
// product of the matrices, without building any.
glm::vec3 SceneObject::transform_point(glm::vec3 local) const {
  glm::vec3 p = local;
  for (const SceneObject* o = this; o; o = o->parent_) {
    p = o->local_rotation_ * (o->local_scale_ * p) + o->local_position_;
  }
  return p;
}

// The same undone, from the top down.
glm::vec3 SceneObject::inverse_transform_point(glm::vec3 world) const {
  const glm::vec3 p = parent_ ? parent_->inverse_transform_point(world) : world;
  // Offset, turn and scale come off in the reverse order. With scale 2, offset 1 and no turn, 5
  // becomes 4, then 2. Needs nonzero scales all the way up.
  return (glm::inverse(local_rotation_) * (p - local_position_)) / local_scale_;
}

void SceneObject::translate(glm::vec3 offset, Space space) {
  // A Self offset is turned but not scaled: one unit forward is one world unit at any scale.
  const glm::vec3 world_offset = space == Space::Self ? rotation() * offset : offset;
  set_position(position() + world_offset);
}

void SceneObject::rotate(glm::vec3 axis, float degrees, Space space) {
  const glm::quat turn = angle_axis(degrees, axis);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) {
    set_local_rotation(local_rotation_ * turn);
  } else {
    set_rotation(turn * rotation());
  }
}

void SceneObject::look_at(glm::vec3 target, glm::vec3 up) {
  const glm::vec3 to = target - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays.
  if (glm::dot(to, to) < 1e-12f) return;
  set_rotation(look_rotation(to, up));
}

Component& SceneObject::attach(std::unique_ptr<Component> component, const TypeInfo& type) {
  const std::string_view type_name = type.name;
  if (destroying_)
    throw Fault("cannot add " + std::string(type_name) + " to " + name_ +
                " while it is being destroyed");
  component->object_ = this;
  component->type_name_ = type_name;
  component->frame_hooks_ = type.frame_hooks;
  component->contact_hooks_ = type.contact_hooks;
  component->type_id_ = type.id;
  contact_hooks_ |= type.contact_hooks;
  // Taken before the move empties `component`. It stays valid when the vector grows, since only
  // the owning pointers move.
  Component& ref = *component;
  components_.push_back(std::move(component));
  runtime_->queries_.component_changed(ref);
  // The component is already filled in and listed here, so code run from this call can find it
  // through get().
  runtime_->attached(ref);
  return ref;
}

Component& SceneObject::add_prepared(const std::function<Component&(SceneObject&)>& make,
                                     const std::function<void(Component&)>& prepare) {
  // A dormant object runs no hooks for what is added to it: the same hold, for
  // the one new component only.
  const bool was_live = live_;
  live_ = false;
  Component* added = nullptr;
  try {
    added = &make(*this);
  } catch (...) {
    live_ = was_live;
    throw;
  }
  // Restored before `prepare` runs, so components that `prepare` adds itself are not held back.
  live_ = was_live;
  try {
    prepare(*added);
  } catch (...) {
    runtime_->destroy_now(*added);
    throw;
  }
  runtime_->refresh_component(*added);
  return *added;
}

Component* SceneObject::get(std::string_view type_name) const {
  for (const auto& c : components_) {
    // Components already destroyed or about to be can still be in the list, so they are passed
    // over. The name must match exactly.
    if (!c->destroyed_ && !c->destroy_pending_ && c->type_name_ == type_name) return c.get();
  }
  return nullptr;
}

Component* SceneObject::get_in_children(std::string_view type_name, bool include_hidden) const {
  // Checked again for each child in the recursion: a hidden child cuts off its own subtree while
  // its siblings are still searched.
  if (!include_hidden && !active_in_hierarchy()) return nullptr;
  if (Component* c = get(type_name)) return c;
  for (const SceneObject* child : children_) {
    if (Component* c = child->get_in_children(type_name, include_hidden)) return c;
  }
  return nullptr;
}

void SceneObject::keep_across_loads() {
  // Keeps the world placement by default. If this throws, kept_ stays unset.
  if (parent_) set_parent(nullptr);
  kept_ = true;
}

}  // namespace curb
