/*
 * Takes one address from the parsed settings. Both checks throw before the assignment, so a
 * malformed section leaves the earlier address standing.
 */
#include "game/shell/StoreLinks.h"

#include <stdexcept>

namespace game {

void StoreLinks::load(const nlohmann::json& links_section) {
  if (!links_section.is_object()) throw std::runtime_error("links: expected an object");
  const auto it = links_section.find("gameOverRate");
  if (it == links_section.end()) return;
  if (!it->is_string()) throw std::runtime_error("links/gameOverRate: expected a text");
  gameOverRate = it->get<std::string>();
}

}  // namespace game
