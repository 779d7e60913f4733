#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace curb {

// Scene data's way of offering the next dialog at the moment the game reaches
// it: shows `objects`, once, when its own object is hidden (`when` "hidden")
// or when a collider tagged `tag` enters its object's trigger volume (`when`
// "entered"). A scene unloading reveals nothing.
class Reveal : public Component {
 public:
  static constexpr const char* kTypeName = "Reveal";

  std::vector<Ref<SceneObject>> objects;
  std::string when = "hidden";
  std::string tag;
  bool done = false;

  // A `when` of neither kind is a fault: such a dialog would never come up.
  void on_created() override;
  void on_hidden() override;
  void on_trigger_enter(const Contact& contact) override;

 private:
  void reveal();
};

}  // namespace curb
