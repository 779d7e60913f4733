#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace curb {

// A navigation agent: walks its object straight towards a destination in game
// time, at most `speed` units a second, and halts `stopping_distance` short of
// it. There is no navigation mesh: the levels' enemies meet nothing in between.
class NavAgent : public Component {
 public:
  static constexpr const char* kTypeName = "NavAgent";

  float speed = 3.5f;
  float stopping_distance = 0.0f;

  void set_destination(glm::vec3 destination);
  // Forgets the destination: the agent stands where it is.
  void stop();
  bool has_destination() const { return has_destination_; }
  glm::vec3 destination() const { return destination_; }
  float remaining_distance() const;
  // Has a destination and is within the stopping distance of it.
  bool arrived() const;
  // Where the agent walks this moment, in units per second; zero once arrived.
  glm::vec3 desired_velocity() const;

  void on_frame() override;

 private:
  glm::vec3 destination_{0.0f};
  bool has_destination_ = false;
};

}  // namespace curb
