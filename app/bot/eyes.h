#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace curb::bot {

// What the bot sees of the game, as a player looks at the screen: buttons and
// where they lie, what labels say, where things stand. Looking never changes
// anything.

// Every object of the scene that carries a button, shown or not, in scene
// order: a level's buttons are made with it, so a look now and then will do.
std::vector<Ref<SceneObject>> every_button(const Runtime& runtime);

// The buttons on screen at one look, shown and enabled, in scene order; good
// until the next frame runs.
class ButtonsInSight {
 public:
  ButtonsInSight(Runtime& runtime, const std::vector<Ref<SceneObject>>& buttons);

  // The centre of the first one bound to `operation` (with `arg` when given)
  // that a tap there would reach: not covered, not greyed out.
  std::optional<glm::vec2> find(std::string_view operation,
                                std::optional<int> arg = std::nullopt) const;

 private:
  Runtime& runtime_;
  std::vector<SceneObject*> buttons_;
};

// Whether the object is there and shown in the hierarchy.
inline bool shown(const Ref<SceneObject>& o) {
  return o && o->active_in_hierarchy();
}

// Whether a full-screen ad lies over the game.
bool full_screen_ad(const Runtime& runtime);

// The first whole number a label shows ("25/" is 25), or 0.
int number_in(std::string_view text);

// The object's position flattened onto the ground.
glm::vec2 ground(glm::vec3 position);

// Degrees to turn from `facing` to look at `to` on the ground: negative to the
// left, positive to the right.
float bearing(const SceneObject& from, glm::vec2 to);

}  // namespace curb::bot
