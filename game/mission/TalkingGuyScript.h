#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/instance_ref.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"

namespace game {

// The contact at the meeting point and the paced exchange of lines: the
// briefing on the first arrival (skippable), the debriefing on the second,
// which completes the level.
class TalkingGuyScript : public curb::Component {
 public:
  static constexpr const char* kTypeName = "TalkingGuyScript";

  // The running level's conversation; set when it starts, cleared when it is destroyed.
  static inline curb::InstanceRef<TalkingGuyScript> instance;

  curb::Ref<curb::Animator> anim;
  std::vector<curb::Ref<curb::Label>> PlayerText;
  std::vector<curb::Ref<curb::Label>> OponentText;

  void on_started() override;

  // The conversation itself; the player's trigger starts it on its own component.
  curb::Routine waitfor1();
  curb::Routine waitforcamera();
  curb::Routine waitforcamera2();
  void Talk1();
  void Talk2();
  void Talk3();

 private:
  curb::Routine briefing();
  curb::Routine debriefing();
  void show_player(long line, bool shown);
  void show_contact(long line, bool shown);
};

}  // namespace game
