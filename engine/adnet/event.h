#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace curb::adnet {

// A list of report handlers on an ad handle or a network, called on the main
// thread in the order they were added. Handlers come and go by token. A handler
// may destroy the very handle it belongs to (an interstitial's closed handler
// requests the next one): the event notices and calls nothing more.
template <class Signature>
class Event;

template <class R, class... Args>
class Event<R(Args...)> {
 public:
  using Handler = std::function<R(Args...)>;
  using Token = std::uint64_t;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { state_->gone = true; }

  Token add(Handler handler) { return add_entry(std::move(handler), nullptr); }
  // A handler of `owner`'s: skipped once the owner is destroyed, and its faults
  // name the owner.
  Token add(Handler handler, const Component& owner) {
    return add_entry(std::move(handler), &owner);
  }
  bool remove(Token token) {
    return std::erase_if(state_->entries, [&](const Entry& e) { return e.token == token; }) > 0;
  }

  // Calls every handler, each guarded: a fault is one error-log line and the next
  // handler still runs. Handlers added meanwhile wait for the next report;
  // handlers removed meanwhile are not called.
  void raise(Runtime& runtime, const char* hook, Args... args) const requires std::is_void_v<R> {
    each(runtime, hook, [&](const Handler& h) { h(args...); });
  }

  // A question to every handler: yes unless one of them says no (yes when no
  // one is listening). A handler that faults gives no answer.
  bool ask(Runtime& runtime, const char* hook, Args... args) const requires std::same_as<R, bool> {
    bool yes = true;
    each(runtime, hook, [&](const Handler& h) { yes = h(args...) && yes; });
    return yes;
  }

 private:
  struct Entry {
    Token token;
    std::shared_ptr<const Handler> handler;
    Ref<const Component> owner;
    bool owned;
  };
  struct State {
    std::vector<Entry> entries;
    Token next = 1;
    bool gone = false;
  };

  Token add_entry(Handler handler, const Component* owner) {
    const Token token = state_->next++;
    state_->entries.push_back(Entry{token, std::make_shared<const Handler>(std::move(handler)),
                                    Ref<const Component>(owner), owner != nullptr});
    return token;
  }

  template <class Call>
  void each(Runtime& runtime, const char* hook, Call&& call) const {
    // The state and the snapshot outlive this event if a handler destroys it.
    const std::shared_ptr<State> state = state_;
    const std::vector<Entry> snapshot = state->entries;
    for (const Entry& entry : snapshot) {
      if (state->gone) return;
      if (!registered(*state, entry.token)) continue;
      if (entry.owned && !entry.owner) continue;
      runtime.guard(entry.owner.get_if(), hook, [&] { call(*entry.handler); });
    }
  }

  static bool registered(const State& state, Token token) {
    for (const Entry& e : state.entries) {
      if (e.token == token) return true;
    }
    return false;
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace curb::adnet
