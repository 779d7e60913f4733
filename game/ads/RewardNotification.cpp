#include "game/ads/RewardNotification.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace game {

RewardNotification::Token RewardNotification::attach(std::function<void()> listener) {
  listeners_.emplace_back(next_, std::move(listener));
  return next_++;
}

void RewardNotification::detach(Token token) {
  std::erase_if(listeners_, [token](const auto& l) { return l.first == token; });
}

void RewardNotification::raise(curb::Runtime& runtime) const {
  // A listener may detach itself or another while the reward is handed out.
  const auto snapshot = listeners_;
  for (const auto& [token, listener] : snapshot) {
    runtime.guard(nullptr, "onRewardedAdComplete", listener);
  }
}

}  // namespace game
