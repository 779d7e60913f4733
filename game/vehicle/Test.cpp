/*
 * Refreshes the environment lighting once, when the component starts.
 */
#include "game/vehicle/Test.h"

#include "engine/ui/environment_lighting.h"

namespace game {

void Test::on_started() {
  curb::environment_lighting(runtime()).refresh();
}

}  // namespace game
