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

// The places on an object from its first to just past its last component
// with a contact hook of any kind, enabled or not: only a component added to
// the object or taken from it moves them.
struct HookSpan {
  std::uint32_t first = 0;
  std::uint32_t end = 0;
};

HookSpan contact_hook_span(const SceneObject& object);

// Calls `kind`'s hook on the enabled components of `object` that have it, as
// deliver_contact does, asking only those in `span`: the object's span as
// found since it last gained or lost a component. A pair told step after step
// (a stay) asks one or two components instead of all of its objects'.
void deliver_within(Runtime& runtime, ContactKind kind, SceneObject& object, const Contact& contact,
                    HookSpan span);

// Reports a contact of `self` with `other` as if the physics step had found
// it: to `self` and to the object of the body its collider moves with. The
// other collider is `other`'s first collider, if it has one.
void report_contact(Runtime& runtime, ContactKind kind, SceneObject& self, SceneObject& other,
                    glm::vec3 relative_velocity = glm::vec3(0),
                    std::vector<ContactPoint> points = {});

}  // namespace curb
