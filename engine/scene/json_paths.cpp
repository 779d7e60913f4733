/*
 * Stores each place as a step pointing to its parent, and spells a path by walking up, then
 * writing the steps in reverse.
 */
#include "engine/scene/json_paths.h"

#include "engine/scene/scene_issue.h"

namespace curb {

std::size_t JsonPaths::key(std::size_t parent, std::string_view key) {
  steps_.push_back({parent, key, kTop});
  return steps_.size() - 1;
}

std::size_t JsonPaths::index(std::size_t parent, std::size_t index) {
  steps_.push_back({parent, {}, index});
  return steps_.size() - 1;
}

std::string JsonPaths::text(std::size_t step) const {
  std::vector<const Step*> walk;
  // For "/objects/3" this gathers the step for 3, then the one for "objects".
  for (; step != kTop; step = steps_[step].parent) walk.push_back(&steps_[step]);
  std::string path;
  for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
    const Step& s = **it;
    path = s.index == kTop ? json_path(path, std::string(s.key)) : json_path(path, s.index);
  }
  return path;
}

}  // namespace curb
