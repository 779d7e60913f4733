#include "game/world/NextPosition.h"

#include "engine/core/runtime.h"
#include "engine/prefs/prefs_store.h"
#include "game/shell/progress_keys.h"

namespace game {

void NextPosition::on_trigger_enter(const curb::Contact&) {
  runtime().log("Trigger Entered");
  // Hidden, the marker takes no further contact, even one found in the same step.
  object().set_active(false);
  curb::PrefsStore& store = runtime().service<curb::PrefsStore>();
  store.set_int(keys::kNextTarget, store.get_int(keys::kNextTarget) + 1);
}

}  // namespace game
