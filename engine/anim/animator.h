#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_clip.h"
#include "engine/core/component.h"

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
  const AnimClip* find_clip(std::string_view parameter) const;
  void consume_parameters();
  void advance(float seconds);
  void start(const AnimClip& clip);
  void fire(const AnimEvent& event);
  Component& event_target(const AnimEvent& event) const;

  std::vector<std::string> set_;
  std::optional<AnimClip> playing_;
  std::optional<AnimClip> waiting_;
  float time_ = 0;
  std::size_t next_event_ = 0;
  // Changes whenever the playing clip does, so a batch of events stops when one
  // of them changes what plays.
  unsigned serial_ = 0;
};

}  // namespace curb
