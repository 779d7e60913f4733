#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace curb {

class Runtime;
class WindowInput;
struct PointerEvent;

// A person's keys, mouse, gamepad and fingers acting on the game's on-screen
// controls as a finger on the glass would, so the game reads input one way
// whoever plays:
// - the keys' and the left stick's direction drags the shown joystick's knob,
//   and presses the shown car control panel's Gas (ahead), Brake (back), Left
//   and Right (the keys and the D-pad; the stick steers by its exact lean);
//   the triggers are Gas and Brake too;
// - a pointer going down on the joystick drags its knob until it comes up; on
//   a panel button it holds that button; anywhere else it taps;
// - a slot (number keys 1 to 4, the gamepad's A, B, X, Y) taps the shown button
//   bound to that slot's operation (the kick buttons);
// - Escape and the gamepad's Back tap the shown button bound to the first of
//   the back operations that has one (a level's pause button, its pause
//   menu's resume button); with none shown, they are the back key.
// The keys' direction is also the touch axes "Vertical" and "Horizontal".
class OnScreenControls {
 public:
  // `slot_operations[i]` is the operation whose button slot i presses.
  OnScreenControls(std::vector<std::string> slot_operations,
                   std::vector<std::string> back_operations = {});

  // Writes this frame's control state from `input`. `taken_by_ad` says whether
  // an ad on screen takes a press at a point (it is then the ad's alone).
  void apply(Runtime& runtime, WindowInput& input,
             const std::function<bool(glm::vec2)>& taken_by_ad);

  // Held down now by a pointer or a key: drawn lit.
  bool lit(const SceneObject& widget) const;
  bool stick_held() const { return stick_held_; }

 private:
  struct Grip {
    enum class On { Tap, Stick, CarButton };
    On on = On::Tap;
    std::string button;
    Ref<SceneObject> widget;
    glm::vec2 at{0};
  };

  Grip grip_at(Runtime& runtime, glm::vec2 at) const;
  void follow(Runtime& runtime, const PointerEvent& event,
              const std::function<bool(glm::vec2)>& taken_by_ad);
  void press_slots(Runtime& runtime, WindowInput& input,
                   const std::function<bool(glm::vec2)>& taken_by_ad);
  void light_held(Runtime& runtime, const WindowInput& input);
  void drag_stick(Runtime& runtime, const WindowInput& input);
  void hold_car_buttons(Runtime& runtime, const WindowInput& input);
  void steer_by_stick(Runtime& runtime, float lean);
  void press_back(Runtime& runtime, WindowInput& input,
                  const std::function<bool(glm::vec2)>& taken_by_ad);
  SceneObject* slot_button(Runtime& runtime, int slot) const;

  std::vector<std::string> slot_operations_;
  std::vector<std::string> back_operations_;
  // The back key's press went to a button: it is no back key until let go.
  bool back_taken_ = false;
  std::map<std::int64_t, Grip> grips_;
  std::vector<Ref<SceneObject>> lit_;
  bool stick_held_ = false;
  bool stick_steering_ = false;
};

}  // namespace curb
