#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace curb {

class Runtime;

enum class Space { Self, World };

// An object of the running scene: name, tag, shown flag, place in the hierarchy,
// transform and components. Objects are made and destroyed through the Runtime.
class SceneObject : public Lifetime {
 public:
  ~SceneObject() override;

  Runtime& runtime() const { return *runtime_; }

  const std::string& name() const { return name_; }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag);
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }

  // The shown flag of this object alone, and whether it and all its parents are shown.
  bool active_self() const { return active_; }
  bool active_in_hierarchy() const;
  // Shows or hides the object; components below it whose state changes get
  // their created / shown / hidden hooks at once.
  void set_active(bool active);

  SceneObject* parent() const { return parent_; }
  // Moves the object under `parent` (nullptr: a scene root), keeping its world
  // placement unless told otherwise.
  void set_parent(SceneObject* parent, bool keep_world = true);
  const std::vector<SceneObject*>& children() const { return children_; }
  std::size_t child_count() const { return children_.size(); }
  // The child at `index`; a Fault past the end.
  SceneObject& child(long index) const;
  // A descendant by a path of names, "A/B/C"; nullptr if there is none.
  SceneObject* find_child(std::string_view path) const;
  bool is_under(const SceneObject& ancestor) const;
  // The names from the scene root down to this object: "/A/B/C".
  std::string path() const;

  // Local values are relative to the parent.
  glm::vec3 local_position() const { return local_position_; }
  glm::quat local_rotation() const { return local_rotation_; }
  glm::vec3 local_scale() const { return local_scale_; }
  void set_local_position(glm::vec3 p) {
    local_position_ = p;
    moved();
  }
  void set_local_rotation(glm::quat r) {
    local_rotation_ = glm::normalize(r);
    moved();
  }
  void set_local_scale(glm::vec3 s) {
    local_scale_ = s;
    moved();
  }
  // Goes up whenever the local transform is written or the parent changes:
  // equal versions all the way up mean an unchanged world transform.
  std::uint32_t transform_version() const { return transform_version_; }
  glm::vec3 local_euler_angles() const;
  void set_local_euler_angles(glm::vec3 degrees);

  glm::vec3 position() const;
  void set_position(glm::vec3 world);
  glm::quat rotation() const;
  void set_rotation(glm::quat world);
  glm::vec3 euler_angles() const;
  void set_euler_angles(glm::vec3 degrees);
  // The product of the scales up the hierarchy (exact without rotated, skewed parents).
  glm::vec3 lossy_scale() const;
  glm::mat4 local_to_world() const;

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 transform_point(glm::vec3 local) const;
  glm::vec3 inverse_transform_point(glm::vec3 world) const;

  void translate(glm::vec3 offset, Space space = Space::Self);
  void rotate(glm::vec3 axis, float degrees, Space space = Space::Self);
  // Turns the forward axis towards `target`, keeping `up` as up.
  void look_at(glm::vec3 target, glm::vec3 up = {0, 1, 0});

  template <class T>
  T& add();
  template <class T>
  T* get() const;
  // The component a step needs: a Fault naming the object and the type when missing.
  template <class T>
  T& require() const;
  Component* get(std::string_view type_name) const;
  // Adds the component `make` builds, holding back its hooks until `prepare` has
  // set it up (field values given with it); then it is created and shown as any
  // other. When `prepare` throws, the component is removed unseen and the
  // exception goes on.
  Component& add_prepared(const std::function<Component&(SceneObject&)>& make,
                          const std::function<void(Component&)>& prepare);
  // On this object or below it, depth first; hidden objects only when asked.
  template <class T>
  T* get_in_children(bool include_hidden = false) const;
  template <class T>
  std::vector<T*> get_all_in_children(bool include_hidden = false) const;
  Component* get_in_children(std::string_view type_name, bool include_hidden = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Some component ever added to it overrides the contact hook for `kind`.
  bool hears(ContactKind kind) const { return contact_hooks_ & contact_bit(kind); }
  // Every kind heard, a bit for each.
  ContactHooks contact_hooks() const { return contact_hooks_; }

  // Watched objects at or below this one (see MovedObjects).
  long watched_below() const { return watched_below_; }

  // Keeps this object (made a scene root) across scene loads.
  void keep_across_loads();
  bool kept_across_loads() const { return kept_; }
  bool destroy_pending() const { return destroy_pending_; }

 private:
  friend class Runtime;
  friend class Component;
  friend class MovedObjects;
  SceneObject(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {}

  struct TypeInfo {
    std::string_view name;
    FrameHooks frame_hooks;
    ContactHooks contact_hooks;
    std::uint32_t id;
  };
  Component& attach(std::unique_ptr<Component> component, const TypeInfo& type);
  // Calls `f` on every T at or below this object, depth first, until it
  // returns false.
  template <class T, class F>
  void visit(bool include_hidden, F&& f) const;
  // The same below an object whose parents are shown; false once `f` stopped.
  template <class T, class F>
  bool visit_below(bool include_hidden, F& f) const;
  // Every write of the transform or the parent ends here.
  void moved() {
    ++transform_version_;
    if (watched_below_ != 0 && !move_listed_) list_moved();
  }
  void list_moved();

  Runtime* runtime_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool live_ = true;
  bool kept_ = false;
  bool destroy_pending_ = false;
  bool destroying_ = false;
  // Its place in the runtime's list of the objects it owns.
  std::size_t owned_at_ = 0;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  glm::vec3 local_position_{0};
  glm::quat local_rotation_{1, 0, 0, 0};
  glm::vec3 local_scale_{1};
  std::uint32_t transform_version_ = 0;
  long watched_below_ = 0;
  bool move_listed_ = false;
  ContactHooks contact_hooks_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T& SceneObject::add() {
  static_assert(std::is_base_of_v<Component, T>, "only components can be added");
  const TypeInfo type{T::kTypeName, frame_hooks_of<T>(), contact_hooks_of<T>(), type_number<T>()};
  return static_cast<T&>(attach(std::make_unique<T>(), type));
}

template <class T>
T* SceneObject::get() const {
  for (const auto& c : components_) {
    if (c->destroyed_ || c->destroy_pending_) continue;
    if (auto* t = component_cast<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
T& SceneObject::require() const {
  if (T* t = get<T>()) return *t;
  throw Fault(name_ + " has no " + T::kTypeName);
}

template <class T, class F>
void SceneObject::visit(bool include_hidden, F&& f) const {
  if (!include_hidden && !active_in_hierarchy()) return;
  visit_below<T>(include_hidden, f);
}

template <class T, class F>
bool SceneObject::visit_below(bool include_hidden, F& f) const {
  // Its parents are shown: only its own flags are left to check.
  if (!include_hidden && (!active_ || destroying_)) return true;
  for (const auto& c : components_) {
    if (c->destroyed_ || c->destroy_pending_) continue;
    if (auto* t = component_cast<T>(c.get())) {
      if (!f(t)) return false;
    }
  }
  for (const SceneObject* child : children_) {
    if (!child->visit_below<T>(include_hidden, f)) return false;
  }
  return true;
}

template <class T>
T* SceneObject::get_in_children(bool include_hidden) const {
  T* found = nullptr;
  visit<T>(include_hidden, [&](T* t) {
    found = t;
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> SceneObject::get_all_in_children(bool include_hidden) const {
  std::vector<T*> found;
  visit<T>(include_hidden, [&](T* t) {
    found.push_back(t);
    return true;
  });
  return found;
}

}  // namespace curb
