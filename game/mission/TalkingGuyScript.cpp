#include "game/mission/TalkingGuyScript.h"

#include "engine/core/runtime.h"
#include "engine/kits/minimap_target_icon.h"
#include "game/mission/GameManager.h"

namespace game {

namespace {

// Counted from the arrival, in real seconds: the lines go on while paused.
struct Timetable {
  static constexpr double kFirstWait = 4;
  static constexpr double kAfterContact0 = 3;
  static constexpr double kAfterPlayer1 = 4;
  static constexpr double kAfterContact1 = 8;
  static constexpr double kAfterPlayer2 = 2;
  static constexpr double kDebriefFirstWait = 5;
  static constexpr double kAfterContact3 = 6;
  static constexpr double kAfterPlayer4 = 9;
  static constexpr double kAfterContact4 = 2;
};

// The camera switch at the end waits in game time.
constexpr double kCameraSeconds = 2;

}  // namespace

void TalkingGuyScript::on_started() {
  instance = this;
  anim = object().get<curb::Animator>();
}

void TalkingGuyScript::show_player(long line, bool shown) {
  curb::at(PlayerText, line)->object().set_active(shown);
}

void TalkingGuyScript::show_contact(long line, bool shown) {
  curb::at(OponentText, line)->object().set_active(shown);
}

curb::Routine TalkingGuyScript::waitfor1() {
  // The arrival count is read once, when the conversation starts.
  if (GameManager::instance->parkingcount <= 1) return briefing();
  return debriefing();
}

curb::Routine TalkingGuyScript::briefing() {
  GameManager& gm = *GameManager::instance;
  // Each step's skippable part and its wait happen only while not skipped;
  // once skipped, the remaining steps run at once without them.
  // The contact's first line shows even after a skip during the first wait
  // (the next steps hide it again), but not when skipped before the start.
  const bool skipped_at_start = gm.skipcomm;
  if (!gm.skipcomm) co_await curb::wait_real_seconds(Timetable::kFirstWait);
  if (!skipped_at_start) show_contact(0, true);
  if (!gm.skipcomm) co_await curb::wait_real_seconds(Timetable::kAfterContact0);
  show_player(0, false);
  if (!gm.skipcomm) {
    show_player(1, true);
    co_await curb::wait_real_seconds(Timetable::kAfterPlayer1);
  }
  show_contact(0, false);
  if (!gm.skipcomm) {
    show_contact(1, true);
    co_await curb::wait_real_seconds(Timetable::kAfterContact1);
  }
  show_player(1, false);
  if (!gm.skipcomm) {
    show_player(2, true);
    co_await curb::wait_real_seconds(Timetable::kAfterPlayer2);
  }
  show_contact(1, false);
  if (!gm.skipcomm) {
    show_contact(2, true);
    start_routine(waitforcamera());
  }
}

curb::Routine TalkingGuyScript::waitforcamera() {
  co_await curb::wait_seconds(kCameraSeconds);
  GameManager& gm = *GameManager::instance;
  if (gm.skipcomm) co_return;
  gm.CameraMain->set_active(true);
  gm.Camera2->set_active(false);
  gm.player->set_active(false);
  gm.canvaso->set_active(false);
  gm.Canvasp->set_active(false);
  curb::MinimapTargetIcon::of(runtime()).target = gm.EnemyTarget;
  show_contact(2, false);
  show_player(2, false);
}

curb::Routine TalkingGuyScript::debriefing() {
  for (long line = 0; line <= 2; ++line) show_contact(line, false);
  for (long line = 0; line <= 2; ++line) show_player(line, false);
  co_await curb::wait_real_seconds(Timetable::kDebriefFirstWait);
  show_contact(3, true);
  co_await curb::wait_real_seconds(Timetable::kAfterContact3);
  show_player(3, false);
  show_player(4, true);
  co_await curb::wait_real_seconds(Timetable::kAfterPlayer4);
  show_contact(3, false);
  show_contact(4, true);
  co_await curb::wait_real_seconds(Timetable::kAfterContact4);
  start_routine(waitforcamera2());
}

curb::Routine TalkingGuyScript::waitforcamera2() {
  co_await curb::wait_seconds(kCameraSeconds);
  GameManager& gm = *GameManager::instance;
  gm.CameraMain->set_active(true);
  gm.Camera2->set_active(false);
  gm.player->set_active(false);
  gm.canvaso->set_active(false);
  show_contact(4, false);
  show_player(4, false);
  gm.AllControls->set_active(false);
  gm.LevelCompleteFunction();
}

void TalkingGuyScript::Talk1() {
  anim->set_bool("Talk", true);
}
void TalkingGuyScript::Talk2() {
  anim->set_bool("Talk", true);
}
void TalkingGuyScript::Talk3() {
  anim->set_bool("Talk", true);
}

}  // namespace game
