#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace curb {

// A set of collision layers, one bit each.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kEveryLayer = ~LayerMask{0};

// The collision layers a world has met, by name. A collider names its layer
// ("Default" unless scene data says otherwise) and a trigger the layers it
// senses; a name gets its bit the first time a collider of the world uses it.
class CollisionLayers {
 public:
  // The bit of layer `name`; a Fault past the 32 layers a mask holds.
  LayerMask bit(const std::string& name);
  // The layers `names` name; none named is every layer.
  LayerMask mask(const std::vector<std::string>& names);
  // Whether `layer` and `senses` have bits or room for them.
  bool fit(const std::string& layer, const std::vector<std::string>& senses) const;

 private:
  std::vector<std::string> names_;
};

}  // namespace curb
