#pragma once

namespace curb {

class SchemaRegistry;

// RigidBody, the colliders and Mesh, with the fields scene files give them.
void register_physics_schemas(SchemaRegistry& registry);

}  // namespace curb
