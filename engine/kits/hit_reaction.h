#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/physics/mesh.h"
#include "engine/ui/slider.h"

namespace curb {

// Shows a hit as it is taken. It watches a health bar, and every time the
// bar's value falls it tints the character's meshes toward `flash_color` for a
// moment, knocks him back a little along his back, plays `sound` on his audio
// source, and shows `flashes` (say, a red edge round the screen and a bright
// frame round the bar) for a moment. All of it in game time: a pause holds it.
class HitReaction : public Component {
 public:
  static constexpr const char* kTypeName = "HitReaction";

  Ref<Slider> health;
  glm::vec4 flash_color{1, 1, 1, 1};
  // How far toward the flash colour, 0 to 1.
  float flash_strength = 0.7f;
  float flash_seconds = 0.15f;
  // Units along his back, over a tenth of a second.
  float knock_back = 0.0f;
  // A clip played once on the hit; none when empty.
  std::string sound;
  std::vector<Ref<SceneObject>> flashes;
  float flashes_seconds = 0.35f;

  void on_frame() override;
  void on_hidden() override;

 private:
  void react();
  void tint(bool on);

  bool watching_ = false;
  float last_value_ = 0;
  float tinted_for_ = 0;
  float knocked_for_ = 0;
  float flashes_for_ = 0;
  std::vector<std::pair<Ref<Mesh>, glm::vec4>> tinted_;
};

}  // namespace curb
