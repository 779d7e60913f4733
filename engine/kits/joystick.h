#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace curb {

// The control-state axes a drag on the on-screen stick writes (-1 to 1 each way,
// the stick's full travel): the window from the pointer, the console and the bot
// directly.
inline constexpr const char* kStickHorizontalInput = "Joystick Horizontal";
inline constexpr const char* kStickVerticalInput = "Joystick Vertical";

// The on-screen joystick of the on-foot controls. A drag moves the stick and sets
// the joystick's own horizontal and vertical axes; the game can zero those axes
// or put the stick back where it started. Like a finger on glass, the stick only
// moves when the drag changes: axes zeroed by the game stay zero until the next
// drag. A hidden joystick cannot be touched: it lets go of its stick.
class Joystick : public Component {
 public:
  static constexpr const char* kTypeName = "Joystick";

  // How far the stick travels from its centre, in canvas pixels.
  float radius = 60.0f;
  // The stick's offset from the joystick's centre, in canvas pixels.
  glm::vec2 stick{0.0f};

  float horizontal();
  float vertical();
  // The axes to 0; the stick stays where it is.
  void zero_axes();
  // The stick back at its initial position, and with it the axes at 0.
  void recentre();

  void on_created() override;
  void on_shown() override;
  void on_hidden() override;

 private:
  glm::vec2 read_drag() const;
  // Applies a drag the control state shows since the last look.
  void follow_drag();

  glm::vec2 initial_stick_{0.0f};
  glm::vec2 last_drag_{0.0f};
  glm::vec2 axes_{0.0f};
};

}  // namespace curb
