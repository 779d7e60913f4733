#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/binding.h"

namespace curb {

class SceneObject;

// A short flight of its object (a camera) past a row of stops, in game time:
// from high behind the first stop down to low behind the last, always looking
// on towards the stop before, so flown from a route's end back to its start it
// shows the way ahead and comes to rest behind the start. Once `seconds` have
// passed, or as soon as the driver touches a pedal or the wheel, it runs its
// `on_done` bindings once.
class CameraSweep : public Component {
 public:
  static constexpr const char* kTypeName = "CameraSweep";

  std::vector<Ref<SceneObject>> stops;
  float seconds = 4;
  // Above the first stop and above the last, in units; the flight comes down
  // from one to the other.
  float high = 14;
  float low = 2.5f;
  // How far behind each stop (against its forward axis) the flight passes.
  float back = 6;
  std::vector<Binding> on_done;

  void on_shown() override;
  void on_frame() override;

 private:
  void place(float along);
  glm::vec3 stop_point(std::size_t i) const;
  void finish();

  float elapsed_ = 0;
  bool done_ = false;
};

}  // namespace curb
