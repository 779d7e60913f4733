/*
 * Holds the arithmetic and store updates behind level progress and cash. Each rule reads its keys
 * afresh from the store passed in and keeps no state of its own, so the order of calls matters.
 */
#include "game/shell/progression.h"

#include <limits>

#include "engine/core/runtime.h"
#include "engine/prefs/prefs_store.h"
#include "game/shell/progress_keys.h"

namespace game {

curb::PrefsStore& prefs(const curb::Component& c) {
  return c.runtime().service<curb::PrefsStore>();
}

}  // namespace game

namespace game::progression {

namespace {

int clamp_to_int(long long value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

int saturating_add(int a, int b) {
  // Widened before adding, so the sum cannot overflow: 2147483647 + 1 is clamped to 2147483647.
  return clamp_to_int(static_cast<long long>(a) + b);
}

int saturating_mul(int a, int b) {
  return clamp_to_int(static_cast<long long>(a) * b);
}

void unlock_on_completion(curb::PrefsStore& store) {
  const int unlocked = store.get_int(keys::kUnlockedLevel);
  // Must run before advance_level: at level 3 with 3 unlocked this unlocks 4, but once "Level" is
  // 4 the two differ and nothing opens.
  if (unlocked != store.get_int(keys::kLevel)) return;
  store.set_int(keys::kUnlockedLevel, saturating_add(unlocked, 1));
}

bool advance_level(curb::PrefsStore& store) {
  const int level = store.get_int(keys::kLevel);
  if (level > kLastLevelWithNext) return false;
  store.set_int(keys::kLevel, level + 1);
  return true;
}

int pay(curb::PrefsStore& store) {
  // "Earning" is not cleared, so every call pays it again.
  const int total =
      saturating_add(store.get_int(keys::kTotalEarning), store.get_int(keys::kEarning));
  store.set_int(keys::kTotalEarning, total);
  return total;
}

}  // namespace game::progression
