#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/mesh.h"

namespace curb {

// Dresses a box building with its windows and doors, fitted to the size of the
// building's own Mesh whatever size a level gives it: rows of windows a floor
// apart and a door at the foot of each wall, each kind on a mesh of its own so
// it has its own colour.
class Facade : public Component {
 public:
  static constexpr const char* kTypeName = "Facade";

  Ref<Mesh> windows;
  Ref<Mesh> doors;

  void on_created() override;
};

}  // namespace curb
