#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace curb {
class Runtime;
}

namespace game {

// A parameterless notification: listeners attached and detached by code,
// called in the order attached. It carries no amount: the listener decides
// what a reward is worth.
class RewardNotification {
 public:
  using Token = std::uint64_t;

  Token attach(std::function<void()> listener);
  void detach(Token token);
  // Each listener runs under the runtime's fault guard.
  void raise(curb::Runtime& runtime) const;
  std::size_t size() const { return listeners_.size(); }

 private:
  std::vector<std::pair<Token, std::function<void()>>> listeners_;
  Token next_ = 1;
};

}  // namespace game
