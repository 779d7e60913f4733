#include "game/mission/register.h"

#include "engine/scene/schema.h"
#include "game/mission/Timer.h"

namespace game {

void register_mission_schemas(curb::SchemaRegistry& registry) {
  registry.add<Timer>()
      .field("nextUsage", &Timer::nextUsage)
      .field("delay", &Timer::delay)
      .field("trigerTimer", &Timer::trigerTimer)
      .field("triger", &Timer::triger)
      .field("remaningTime", &Timer::remaningTime)
      .op("showCounter", &Timer::showCounter);
}

}  // namespace game
