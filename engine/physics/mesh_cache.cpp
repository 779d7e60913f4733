/*
 * Keeps one mesh per recipe in a map that lasts as long as the process, and hands out shared
 * pointers to it.
 */
#include "engine/physics/mesh_cache.h"

#include <bit>
#include <map>
#include <mutex>

namespace curb {

// Compared as bits, even a NaN has a fixed place in the order the map needs.
MeshRecipe& MeshRecipe::add(float measure) {
  parts_.push_back(std::bit_cast<std::uint32_t>(measure));
  return *this;
}

MeshRecipe& MeshRecipe::add(int measure) {
  parts_.push_back(static_cast<std::uint32_t>(measure));
  return *this;
}

MeshRecipe& MeshRecipe::add(glm::vec3 measure) {
  return add(measure.x).add(measure.y).add(measure.z);
}

std::shared_ptr<const MeshData> built_mesh(const MeshRecipe& recipe,
                                           const std::function<MeshData()>& build) {
  // Scenes are built on the main thread, but every runtime of a process shares these.
  static std::mutex guard;
  static std::map<MeshRecipe, std::shared_ptr<const MeshData>> built;
  // Held through the build, so a second caller waits instead of building the same mesh; `build`
  // must not call built_mesh() itself.
  const std::lock_guard lock(guard);
  auto it = built.find(recipe);
  if (it == built.end())
    it = built.emplace(recipe, std::make_shared<const MeshData>(build())).first;
  return it->second;
}

}  // namespace curb
