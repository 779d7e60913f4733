#pragma once

#include "engine/core/ref.h"

namespace curb {
class Component;
class Slider;
struct SoundClip;
struct Wait;
}  // namespace curb

namespace game {

class AdsPluginScript;

// What the menu scene's screens share: their click sounds, the ad
// service and the paced loading bar that every panel switch runs.
namespace shell {

// The loading bar's maximum: a paced switch waits for exactly this value.
inline constexpr float kBarFull = 100;

// Plays `clip` once on the screen object's own audio source.
void play_once(const curb::Component& screen, const curb::SoundClip& clip);
// The run's ad service; a Fault when the first scene made none.
AdsPluginScript& ads();

// One frame of a paced switch: the bar grows by one while `check` is set.
void pace(bool check, curb::Slider& bar);
// Waits until the bar holds exactly its full value.
curb::Wait bar_full(const curb::Ref<curb::Slider>& bar);

}  // namespace shell
}  // namespace game
