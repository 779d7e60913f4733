#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace curb {

class DrivableCar;
class OnFootControl;
class Runtime;

// The car the player drives now: the shown car while a car control panel is
// shown and the walker's joystick is not. After the drive the on-foot controls
// come back, and with them the walker, even where a level leaves the panel up.
DrivableCar* driven_car(Runtime& runtime);

// Puts its walker in the car he drives and out again. When the vehicle controls
// take over he walks to the driver's door, stands there a moment, and is hidden
// (his meshes and colliders off, so he meets nothing on the drive) and carried
// in the car; when the on-foot controls come back he stands beside the
// driver's door, or the other door when something blocks it, facing the way
// the car points. Only the walker the player has now (the shown one) boards.
class CarBoarding : public Component {
 public:
  static constexpr const char* kTypeName = "CarBoarding";

  // From the car's middle out to where he stands at its door, in units.
  float door_offset = 1.6f;
  // He walks to the door at his on-foot speed, but takes no longer than
  // this, in game seconds...
  float walk_seconds = 1.5f;
  // ...then stands at it for this long before he goes in.
  float stand_seconds = 0.25f;

  bool inside() const { return stage_ == Stage::Inside; }

  void on_frame() override;

 private:
  enum class Stage { OnFoot, Boarding, Inside };

  void start_boarding();
  void walk_to_door(const SceneObject& car);
  void go_in();
  void get_out(const SceneObject& car);
  // Where he stands at the car's door; the driver's side unless blocked.
  glm::vec3 door_of(const SceneObject& car, bool driver_side) const;
  bool door_free(const SceneObject& car, glm::vec3 door) const;
  void show_body(bool shown);

  Stage stage_ = Stage::OnFoot;
  Ref<SceneObject> car_;
  glm::vec3 from_{0};
  float ground_y_ = 0;
  float boarding_for_ = 0;
  // How long the walk to the door takes him.
  float walk_for_ = 0;
  // The meshes and colliders hidden with him, to show again as they were.
  std::vector<Ref<Component>> hidden_;
};

}  // namespace curb
