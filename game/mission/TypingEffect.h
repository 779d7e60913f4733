#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"

namespace game {

// Types out the text its label was given in the scene, one character every
// 0.125 s of game time, once per creation of its object.
class TypingEffect : public curb::Component {
 public:
  static constexpr const char* kTypeName = "TypingEffect";
  static constexpr double kSecondsPerCharacter = 0.125;

  curb::Ref<curb::Label> txt;
  std::string story;

  void on_created() override;
  curb::Routine PlayText();
};

}  // namespace game
