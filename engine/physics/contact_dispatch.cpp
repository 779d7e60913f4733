#include "engine/physics/contact_dispatch.h"

#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace curb {
namespace {

using Hook = void (Component::*)(const Contact&);

struct HookEntry {
  Hook hook;
  const char* name;
};

// In ContactKind's order.
constexpr HookEntry kHooks[] = {
    {&Component::on_trigger_enter, "trigger enter"},
    {&Component::on_trigger_stay, "trigger stay"},
    {&Component::on_trigger_exit, "trigger exit"},
    {&Component::on_collision_enter, "collision enter"},
    {&Component::on_collision_stay, "collision stay"},
    {&Component::on_collision_exit, "collision exit"},
};

const HookEntry& entry_of(ContactKind kind) {
  return kHooks[static_cast<int>(kind)];
}

void deliver_to(Runtime& rt, ContactKind kind, SceneObject& object, const Contact& contact) {
  if (!object.hears(kind)) return;
  const HookEntry& entry = entry_of(kind);
  // Components added by these hooks were not there for this contact.
  const auto& components = object.components();
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count && i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c->hears(kind) || !c->active()) continue;
    rt.guard(c, entry.name, [&] { (c->*entry.hook)(contact); });
  }
}

}  // namespace

void deliver_contact(Runtime& runtime, ContactKind kind, SceneObject* object,
                     SceneObject* body_object, const Contact& contact) {
  if (object) deliver_to(runtime, kind, *object, contact);
  if (body_object && body_object != object) deliver_to(runtime, kind, *body_object, contact);
}

void report_contact(Runtime& runtime, ContactKind kind, SceneObject& self, SceneObject& other,
                    glm::vec3 relative_velocity, std::vector<ContactPoint> points) {
  const Contact contact{Ref<Component>(other.get<Collider>()), Ref<SceneObject>(other),
                        relative_velocity, std::move(points)};
  const Collider* own = self.get<Collider>();
  const RigidBody* body = own ? own->attached_body() : nullptr;
  deliver_contact(runtime, kind, &self, body ? &body->object() : nullptr, contact);
}

}  // namespace curb
