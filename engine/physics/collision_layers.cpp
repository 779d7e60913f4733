/*
 * Gives each layer name the bit of its place in a list that only grows, so masks made earlier keep
 * their meaning.
 */
#include "engine/physics/collision_layers.h"

#include <algorithm>

#include "engine/core/fault.h"

namespace curb {

namespace {

constexpr std::size_t kLayers = 32;

}  // namespace

LayerMask CollisionLayers::bit(const std::string& name) {
  auto at = std::find(names_.begin(), names_.end(), name);
  if (at == names_.end()) {
    if (names_.size() == kLayers) throw Fault("more than 32 collision layers: " + name);
    at = names_.insert(names_.end(), name);
  }
  return LayerMask{1} << (at - names_.begin());
}

LayerMask CollisionLayers::mask(const std::vector<std::string>& names) {
  if (names.empty()) return kEveryLayer;
  LayerMask m = 0;
  // Names not met before take bits here too, and a Fault midway leaves the earlier ones
  // registered.
  for (const std::string& name : names) m |= bit(name);
  return m;
}

bool CollisionLayers::fit(const std::string& layer, const std::vector<std::string>& senses) const {
  // Counted on a copy, so asking registers nothing: with 31 names known, one new name given twice
  // fits, two new ones make 33.
  std::vector<std::string> names = names_;
  const auto add = [&](const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  add(layer);
  for (const std::string& name : senses) add(name);
  return names.size() <= kLayers;
}

}  // namespace curb
