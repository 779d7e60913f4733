/*
 * Builds the numbered names by appending the plain decimal number, without padding.
 */
#include "game/shell/progress_keys.h"

namespace game {

std::string keys::owned_vehicle(int character) {
  return "Vehicle" + std::to_string(character);
}

std::string scenes::level(int number) {
  return "Level" + std::to_string(number);
}

}  // namespace game
