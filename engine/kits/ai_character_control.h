#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/kits/nav_agent.h"
#include "engine/kits/third_person_character.h"

namespace curb {

// Walks a character after `target`: every frame it sends the navigation agent
// of its object (or below it) to where the target stands and passes the agent's
// move to the character's third-person component. Without a target it leaves
// both alone, so other code may move the character.
class AiCharacterControl : public Component {
 public:
  static constexpr const char* kTypeName = "AiCharacterControl";

  Ref<SceneObject> target;

  void on_started() override;
  void on_frame() override;

 private:
  Ref<NavAgent> agent_;
  Ref<ThirdPersonCharacter> character_;
};

}  // namespace curb
