#include "game/vehicle/MeshDamage.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/physics/mesh_collider.h"
#include "game/vehicle/mesh_dent.h"

namespace game {

void MeshDamage::on_started() {
  // Fixed for the body's life: later changes to the list or the range do nothing.
  if (!optionalMeshList.empty()) {
    meshfilters = optionalMeshList;
  } else {
    meshfilters.clear();
    for (curb::Mesh* mesh : object().get_all_in_children<curb::Mesh>())
      meshfilters.emplace_back(mesh);
  }
  sqrDemRange = demolutionRange * demolutionRange;
}

void MeshDamage::on_collision_enter(const curb::Contact& contact) {
  if (contact.other && contact.other->compare_tag("Concrete")) return;
  if (auto* collider = object().get<curb::MeshCollider>()) {
    // Out of the world at once, gone at the end of the frame.
    collider->set_enabled(false);
    runtime().destroy(*collider);
  }
  runtime().log("Collision Entered");
  glm::vec3 v = contact.relative_velocity;
  v.y *= YforceDamp;
  // A report without a contact point dents nothing; the collider is still renewed.
  if (contact.points.empty()) {
    OnMeshForce(object().position(), 0.0f);
    return;
  }
  const curb::ContactPoint& first = contact.points.front();
  const glm::vec3 to_centre = object().position() - first.point;
  const float distance = glm::length(to_centre);
  const glm::vec3 u = distance > 0 ? to_centre / distance : glm::vec3(0);
  const float strength = glm::length(v) * glm::dot(first.normal, u);
  OnMeshForce(first.point, std::clamp(strength / maxCollisionStrength, 0.0f, 1.0f));
}

void MeshDamage::OnMeshForce(glm::vec3 originPos, float force) {
  Dent dent;
  dent.origin = originPos;
  dent.force = std::clamp(force, 0.0f, 1.0f);
  dent.sqr_range = sqrDemRange;
  dent.max_move = maxMoveDelta;
  dent.direction_blend = impactDirManipulator;
  // The owner's scale and rotation apply to every mesh, also on child objects.
  dent.owner_position = object().position();
  dent.owner_scale = object().local_scale();
  dent.owner_rotation = object().rotation();
  for (auto& mesh : meshfilters) {
    dent.mesh_position = mesh->object().position();
    dent.mesh_rotation = mesh->object().rotation();
    std::vector<glm::vec3> vertices = mesh->vertices();
    apply_dent(vertices, dent);
    mesh->set_vertices(std::move(vertices));
    mesh->recalculate_bounds();
  }
  // The new collider takes this object's own mesh; a body whose meshes are all
  // on its children has none to take.
  if (object().get<curb::Mesh>()) object().add<curb::MeshCollider>();
}

void MeshDamage::OnMeshForce(glm::vec4 originPosAndForce) {
  OnMeshForce(glm::vec3(originPosAndForce), originPosAndForce.w);
}

}  // namespace game
