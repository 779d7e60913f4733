#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace game {

// The addresses the menus open: the game's own store page (rating), the
// maker's developer page in the store (more games) and the maker's social
// page; and the store page the result screen's rating prompt opens, a link
// of its own. Settings (the "links" section), held by the runtime as a service.
struct StoreLinks {
  std::string store;
  std::string developer;
  std::string social;
  std::string gameOverRate;

  // A link left out stays empty (the device refuses to open it, with an error
  // line); a std::runtime_error names one that is not a text.
  static StoreLinks from_json(const nlohmann::json& links_section);
};

}  // namespace game
