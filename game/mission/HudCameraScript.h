#pragma once

#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/instance_ref.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "game/mission/LevelInfo.h"
#include "game/vehicle/SmoothFollowCSharp.h"

namespace game {

// The HUD of a timed route level: places the chosen vehicle at the level's
// start, runs and shows the countdown, shows the score against the target,
// switches the three camera views and ends the level as complete, time up or
// skipped. The checkpoint route reaches it through `instance`.
class HudCameraScript : public curb::Component {
 public:
  static constexpr const char* kTypeName = "HudCameraScript";
  static constexpr double kLoadSeconds = 2.0;
  static constexpr int kCompletionEarning = 150;

  // The HUD of the running level; set when its object is created, never cleared.
  static inline curb::InstanceRef<HudCameraScript> instance;

  curb::Ref<curb::SceneObject> pauseMenu;
  curb::Ref<curb::SceneObject> OutSideCamera;
  curb::Ref<curb::SceneObject> target;
  curb::Ref<curb::Toggle> settingtoggle;
  curb::Ref<curb::SceneObject> buttoncontrols;
  bool isPause = false;
  bool gameOver = false;
  // The camera view the next switch applies: 1, 2 or 3.
  int cameraPosition = 0;
  // Seconds left on the level countdown.
  float mytime = 0;
  curb::Ref<curb::Label> timeRemaning;
  curb::SoundClip click;
  curb::Ref<curb::SceneObject> Loading;
  std::vector<curb::Ref<curb::SceneObject>> Spawnpoints;
  curb::Ref<curb::SceneObject> loaderspawnobj;
  curb::Ref<curb::SceneObject> Loader;
  std::vector<curb::Ref<curb::SceneObject>> BicycleList;
  int levelpref = 0;
  curb::Ref<SmoothFollowCSharp> smoothFollowScript;
  curb::Ref<curb::SceneObject> skipintrobtn;
  std::vector<LevelInfo> levels;
  curb::Ref<curb::Label> scoreshow;
  int scoress = 0;
  curb::Ref<curb::Label> totalpoints;

  void on_created() override;
  void on_started() override;
  void on_frame() override;

  void switchCameraFunction();
  void ResetCar1();
  void PauseButton();
  void pauseFunction();
  void resumeFunction();
  void skipLevelButtonClick();
  void skipLevelNoButton();
  void skipLevelyesButton();
  void objectiveokbutton();
  void skipintro();
  void restart();
  void Menu();
  void SettingTootgle();
  void playClickSound();
  void LevelComplete();
  void TimeOver();

  curb::Routine Wait();
  curb::Routine menuWait();

 private:
  void count_down();
  // Writes "Earning", "Time" and "GameOver" in that order and loads "Game Over" now.
  void end_level(int earning, int time, const char* reason);
  curb::SceneObject& route_group() const;
  curb::Routine load_after_wait(const char* scene);
};

}  // namespace game
