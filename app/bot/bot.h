#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/bot/eyes.h"
#include "app/bot/hands.h"
#include "app/bot/key_driver.h"
#include "app/bot/keyboard.h"
#include "app/bot/level_result.h"
#include "app/bot/mission_player.h"
#include "app/bot/route_driver.h"
#include "engine/core/runtime.h"

namespace curb::bot {

// The game's own player. Before each frame it looks at the screen and writes
// the control state a person would: through the splash, the menu, the shop
// (buying the next character when the cash allows) and the level selection,
// then each level it was asked for, in level order. A level still locked is
// unlocked the way a player would, by playing the highest open one first.
// Every level it plays ends in one result.
class Bot {
 public:
  using Report = std::function<void(const LevelResult&)>;

  // With `keys`, route levels are driven with the drive keys alone, as a
  // person at the keyboard does; `seed` draws that person's reactions.
  Bot(std::vector<int> levels, Report report, Keyboard* keys = nullptr, std::uint32_t seed = 1);

  // Before a frame: looks, thinks now and then, and sets the controls.
  void before_frame(Runtime& runtime);
  // Every asked level is completed, or the bot gave up.
  bool finished() const { return finished_; }
  bool all_completed() const { return !wanted(); }

 private:
  struct Playing {
    int level = 0;
    double started = 0;
    int cash = 0;
    bool route = false;
  };

  void think(Runtime& runtime, const ButtonsInSight& sight, Hands& hands);
  bool tap_first(const ButtonsInSight& sight, Hands& hands,
                 std::initializer_list<const char*> operations);
  void in_menu(Runtime& runtime, const ButtonsInSight& sight, Hands& hands);
  void in_shop(Runtime& runtime, const ButtonsInSight& sight, Hands& hands);
  void in_level_selection(Runtime& runtime, const ButtonsInSight& sight, Hands& hands);
  void in_mission(Runtime& runtime, const ButtonsInSight& sight, Hands& hands);
  void in_route(Runtime& runtime, const ButtonsInSight& sight, Hands& hands);
  void in_game_over(Runtime& runtime, const ButtonsInSight& sight, Hands& hands);
  void start_level(Runtime& runtime, bool route);
  void end_level(Runtime& runtime, std::string outcome);
  // No level starts from the menus: the asked one cannot be reached.
  void give_up_on_menus();
  // The level to play next: the first asked one not completed.
  std::optional<int> wanted() const;

  std::vector<int> levels_;
  Report report_;
  std::set<int> completed_;
  std::optional<Playing> playing_;
  // Set once the shop has been looked through on this visit to the menu.
  bool shop_settled_ = false;
  int chosen_level_ = 0;
  int failures_ = 0;
  int wait_ = 0;
  // The scene's buttons, looked for again on a new scene and now and then.
  std::vector<Ref<SceneObject>> buttons_;
  std::string buttons_scene_;
  int buttons_age_ = 0;
  // Real seconds when a level last started or ended.
  double last_progress_ = 0;
  bool finished_ = false;
  RouteDriver route_;
  Keyboard* keys_ = nullptr;
  std::uint32_t seed_ = 1;
  KeyDriver key_driver_{1};
  // The running route's seconds in all, and what the game-over screen showed
  // left.
  double level_time_ = 0;
  int time_left_ = 0;
  MissionPlayer mission_;
};

}  // namespace curb::bot
