#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/mesh.h"

namespace game {

// Dents a car body's meshes around the first contact of every collision, as
// hard and as squarely as it was hit, then gives the body a new mesh collider
// of the dented shape. Dents add up and are never undone.
class MeshDamage : public curb::Component {
 public:
  static constexpr const char* kTypeName = "MeshDamage";

  float maxMoveDelta = 1.0f;
  float maxCollisionStrength = 50.0f;
  float YforceDamp = 0.1f;
  float demolutionRange = 0.5f;
  float impactDirManipulator = 0.0f;
  std::vector<curb::Ref<curb::Mesh>> optionalMeshList;
  std::vector<curb::Ref<curb::Mesh>> meshfilters;
  float sqrDemRange = 0;

  void on_started() override;
  void on_collision_enter(const curb::Contact& contact) override;

  void OnMeshForce(glm::vec3 originPos, float force);
  void OnMeshForce(glm::vec4 originPosAndForce);
};

}  // namespace game
