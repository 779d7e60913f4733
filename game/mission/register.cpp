#include "game/mission/register.h"

#include "engine/scene/schema.h"
#include "game/mission/Timer.h"
#include "game/mission/TypewritterEffectNew.h"
#include "game/mission/TypingEffect.h"

namespace game {

void register_mission_schemas(curb::SchemaRegistry& registry) {
  registry.add<Timer>()
      .field("nextUsage", &Timer::nextUsage)
      .field("delay", &Timer::delay)
      .field("trigerTimer", &Timer::trigerTimer)
      .field("triger", &Timer::triger)
      .field("remaningTime", &Timer::remaningTime)
      .op("showCounter", &Timer::showCounter);
  registry.add<TypingEffect>()
      .field("txt", &TypingEffect::txt)
      .field("story", &TypingEffect::story)
      .op("PlayText", &TypingEffect::PlayText);
  registry.add<TypewritterEffectNew>()
      .field("m_text", &TypewritterEffectNew::m_text)
      .field("m_characterInterval", &TypewritterEffectNew::m_characterInterval)
      .field("m_partialText", &TypewritterEffectNew::m_partialText)
      .field("m_cumulativeDeltaTime", &TypewritterEffectNew::m_cumulativeDeltaTime)
      .field("m_label", &TypewritterEffectNew::m_label);
}

}  // namespace game
