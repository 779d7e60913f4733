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

void call(Runtime& rt, ContactKind kind, Component& c, const Contact& contact) {
  const HookEntry& entry = entry_of(kind);
  rt.guard(&c, entry.name, [&] { (c.*entry.hook)(contact); });
}

// The components from place `from` up to `count` that hear `kind` as they
// stand when their turn comes.
void deliver_from(Runtime& rt, ContactKind kind, SceneObject& object, const Contact& contact,
                  std::size_t from, std::size_t count) {
  const auto& components = object.components();
  for (std::size_t i = from; i < count && i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->hears(kind) && c->active()) call(rt, kind, *c, contact);
  }
}

void deliver_to(Runtime& rt, ContactKind kind, SceneObject& object, const Contact& contact) {
  if (!object.hears(kind)) return;
  // Components added by these hooks were not there for this contact.
  deliver_from(rt, kind, object, contact, 0, object.components().size());
}

void find_listeners(ContactKind kind, SceneObject& object, std::uint64_t version,
                    Listeners& listeners) {
  listeners.object = &object;
  listeners.kind = kind;
  listeners.version = version;
  listeners.components.clear();
  if (!object.hears(kind)) return;
  const auto& components = object.components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    const Component& c = *components[i];
    if (c.hears(kind) && c.active()) listeners.components.push_back(static_cast<std::uint32_t>(i));
  }
}

}  // namespace

void deliver_contact(Runtime& runtime, ContactKind kind, SceneObject* object,
                     SceneObject* body_object, const Contact& contact) {
  if (object) deliver_to(runtime, kind, *object, contact);
  if (body_object && body_object != object) deliver_to(runtime, kind, *body_object, contact);
}

void deliver_listed(Runtime& rt, ContactKind kind, SceneObject& object, const Contact& contact,
                    Listeners& listeners) {
  const std::uint64_t version = rt.scene_version();
  if (listeners.object != &object || listeners.kind != kind || listeners.version != version) {
    find_listeners(kind, object, version, listeners);
  }
  const auto& components = object.components();
  const std::size_t count = components.size();
  for (std::uint32_t i : listeners.components) {
    call(rt, kind, *components[i], contact);
    if (rt.scene_version() == version) continue;
    // The hook changed the scene: those after it are asked as they stand now.
    deliver_from(rt, kind, object, contact, i + 1, count);
    return;
  }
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
