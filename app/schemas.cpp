/*
 * Fills one SchemaRegistry by passing it to the register function of each engine and game module
 * listed here. start_runtime calls this before it makes the SceneLoader. Nothing is discovered
 * automatically: a new module with component types needs its include and its call added here.
 */
#include "app/schemas.h"

#include "engine/anim/anim_schemas.h"
#include "engine/audio/audio_schemas.h"
#include "engine/kits/kits_schemas.h"
#include "engine/physics/physics_schemas.h"
#include "engine/ui/ui_schemas.h"
#include "game/ads/register.h"
#include "game/combat/register.h"
#include "game/mission/register.h"
#include "game/shell/register.h"
#include "game/vehicle/register.h"
#include "game/world/register.h"

namespace curb::app {

// Engine pieces first, then the game's folders.
void register_all_schemas(SchemaRegistry& registry) {
  register_anim_schemas(registry);
  register_audio_schemas(registry);
  register_ui_schemas(registry);
  register_kits_schemas(registry);
  register_physics_schemas(registry);
  game::register_ads_schemas(registry);
  game::register_combat_schemas(registry);
  game::register_mission_schemas(registry);
  game::register_shell_schemas(registry);
  game::register_vehicle_schemas(registry);
  game::register_world_schemas(registry);
}

}  // namespace curb::app
