#include "game/shell/register.h"

#include "engine/scene/schema.h"
#include "game/shell/FinalGameOver.h"

namespace game {

void register_shell_schemas(curb::SchemaRegistry& registry) {
  using F = FinalGameOver;
  registry.add<F>()
      .field("crash", &F::crash)
      .field("timeUp", &F::timeUp)
      .field("levelComplete", &F::levelComplete)
      .field("loading", &F::loading)
      .field("earningTxt", &F::earningTxt)
      .field("timeTxt", &F::timeTxt)
      .field("dialog", &F::dialog)
      .field("levelCompleteClip", &F::levelCompleteClip)
      .field("CrashClip", &F::CrashClip)
      .op("playCrashSound", &F::playCrashSound)
      .op("playCompleteSound", &F::playCompleteSound)
      .op("Restart", &F::Restart)
      .op("mainMenu", &F::mainMenu)
      .op("Next", &F::Next)
      .op("rateuslater", &F::rateuslater)
      .op("rateusnow", &F::rateusnow)
      .op("Wait", &F::Wait)
      .op("Wait1", &F::Wait1)
      .op("Wait2", &F::Wait2);
}

}  // namespace game
