#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/contact.h"

namespace curb {

class Runtime;
class SceneObject;

// Calls `kind`'s hook on every enabled component of `object` and, when it is
// another object, of `body_object` (either may be null), each call under the
// runtime's fault guard. Contact reports of the physics step come this way.
void deliver_contact(Runtime& runtime, ContactKind kind, SceneObject* object,
                     SceneObject* body_object, const Contact& contact);

// The components of one object that hear one kind of contact, by their place
// on it, as found at one scene version. While the scene's shape stands no
// component comes, goes or changes its enabled state, so a report told step
// after step (a stay) goes straight to them instead of asking every
// component of the object.
struct Listeners {
  const SceneObject* object = nullptr;
  ContactKind kind = ContactKind::TriggerEnter;
  std::uint64_t version = 0;
  std::vector<std::uint32_t> components;
};

// Calls `kind`'s hook on the enabled components of `object` that have it, as
// deliver_contact does, finding them through what `listeners` kept; found
// again once the scene's shape has changed.
void deliver_listed(Runtime& runtime, ContactKind kind, SceneObject& object, const Contact& contact,
                    Listeners& listeners);

// Reports a contact of `self` with `other` as if the physics step had found
// it: to `self` and to the object of the body its collider moves with. The
// other collider is `other`'s first collider, if it has one.
void report_contact(Runtime& runtime, ContactKind kind, SceneObject& self, SceneObject& other,
                    glm::vec3 relative_velocity = glm::vec3(0),
                    std::vector<ContactPoint> points = {});

}  // namespace curb
