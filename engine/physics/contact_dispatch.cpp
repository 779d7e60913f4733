/*
 * Turns a contact into hook calls on the components of the objects it concerns. Contacts enter
 * through report_contact or deliver_contact, which tell the collider's object first and its body's
 * object second, and all calls end in deliver_within, which walks the components in order. A
 * caller that repeats a contact can keep the span from contact_hook_span and go straight to
 * deliver_within.
 */
#include "engine/physics/contact_dispatch.h"

#include <algorithm>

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
  // The kind's integer value is the index, unchecked, so a kind added or moved needs its row here
  // to match.
  return kHooks[static_cast<int>(kind)];
}

void call(Runtime& rt, ContactKind kind, Component& c, const Contact& contact) {
  const HookEntry& entry = entry_of(kind);
  rt.guard(&c, entry.name, [&] { (c.*entry.hook)(contact); });
}

void deliver_to(Runtime& rt, ContactKind kind, SceneObject& object, const Contact& contact) {
  if (!object.hears(kind)) return;
  deliver_within(rt, kind, object, contact,
                 {0, static_cast<std::uint32_t>(object.components().size())});
}

}  // namespace

void deliver_contact(Runtime& runtime, ContactKind kind, SceneObject* object,
                     SceneObject* body_object, const Contact& contact) {
  if (object) deliver_to(runtime, kind, *object, contact);
  if (body_object && body_object != object) deliver_to(runtime, kind, *body_object, contact);
}

// Trims from both ends: with hooks at places 1 and 3 of five components the span is {1, 4}, and
// place 2 is still asked. Without hooks, first runs to the size and the span is empty.
HookSpan contact_hook_span(const SceneObject& object) {
  const auto& components = object.components();
  std::size_t first = 0;
  while (first < components.size() && !components[first]->contact_hooks()) ++first;
  std::size_t end = components.size();
  while (end > first && !components[end - 1]->contact_hooks()) --end;
  return {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(end)};
}

void deliver_within(Runtime& runtime, ContactKind kind, SceneObject& object, const Contact& contact,
                    HookSpan span) {
  // Components added by these hooks were not there for this contact.
  const auto& components = object.components();
  const std::size_t end = std::min<std::size_t>(span.end, components.size());
  // The size is read again each turn because a hook may shorten the list under the loop.
  for (std::size_t i = span.first; i < end && i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->hears(kind) && c->active()) call(runtime, kind, *c, contact);
  }
}

void report_contact(Runtime& runtime, ContactKind kind, SceneObject& self, SceneObject& other,
                    glm::vec3 relative_velocity, std::vector<ContactPoint> points) {
  const Contact contact{Ref<Component>(other.get<Collider>()), Ref<SceneObject>(other),
                        relative_velocity, std::move(points)};
  // Without a collider or a body, self alone is told.
  const Collider* own = self.get<Collider>();
  const RigidBody* body = own ? own->attached_body() : nullptr;
  deliver_contact(runtime, kind, &self, body ? &body->object() : nullptr, contact);
}

}  // namespace curb
