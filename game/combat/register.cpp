/*
 * Tells the schema registry which combat components exist and which of their fields and methods
 * can be reached by name. register_combat_schemas is the entry point and passes the same registry
 * to two helpers, one for the player's fight and its level data, the other for enemies.
 */
#include "game/combat/register.h"

#include "engine/scene/schema.h"
#include "game/combat/BagInstantiate.h"
#include "game/combat/EnemyController.h"
#include "game/combat/Fight.h"
#include "game/combat/HitEnemy.h"
#include "game/combat/Level12Data.h"
#include "game/combat/Level7Data.h"
#include "game/combat/Player.h"

namespace game {

namespace {

// Covers Fight and the two data holders it reads, the bags and the dealing points.
void register_fight(curb::SchemaRegistry& registry) {
  using F = Fight;
  // Each string is separate from the member it stands beside: renaming a member in C++ leaves the
  // registered name as it was, and changing the string breaks whatever looks it up. Kick1 to Kick4
  // are listed because animation clip events call them; the routines are started from code and are
  // left out.
  registry.add<F>()
      .field("anim", &F::anim)
      .field("Enemyanim", &F::Enemyanim)
      .field("check", &F::check)
      .field("health", &F::health)
      .field("Enemy", &F::Enemy)
      .field("HealthSlider", &F::HealthSlider)
      .field("noenemiesdead", &F::noenemiesdead)
      .field("totalenemies", &F::totalenemies)
      .op("Kick1FightBtn", &F::Kick1FightBtn)
      .op("Kick2FightBtn", &F::Kick2FightBtn)
      .op("Kick3FightBtn", &F::Kick3FightBtn)
      .op("Kick4FightBtn", &F::Kick4FightBtn)
      .op("FightCheck", &F::FightCheck)
      .op("Kick1", &F::Kick1)
      .op("Kick2", &F::Kick2)
      .op("Kick3", &F::Kick3)
      .op("Kick4", &F::Kick4);
  using B = BagInstantiate;
  registry.add<B>()
      .field("Bag", &B::Bag)
      .field("Bag2", &B::Bag2)
      .field("Bag3", &B::Bag3)
      .field("MMIcon", &B::MMIcon)
      .field("index", &B::index);
  using L = Level12Data;
  registry.add<L>()
      .field("index", &L::index)
      .field("DealingPoints", &L::DealingPoints)
      .field("mmicon", &L::mmicon);
}

void register_enemies(curb::SchemaRegistry& registry) {
  using E = EnemyController;
  // Runtime state such as check and dead is registered along with the tuning values. The private
  // timer flag is not, so it starts from its default of false.
  registry.add<E>()
      .field("agent", &E::agent)
      .field("Player", &E::Player)
      .field("check", &E::check)
      .field("Anim", &E::Anim)
      .field("PlayerAnim", &E::PlayerAnim)
      .field("health", &E::health)
      .field("HealthSlider", &E::HealthSlider)
      .field("DecreaseHealth", &E::DecreaseHealth)
      .field("playerRoot", &E::playerRoot)
      .field("deathSoundClips", &E::deathSoundClips)
      .field("MMIcon", &E::MMIcon)
      .field("speed", &E::speed)
      .field("item", &E::item)
      .field("dead", &E::dead)
      .op("HitPlayer", &E::HitPlayer)
      .op("OnHit", &E::OnHit)
      .op("DestroyFunction", &E::DestroyFunction);
  using H = HitEnemy;
  registry.add<H>()
      .field("agent", &H::agent)
      .field("playerRoot", &H::playerRoot)
      .field("deathSoundClips", &H::deathSoundClips);
  registry.add<Level7Data>().field("dealingpoint", &Level7Data::dealingpoint);
}

}  // namespace

void register_combat_schemas(curb::SchemaRegistry& registry) {
  // This is the movement component, not the EnemyController field of the same name.
  registry.add<Player>()
      .field("moveSpeed", &Player::moveSpeed)
      .field("rotationSpeed", &Player::rotationSpeed);
  register_fight(registry);
  register_enemies(registry);
}

}  // namespace game
