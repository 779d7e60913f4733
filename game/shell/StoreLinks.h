#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace game {

// The store pages the game opens. Their addresses are settings (the "links"
// section of settings.json), set once at start-up; the device opens only
// http and https addresses.
class StoreLinks {
 public:
  // The page the game-over screen's rate-now button opens.
  static inline std::string gameOverRate;

  // Reads the section's addresses; a std::runtime_error naming a value that is
  // not a text. An address left out stays empty, which the device refuses.
  static void load(const nlohmann::json& links_section);
};

}  // namespace game
