/*
 * Plays the game from its screen: before_frame runs a thought once every few frames, and think
 * hands it to the handler for the screen it finds, which taps, steers or waits. What must last
 * between thoughts sits in members, above all playing_, which is set by start_level and cleared by
 * end_level, and so outlives the change from a route to its game-over screen. end_level books the
 * outcome, reports it and decides whether the run is over. The lowest asked level not yet
 * completed guides both the choice of level and the end of the run.
 */
#include "app/bot/bot.h"

#include <algorithm>

#include "app/bot/eyes.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/label.h"
#include "game/mission/GameManager.h"
#include "game/mission/HudCameraScript.h"
#include "game/shell/FinalGameOver.h"
#include "game/shell/Levelselection.h"
#include "game/shell/MainMenu.h"
#include "game/shell/VehicleSelection.h"
#include "game/shell/progress_keys.h"
#include "game/world/LookAtCheckPoint.h"

namespace curb::bot {
namespace {

// A player's pace: a look every few frames, a moment after each tap for the
// screen to answer.
constexpr int kThinkFrames = 6;
// Written over the kThinkFrames that before_frame has already set, so the next thought comes 8
// frames after a tap instead of 6.
constexpr int kAfterTapFrames = 8;
// A level that takes longer than this has the bot lost; it says so and stops.
constexpr double kGiveUpSeconds = 900;
// Failures in a row, on whichever level was played; a completed level sets the count back to zero.
constexpr int kTriesPerLevel = 3;
// Thoughts between two searches for the scene's buttons.
constexpr int kButtonsAge = 20;
// Menus that lead to no level for this long lead nowhere.
constexpr double kLostSeconds = 120;

template <class T>
T* shown_component(const Runtime& runtime) {
  return runtime.find_component<T>();
}

int cash(const Runtime& runtime) {
  return runtime.service<PrefsStore>().get_int(game::keys::kTotalEarning);
}

// The level button's first child is its lock.
bool locked(const game::Levelselection& selection, int level) {
  // Level 0 wraps to a huge index, so the size check calls it locked, like a level past the last
  // button.
  const auto index = static_cast<std::size_t>(level - 1);
  if (index >= selection.levelButton.size()) return true;
  const SceneObject& button = selection.levelButton[index]->object();
  return button.child_count() == 0 || button.child(0).active_self();
}

}  // namespace

Bot::Bot(std::vector<int> levels, Report report, Keyboard* keys, std::uint32_t seed)
    : levels_(std::move(levels)), report_(std::move(report)), keys_(keys), seed_(seed) {
  std::sort(levels_.begin(), levels_.end());
  levels_.erase(std::unique(levels_.begin(), levels_.end()), levels_.end());
  finished_ = levels_.empty();
}

void Bot::before_frame(Runtime& runtime) {
  // Runs on every frame, ahead of the return below, because held keys must act between thoughts
  // too.
  if (keys_ && game::HudCameraScript::instance) keys_->before_frame(runtime);
  // The count starts at 0, so the first frame thinks at once; from 6, five frames pass and the
  // sixth thinks.
  if (finished_ || --wait_ > 0) return;
  wait_ = kThinkFrames;
  // Within one scene a list serves 20 more thoughts, and the 21st makes it again.
  if (runtime.scene_name() != buttons_scene_ || ++buttons_age_ > kButtonsAge) {
    buttons_ = every_button(runtime);
    buttons_scene_ = runtime.scene_name();
    buttons_age_ = 0;
  }
  Hands hands(runtime.input());
  think(runtime, ButtonsInSight(runtime, buttons_), hands);
}

void Bot::think(Runtime& runtime, const ButtonsInSight& sight, Hands& hands) {
  // Under an ad neither the handlers nor the two time limits below are reached.
  if (full_screen_ad(runtime)) return hands.let_go();
  if (playing_ && runtime.time().time() - playing_->started > kGiveUpSeconds) {
    end_level(runtime, "stuck");
    // end_level alone would allow another try after a first failure; a stuck level ends the run at
    // once.
    finished_ = true;
    return;
  }
  if (!playing_ && runtime.time().real_time() - last_progress_ > kLostSeconds) {
    return give_up_on_menus();
  }
  if (game::GameManager::instance) return in_mission(runtime, sight, hands);
  if (game::HudCameraScript::instance) return in_route(runtime, sight, hands);
  if (runtime.find_component<game::FinalGameOver>()) return in_game_over(runtime, sight, hands);
  if (runtime.find_component<game::MainMenu>(true)) return in_menu(runtime, sight, hands);
  hands.let_go();  // the splash, a loading screen
}

// The order of the names is their priority, and at most one button is tapped. False means none
// could be reached, and the hands are left as they were.
bool Bot::tap_first(const ButtonsInSight& sight, Hands& hands,
                    std::initializer_list<const char*> operations) {
  for (const char* operation : operations) {
    const auto at = sight.find(operation);
    if (!at) continue;
    hands.let_go();
    hands.tap(*at);
    wait_ = kAfterTapFrames;
    return true;
  }
  return false;
}

void Bot::in_menu(Runtime& runtime, const ButtonsInSight& sight, Hands& hands) {
  hands.let_go();
  // Dialogs first: they lie over the panels.
  if (tap_first(sight, hands,
                {"UnlockYesFun", "CashOKBtnFun", "OkButtonClick", "ExitDialogNoButton", "Close"})) {
    return;
  }
  if (shown_component<game::Levelselection>(runtime))
    return in_level_selection(runtime, sight, hands);
  if (shown_component<game::VehicleSelection>(runtime)) return in_shop(runtime, sight, hands);
  // Neither panel is up, so the next visit to the shop looks through it afresh.
  shop_settled_ = false;
  tap_first(sight, hands, {"Play"});
}

// Along the shop to the first character not owned: bought when the cash is
// enough, else back to the last one owned, and on with that one.
void Bot::in_shop(Runtime& runtime, const ButtonsInSight& sight, Hands& hands) {
  const auto* shop = shown_component<game::VehicleSelection>(runtime);
  // One step a thought: RightFun until a character is for sale or there is no further to go. With
  // 500 in cash a price of 499 is bought, while 500 sends the bot back with LeftFun.
  if (!shop_settled_) {
    if (sight.find("showDialogs")) {
      // The shop sells only for more cash than the price.
      if (number_in(shop->vehiclepricetxt->text) < number_in(shop->totalEarningTxt->text)) {
        tap_first(sight, hands, {"showDialogs"});
        return;
      }
      // Without this the next thought would step right again, back to the character it cannot
      // afford.
      shop_settled_ = true;
      tap_first(sight, hands, {"LeftFun"});
      return;
    }
    if (tap_first(sight, hands, {"RightFun"})) return;
    shop_settled_ = true;
  }
  tap_first(sight, hands, {"NextBtnFun"});
}

void Bot::in_level_selection(Runtime& runtime, const ButtonsInSight& sight, Hands& hands) {
  const auto* selection = shown_component<game::Levelselection>(runtime);
  const auto level = wanted();
  if (!level) return;
  // If 5 is wanted and only 1 to 3 are open, the pick falls to 3, and 5 stays wanted until it is
  // itself completed. Level 1 is picked without a look at its lock.
  int pick = *level;
  while (pick > 1 && locked(*selection, pick)) --pick;
  const auto at = sight.find("LoadLevel", pick);
  if (!at) return;
  chosen_level_ = pick;
  hands.tap(*at);
  wait_ = kAfterTapFrames;
}

void Bot::in_mission(Runtime& runtime, const ButtonsInSight& sight, Hands& hands) {
  const game::GameManager& manager = *game::GameManager::instance;
  if (!playing_) start_level(runtime, false);
  if (shown(manager.LevelComplete) || shown(manager.LevelFailed)) {
    hands.let_go();
    if (playing_) end_level(runtime, shown(manager.LevelComplete) ? "completed" : "failed");
    // end_level may just have finished the run, and then the panel is left as it is.
    if (!finished_) tap_first(sight, hands, {"MenuFunction"});
    return;
  }
  if (tap_first(sight, hands,
                {"ObjectiveOk", "DriveCarOk", "DriveBackOk", "FightObjeciveOk", "AfterFightOk",
                 "SkipIntro"})) {
    return;
  }
  mission_.play(runtime, manager, sight, hands);
}

void Bot::in_route(Runtime& runtime, const ButtonsInSight& sight, Hands& hands) {
  if (!playing_) start_level(runtime, true);
  const game::HudCameraScript& hud = *game::HudCameraScript::instance;
  // Worked out again at each thought while the pointer is there, so the last value is still at
  // hand on the game-over screen. A 60 second level with 2 checkpoints reached has 60 + 2 ×
  // kCheckPointSeconds.
  if (SceneObject* car = route_car(hud)) {
    const auto* pointer = car->get_in_children<game::LookAtCheckPoint>();
    const auto& record = at(hud.levels, static_cast<std::size_t>(hud.levelpref - 1));
    if (pointer) {
      level_time_ =
          record.levelTime + game::LookAtCheckPoint::kCheckPointSeconds * pointer->reached();
    }
  }
  // At the keyboard the gas ends the intro.
  if (keys_) return key_driver_.drive(runtime, *keys_);
  if (tap_first(sight, hands, {"skipintro"})) return;
  route_.drive(runtime, hands);
}

void Bot::in_game_over(Runtime& runtime, const ButtonsInSight& sight, Hands& hands) {
  hands.let_go();
  // playing_ still holds the route just driven and is kept until a panel tells the outcome; only
  // after that do thoughts tap the way out.
  if (playing_) {
    // The screen pays and shows its panel once it has started.
    const auto& screen = *runtime.find_component<game::FinalGameOver>();
    if (const auto* time = screen.timeTxt->get<Label>()) time_left_ = number_in(time->text);
    if (shown(screen.levelComplete)) {
      end_level(runtime, "completed");
    } else if (shown(screen.crash)) {
      end_level(runtime, "crashed");
    } else if (shown(screen.timeUp)) {
      end_level(runtime, "time up");
    }
    return;
  }
  if (!finished_) tap_first(sight, hands, {"rateuslater", "mainMenu"});
}

// The drivers and the mission player remember things between thoughts, so every try gets new ones.
// With seed 1, level 2 draws its key reactions from 7981 on a first try and from 7982 after one
// failure.
void Bot::start_level(Runtime& runtime, bool route) {
  last_progress_ = runtime.time().real_time();
  playing_ = Playing{chosen_level_, runtime.time().time(), cash(runtime), route};
  route_ = RouteDriver{};
  // Another try is another person's hands.
  key_driver_ =
      KeyDriver(seed_ * 7919u + static_cast<std::uint32_t>(chosen_level_ * 31 + failures_));
  level_time_ = 0;
  time_left_ = 0;
  mission_ = MissionPlayer{};
}

// Call it only while playing_ is set: it is read here without a check, then cleared.
void Bot::end_level(Runtime& runtime, std::string outcome) {
  // The hands leave the keyboard with the level.
  if (keys_) key_driver_.let_go(*keys_);
  LevelResult r;
  r.level = playing_->level;
  r.route = playing_->route;
  r.outcome = std::move(outcome);
  r.game_time = runtime.time().time() - playing_->started;
  r.score = keys_ ? key_driver_.score() : route_.score();
  r.target = keys_ ? key_driver_.target() : route_.target();
  r.time_left = time_left_;
  r.level_time = level_time_;
  r.kills = mission_.kills();
  r.cash_earned = cash(runtime) - playing_->cash;
  playing_.reset();
  last_progress_ = runtime.time().real_time();
  if (r.completed()) {
    completed_.insert(r.level);
    failures_ = 0;
  } else if (++failures_ >= kTriesPerLevel) {
    finished_ = true;
  }
  // A level completed only to open a higher one leaves that one wanted, so the run goes on.
  if (!wanted()) finished_ = true;
  report_(r);
}

void Bot::give_up_on_menus() {
  LevelResult r;
  r.level = wanted().value_or(0);
  r.outcome = "not reached";
  // The level is still wanted, so all_completed() stays false.
  finished_ = true;
  report_(r);
}

std::optional<int> Bot::wanted() const {
  for (int level : levels_) {
    if (!completed_.count(level)) return level;
  }
  return std::nullopt;
}

}  // namespace curb::bot
