#include "game/shell/progression.h"

#include "engine/prefs/prefs_store.h"
#include "game/shell/progress_keys.h"

namespace game::progression {

void unlock_on_completion(curb::PrefsStore& store) {
  const int unlocked = store.get_int(keys::kUnlockedLevel);
  if (unlocked != store.get_int(keys::kLevel)) return;
  store.set_int(keys::kUnlockedLevel, unlocked + 1);
}

bool advance_level(curb::PrefsStore& store) {
  const int level = store.get_int(keys::kLevel);
  if (level > kLastLevelWithNext) return false;
  store.set_int(keys::kLevel, level + 1);
  return true;
}

int pay(curb::PrefsStore& store) {
  const int total = store.get_int(keys::kTotalEarning) + store.get_int(keys::kEarning);
  store.set_int(keys::kTotalEarning, total);
  return total;
}

}  // namespace game::progression
