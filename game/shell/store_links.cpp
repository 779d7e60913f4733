/*
 * Turns the links section into four strings. The section is checked first, then each entry; the
 * first bad one throws, so no half-filled result is returned.
 */
#include "game/shell/store_links.h"

#include <stdexcept>

namespace game {
namespace {

std::string link(const nlohmann::json& section, const char* name) {
  const auto found = section.find(name);
  if (found == section.end()) return {};
  // A key present with a null value is not missing: it fails here.
  if (!found->is_string()) {
    throw std::runtime_error(std::string("settings: links.") + name + " must be a link (text)");
  }
  return found->get<std::string>();
}

}  // namespace

StoreLinks StoreLinks::from_json(const nlohmann::json& links_section) {
  if (!links_section.is_object()) throw std::runtime_error("settings: links must be an object");
  // Filled by position, so this order must match the field order in StoreLinks.
  return {link(links_section, "store"), link(links_section, "developer"),
          link(links_section, "social"), link(links_section, "gameOverRate")};
}

}  // namespace game
