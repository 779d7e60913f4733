/*
 * Backs the screens' shared helpers; pace and bar_full work as a pair, one filling the bar each
 * frame and the other waiting on it.
 */
#include "game/shell/shell_screen.h"

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/ui/slider.h"
#include "game/ads/AdsPluginScript.h"

namespace game::shell {

void play_once(const curb::Component& screen, const curb::SoundClip& clip) {
  screen.object().require<curb::AudioSource>().play_one_shot(clip);
}

AdsPluginScript& ads() {
  if (!AdsPluginScript::Instance) throw curb::Fault("no ad service: the first scene makes it");
  return *AdsPluginScript::Instance;
}

void pace(bool check, curb::Slider& bar) {
  if (check) bar.set_value(bar.value() + 1);
}

curb::Wait bar_full(const curb::Ref<curb::Slider>& bar) {
  // The reference is captured by copy because the test runs after this returns. Steps of one from
  // 0 meet 100 exactly.
  return curb::wait_until([bar] { return bar->value() == kBarFull; });
}

}  // namespace game::shell
