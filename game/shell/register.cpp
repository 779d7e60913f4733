/*
 * Gives the schema registry the names under which the shell's components offer their fields and
 * methods. Each chain pairs a text with a member pointer, and register_shell_schemas runs through
 * all five component classes. The text is separate from the member, so renaming a member in C++
 * does not rename it here, and odd spellings such as "VehicleSelction" are part of the name. A
 * member left out of a chain cannot be reached through these names, though the code itself may
 * still use it.
 */
#include "game/shell/register.h"

#include "engine/scene/schema.h"
#include "game/shell/FinalGameOver.h"
#include "game/shell/Levelselection.h"
#include "game/shell/MainMenu.h"
#include "game/shell/SplashController.h"
#include "game/shell/VehicleSelection.h"

namespace game {
namespace {

// isfirsttimeplay is left out: it is static and lasts for the run, so it is no setting of one menu
// object. "InHouseAdd" and "Exit" are bound to empty bodies, so calling them does nothing.
void register_main_menu(curb::SchemaRegistry& registry) {
  using M = MainMenu;
  registry.add<M>()
      .field("Loading", &M::Loading)
      .field("loadingbar", &M::loadingbar)
      .field("check", &M::check)
      .field("VehicleSelction", &M::VehicleSelction)
      .field("vehicleselectionscript", &M::vehicleselectionscript)
      .field("MainMenupanel", &M::MainMenupanel)
      .field("mainmenuscript", &M::mainmenuscript)
      .field("click", &M::click)
      .field("exitdialoge", &M::exitdialoge)
      .field("RateUsDialog", &M::RateUsDialog)
      .op("Play", &M::Play)
      .op("RateUsButton", &M::RateUsButton)
      .op("RateUsLink", &M::RateUsLink)
      .op("MoreAppsButton", &M::MoreAppsButton)
      .op("FB", &M::FB)
      .op("ExitDialogYesButton", &M::ExitDialogYesButton)
      .op("ExitDialogNoButton", &M::ExitDialogNoButton)
      .op("InHouseAdd", &M::InHouseAdd)
      .op("Exit", &M::Exit)
      .op("ShowRateDialog", &M::ShowRateDialog)
      .op("playClickSound", &M::playClickSound)
      .op("Wait", &M::Wait);
}

// The operations differ in shape: LoadLevel takes a text, unlockLevels a number, and the two waits
// return a routine. on_shown overwrites levelNum and unlockLevelNum, so values given to these
// fields do not outlast the next showing of the panel.
void register_level_selection(curb::SchemaRegistry& registry) {
  using L = Levelselection;
  registry.add<L>()
      .field("click", &L::click)
      .field("levelButton", &L::levelButton)
      .field("loading", &L::loading)
      .field("loadingbar", &L::loadingbar)
      .field("lockDialog", &L::lockDialog)
      .field("levelSelectionPanel", &L::levelSelectionPanel)
      .field("levelSelectionScript", &L::levelSelectionScript)
      .field("VSPanel", &L::VSPanel)
      .field("VSSScript", &L::VSSScript)
      .field("levelNum", &L::levelNum)
      .field("unlockLevelNum", &L::unlockLevelNum)
      .field("check", &L::check)
      .op("LoadLevel", &L::LoadLevel)
      .op("selectlevel", &L::selectlevel)
      .op("nextButtonFunction", &L::nextButtonFunction)
      .op("OkButtonClick", &L::OkButtonClick)
      .op("BackButton", &L::BackButton)
      .op("unlocklevelbutton", &L::unlocklevelbutton)
      .op("unlockLevels", &L::unlockLevels)
      .op("playClickSound", &L::playClickSound)
      .op("Wait", &L::Wait)
      .op("WaitforBack", &L::WaitforBack);
}

// Prices appear twice, since vehicleprice is what the label shows and the five numbered fields are
// what a purchase charges; a change of price has to reach both. vehicleList and vehicleprice are
// matched by position, so they must keep the same order. A mainCamera given here is replaced in
// on_created, and setLeftRightButtons is not offered, as on_frame calls it with the ends of the
// list.
void register_vehicle_selection(curb::SchemaRegistry& registry) {
  using V = VehicleSelection;
  registry.add<V>()
      .field("click", &V::click)
      .field("SettingsClick", &V::SettingsClick)
      .field("mainCamera", &V::mainCamera)
      .field("isLocked", &V::isLocked)
      .field("totalEarningTxt", &V::totalEarningTxt)
      .field("vehiclepricetxt", &V::vehiclepricetxt)
      .field("cameraOffset", &V::cameraOffset)
      .field("lockedImage", &V::lockedImage)
      .field("activeObjectIdx", &V::activeObjectIdx)
      .field("rightButton", &V::rightButton)
      .field("leftButton", &V::leftButton)
      .field("vehicleList", &V::vehicleList)
      .field("vehicleprice", &V::vehicleprice)
      .field("Vehicle2Price", &V::Vehicle2Price)
      .field("Vehicle3Price", &V::Vehicle3Price)
      .field("Vehicle4Price", &V::Vehicle4Price)
      .field("Vehicle5Price", &V::Vehicle5Price)
      .field("Vehicle6Price", &V::Vehicle6Price)
      .field("unlockDialog", &V::unlockDialog)
      .field("insuficientCash", &V::insuficientCash)
      .field("buyBtn", &V::buyBtn)
      .field("loading", &V::loading)
      .field("loadingbar", &V::loadingbar)
      .field("check", &V::check)
      .field("vehcicleselectionPanel", &V::vehcicleselectionPanel)
      .field("vehicleSelectionScript", &V::vehicleSelectionScript)
      .field("mainMenuPanel", &V::mainMenuPanel)
      .field("mainMenuScript", &V::mainMenuScript)
      .field("LevelSelectionPanel", &V::LevelSelectionPanel)
      .field("LevelSelectionScript", &V::LevelSelectionScript)
      .op("RightFun", &V::RightFun)
      .op("LeftFun", &V::LeftFun)
      .op("NextBtnFun", &V::NextBtnFun)
      .op("BackButtonFun", &V::BackButtonFun)
      .op("showDialogs", &V::showDialogs)
      .op("UnlockYesFun", &V::UnlockYesFun)
      .op("UnlockNoBtn", &V::UnlockNoBtn)
      .op("CashOKBtnFun", &V::CashOKBtnFun)
      .op("showAd", &V::showAd)
      .op("GiveReward", &V::GiveReward)
      .op("setLocks", &V::setLocks)
      .op("unlockFunction", &V::unlockFunction)
      .op("playClickSound", &V::playClickSound)
      .op("SettingsClickSound", &V::SettingsClickSound)
      .op("waitforNext11", &V::waitforNext11)
      .op("waitforback", &V::waitforback);
}

// Restart, mainMenu and Next put up the loading overlay before they start their routines. The
// three waits offered beside them only pause and load, so calling one directly shows no overlay,
// and Wait2 by itself does not advance the level.
void register_game_over(curb::SchemaRegistry& registry) {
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

}  // namespace

// The only function here visible outside; the helpers above stay private to this source, so a new
// shell component needs its registration called from here.
void register_shell_schemas(curb::SchemaRegistry& registry) {
  // The splash has no fields to fill. Its one method is registered because on_started schedules it
  // by this name.
  registry.add<SplashController>().op("LoadSplash", &SplashController::LoadSplash);
  register_main_menu(registry);
  register_level_selection(registry);
  register_vehicle_selection(registry);
  register_game_over(registry);
}

}  // namespace game
