/*
 * Registers the physics and mesh components with the fields a scene file may set, and adds the
 * load limit that checks them. Settings wrapped in PhysicsSetting go through the codec of the type
 * they hold, so a file writes them as plain values.
 */
#include "engine/physics/physics_schemas.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/facade.h"
#include "engine/physics/mesh.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/mesh_shape_codec.h"
#include "engine/physics/physics_load_limits.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/schema.h"

namespace curb {

template <class T>
struct FieldCodec<PhysicsSetting<T>> {
  static auto kind() { return FieldCodec<T>::kind(); }
  static void read(PhysicsSetting<T>& v, const nlohmann::json& j, const RefResolver& r) {
    // Works on a copy, since a PhysicsSetting gives out no writable reference. It starts from the
    // present value, so whatever the inner codec leaves alone is kept.
    T value = v;
    FieldCodec<T>::read(value, j, r);
    // Assigning counts a write in physics_settings_written, which makes the next step compare
    // settings.
    v = value;
  }
  static nlohmann::json write(const PhysicsSetting<T>& v) { return FieldCodec<T>::write(v); }
  // The held values are taken to contain no references, so a remap is a plain copy and counts no
  // write.
  static PhysicsSetting<T> remap(const PhysicsSetting<T>& v, const RefRemap&) { return v; }
};

namespace {

// Registers T with the fields every collider shares and returns the builder, so the caller can
// chain the fields of its own shape.
template <class T>
SchemaBuilder<T> add_collider(SchemaRegistry& registry) {
  auto builder = registry.add<T>();
  builder.field("center", &Collider::center)
      .field("is_trigger", &Collider::is_trigger)
      .field("layer", &Collider::layer)
      .field("senses", &Collider::senses);
  return builder;
}

}  // namespace

void register_physics_schemas(SchemaRegistry& registry) {
  registry.add<RigidBody>()
      .field("mass", &RigidBody::mass)
      .field("is_kinematic", &RigidBody::is_kinematic)
      .field("use_gravity", &RigidBody::use_gravity);
  add_collider<BoxCollider>(registry).field("size", &BoxCollider::size);
  add_collider<SphereCollider>(registry).field("radius", &SphereCollider::radius);
  add_collider<CapsuleCollider>(registry)
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height);
  // Takes its shape from the mesh, so only the shared fields are registered.
  add_collider<MeshCollider>(registry);
  registry.add<Mesh>()
      .field("shape", &Mesh::shape)
      .field("size", &Mesh::size)
      .field("subdivisions", &Mesh::subdivisions)
      .field("radius", &Mesh::radius)
      .field("height", &Mesh::height)
      .field("segments", &Mesh::segments)
      .field("rings", &Mesh::rings)
      .field("center", &Mesh::center)
      .field("color", &Mesh::color);
  registry.add<Facade>().field("windows", &Facade::windows).field("doors", &Facade::doors);
  registry.add_load_limit(physics_load_limit());
}

}  // namespace curb
