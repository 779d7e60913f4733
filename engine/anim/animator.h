#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace curb {

// Drives a character's animation clips from boolean parameters. Game code sets a
// parameter to true; at the animator's next update (late in the frame) the
// controller clears every set parameter and starts the clip of each one that has
// a clip. Clips run in game time, so they stand still while the game is paused,
// and each event fires once as the clip's time reaches it.
//
// One clip plays at a time and plays to its end: a parameter set meanwhile waits
// in a single slot (a later one takes the slot) and starts when the playing clip
// ends. A parameter whose clip is already playing or waiting changes nothing, so
// a parameter set on every step (a fighting stance) never starves the clips set
// between those steps (the kick that lands the hit).
//
// A looping clip plays apart from that slot: it starts when its parameter is
// set, goes round while the parameter is set again every frame and stops on
// the first frame it is not.
//
// Clips turn named limbs (children of the animator's object) by their keys, on
// top of each limb's rest rotation, the one it had when first posed. The
// playing clip's keys win over the looping clip's for a limb both move; a limb
// neither moves is back at rest.
//
// A disabled animator plays nothing: set_bool still records what is set, but
// nothing is consumed and no clip advances. Enabling it again (or showing its
// object again) starts it afresh, every parameter cleared and no clip playing,
// so nothing set while it was off plays late.
class Animator : public Component {
 public:
  static constexpr const char* kTypeName = "Animator";

  // Scene data: the clip of each parameter that has one.
  std::vector<AnimClip> clips;

  void set_bool(std::string_view parameter, bool value);
  bool get_bool(std::string_view parameter) const;
  // The parameter of the clip playing now; empty when none plays.
  std::string current_clip() const { return playing_ ? playing_->parameter : std::string(); }
  // Game seconds since the playing clip started.
  float clip_time() const { return time_; }

  // Operation form of current_clip(), for the console.
  std::string CurrentClip() { return current_clip(); }

  void on_shown() override;
  void on_late_frame() override;

 private:
  struct Limb {
    std::string path;
    Ref<SceneObject> object;
    glm::quat rest{1, 0, 0, 0};
  };

  const AnimClip* find_clip(std::string_view parameter) const;
  void consume_parameters();
  void advance(float seconds);
  void start(const AnimClip& clip);
  void fire(const AnimEvent& event);
  Component& event_target(const AnimEvent& event) const;
  void advance_loop(float seconds);
  void resolve_limbs();
  void pose_limbs();

  std::vector<std::string> set_;
  std::optional<AnimClip> playing_;
  std::optional<AnimClip> waiting_;
  std::optional<AnimClip> looping_;
  float loop_time_ = 0;
  // Every limb some clip moves, found once; a missing one stays empty.
  std::vector<Limb> limbs_;
  bool limbs_resolved_ = false;
  // Some limb is off its rest rotation.
  bool posed_ = false;
  float time_ = 0;
  std::size_t next_event_ = 0;
  // Changes whenever the playing clip does, so a batch of events stops when one
  // of them changes what plays.
  unsigned serial_ = 0;
};

}  // namespace curb
