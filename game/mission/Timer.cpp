#include "game/mission/Timer.h"

#include <fmt/format.h>

#include "engine/core/runtime.h"
#include "engine/prefs/prefs_store.h"
#include "game/shell/progress_keys.h"

namespace game {

void Timer::on_started() {
  triger = false;
  delay = 1.0f;
  trigerTimer = 600.0f;
  remaningTime = runtime().service<curb::PrefsStore>().get_float(keys::kRemaningTime);
}

void Timer::on_frame() {
  // Paused is no step, however much game time passed before the pause.
  if (runtime().time().time_scale() == 0) return;
  // Once run out the count reloads 600 without storing it, and never steps again.
  if (!(remaningTime > 0)) {
    triger = true;
    remaningTime = trigerTimer;
  }
  const double now = runtime().time().time();
  if (now > nextUsage && !triger) {
    nextUsage = static_cast<float>(now) + delay;
    remaningTime -= 1;
    runtime().service<curb::PrefsStore>().set_float(keys::kRemaningTime, remaningTime);
  }
}

void Timer::showCounter() {
  runtime().log(fmt::format("Current Timer = {}", nextUsage));
}

}  // namespace game
