#pragma once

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

// Reports a contact of `self` with `other` as if the physics step had found
// it: to `self` and to the object of the body its collider moves with. The
// other collider is `other`'s first collider, if it has one.
void report_contact(Runtime& runtime, ContactKind kind, SceneObject& self, SceneObject& other,
                    glm::vec3 relative_velocity = glm::vec3(0),
                    std::vector<ContactPoint> points = {});

}  // namespace curb
