#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/mesh_data.h"

namespace curb {

// What a built mesh is made from: its builder and every measure it takes, as
// their bits, so that two recipes are the same only when the builder would
// make the same mesh of them, byte for byte.
class MeshRecipe {
 public:
  explicit MeshRecipe(int builder) : parts_{static_cast<std::uint32_t>(builder)} {}
  MeshRecipe& add(float measure);
  MeshRecipe& add(int measure);
  MeshRecipe& add(glm::vec3 measure);
  auto operator<=>(const MeshRecipe&) const = default;

 private:
  std::vector<std::uint32_t> parts_;
};

// The mesh of `recipe`, built by `build` the first time this process asks
// for it and kept: every level's lamp posts, kerbs and facades of one size
// share one mesh, built once however many times a level loads. What `build`
// throws is thrown, and nothing is kept. A mesh that changes its own copies it
// first (Mesh does), so what is handed out is never written.
std::shared_ptr<const MeshData> built_mesh(const MeshRecipe& recipe,
                                           const std::function<MeshData()>& build);

}  // namespace curb
