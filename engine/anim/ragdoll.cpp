/*
 * Switches a character's bones between animation and physics by walking the tree below root and
 * changing each bone's body and colliders through their schemas and enabled state. Starting and
 * set_ragdoll share that walk; only set_ragdoll also touches the animator.
 */
#include "engine/anim/ragdoll.h"

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/scene/schema.h"

namespace curb {
namespace {

// Bone fields are plain booleans: nothing to resolve.
struct NoRefs : RefResolver {
  SceneObject* object(const std::string& ref) const override {
    throw SchemaError("", "no reference " + ref);
  }
  Component* component(const std::string& ref) const override {
    throw SchemaError("", "no reference " + ref);
  }
};

bool is_collider(std::string_view type_name) {
  return type_name.ends_with("Collider");
}

void set_kinematic(SchemaRegistry& registry, Component& body, bool kinematic) {
  // The field is found by name and written as a JSON value, so this code needs no physics header;
  // a body whose schema lacks the field is a Fault.
  const FieldInfo* field = registry.of(body).field("is_kinematic");
  if (!field) throw Fault(std::string(body.type_name()) + " has no field is_kinematic");
  field->read(body, kinematic, NoRefs{});
}

template <class F>
void each_bone(SceneObject& bone, F&& f) {
  f(bone);
  for (SceneObject* child : bone.children()) each_bone(*child, f);
}

}  // namespace

void Ragdoll::on_started() {
  set_bones(false);
}

void Ragdoll::set_ragdoll(bool ragdoll) {
  // The bones go first: if a body lacks its field, the Fault leaves ragdolled_ and the animator as
  // they were.
  set_bones(ragdoll);
  ragdolled_ = ragdoll;
  if (Animator* animator = object().get<Animator>()) animator->set_enabled(!ragdoll);
}

void Ragdoll::set_bones(bool ragdoll) {
  SchemaRegistry& registry = schemas(runtime());
  each_bone(*root, [&](SceneObject& bone) {
    for (const auto& c : bone.components()) {
      // The two settings are opposites: a ragdoll's bodies are not kinematic while its colliders
      // are on.
      if (c->type_name() == "RigidBody") set_kinematic(registry, *c, !ragdoll);
      if (is_collider(c->type_name())) c->set_enabled(ragdoll);
    }
  });
}

}  // namespace curb
