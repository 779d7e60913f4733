/*
 * Binds the mission components' members to text names in the schema registry, fields for data and
 * ops for methods that can be called by name. The strings are separate from the C++ identifiers,
 * so renaming a member leaves its text name as it was, and changing a string breaks whatever uses
 * the old one. Odd spellings such as "LevelFailedFUnction" are therefore part of the contract.
 */
#include "game/mission/register.h"

#include "engine/scene/schema.h"
#include "game/mission/GameManager.h"
#include "game/mission/TalkingGuyScript.h"
#include "game/mission/Timer.h"
#include "game/mission/TypewritterEffectNew.h"
#include "game/mission/TypingEffect.h"

namespace game {

void register_mission_schemas(curb::SchemaRegistry& registry) {
  using G = GameManager;
  // The wait routines of this class have no op here, so they are reached from C++ and not through
  // these names.
  registry.add<G>()
      .field("LoadedCharacter", &G::LoadedCharacter)
      .field("loadingbar", &G::loadingbar)
      .field("index", &G::index)
      .field("levelpref", &G::levelpref)
      .field("totalEarning", &G::totalEarning)
      .field("Skip", &G::Skip)
      .field("skipcomm", &G::skipcomm)
      .field("EarningText", &G::EarningText)
      .field("characters", &G::characters)
      .field("cars", &G::cars)
      .field("standingCharacter", &G::standingCharacter)
      .field("PauseMenu", &G::PauseMenu)
      .field("LevelComplete", &G::LevelComplete)
      .field("LevelFailed", &G::LevelFailed)
      .field("AllControls", &G::AllControls)
      .field("PauseButton", &G::PauseButton)
      .field("Loading", &G::Loading)
      .field("BagText", &G::BagText)
      .field("CameraMain", &G::CameraMain)
      .field("Camera2", &G::Camera2)
      .field("Canvasp", &G::Canvasp)
      .field("canvaso", &G::canvaso)
      .field("player", &G::player)
      .field("EnemyTarget", &G::EnemyTarget)
      .field("parkingcount", &G::parkingcount)
      .field("PlayerControl", &G::PlayerControl)
      .field("VehicleControl", &G::VehicleControl)
      .field("EnemyPlace", &G::EnemyPlace)
      .field("JoyStick", &G::JoyStick)
      .field("FightBtn", &G::FightBtn)
      .field("objectivedialoge", &G::objectivedialoge)
      .op("ObjectiveOk", &G::ObjectiveOk)
      .op("DriveCarOk", &G::DriveCarOk)
      .op("DriveBackOk", &G::DriveBackOk)
      .op("FightObjeciveOk", &G::FightObjeciveOk)
      .op("AfterFightOk", &G::AfterFightOk)
      .op("SkipIntro", &G::SkipIntro)
      .op("PauseFunction", &G::PauseFunction)
      .op("ResumeFunction", &G::ResumeFunction)
      .op("MenuFunction", &G::MenuFunction)
      .op("RestartFunction", &G::RestartFunction)
      .op("Next", &G::Next)
      .op("LevelCompleteFunction", &G::LevelCompleteFunction)
      .op("LevelFailedFUnction", &G::LevelFailedFUnction);
  using T = TalkingGuyScript;
  // on_started() looks up the animator on its own object and overwrites anim, whatever value the
  // field had before.
  registry.add<T>()
      .field("anim", &T::anim)
      .field("PlayerText", &T::PlayerText)
      .field("OponentText", &T::OponentText)
      .op("Talk1", &T::Talk1)
      .op("Talk2", &T::Talk2)
      .op("Talk3", &T::Talk3);
  // Of these fields only nextUsage keeps its value through on_started(), which resets the other
  // four, taking remaningTime from the preferences store.
  registry.add<Timer>()
      .field("nextUsage", &Timer::nextUsage)
      .field("delay", &Timer::delay)
      .field("trigerTimer", &Timer::trigerTimer)
      .field("triger", &Timer::triger)
      .field("remaningTime", &Timer::remaningTime)
      .op("showCounter", &Timer::showCounter);
  // on_created() starts the typing with curb::invoke and the string "PlayText", so this op name
  // must match it. The same method fills txt and story from the label.
  registry.add<TypingEffect>()
      .field("txt", &TypingEffect::txt)
      .field("story", &TypingEffect::story)
      .op("PlayText", &TypingEffect::PlayText);
  // Only m_text and m_characterInterval last as set: creation replaces m_label, and the start
  // clears the partial text and the accumulated time.
  registry.add<TypewritterEffectNew>()
      .field("m_text", &TypewritterEffectNew::m_text)
      .field("m_characterInterval", &TypewritterEffectNew::m_characterInterval)
      .field("m_partialText", &TypewritterEffectNew::m_partialText)
      .field("m_cumulativeDeltaTime", &TypewritterEffectNew::m_cumulativeDeltaTime)
      .field("m_label", &TypewritterEffectNew::m_label);
}

}  // namespace game
