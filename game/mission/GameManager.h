#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/instance_ref.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

namespace curb {
class Joystick;
class OnFootControl;
}  // namespace curb

namespace game {

// The mission level's manager: owns the level's panels, cameras and control
// sets and steps the level through its objectives. World components, the
// conversation and the dialogs' buttons call into it.
class GameManager : public curb::Component {
 public:
  static constexpr const char* kTypeName = "GameManager";
  static constexpr double kSitSeconds = 2.0;
  static constexpr double kNextLevelSeconds = 2.0;

  // The running level's manager; set when its object is created, cleared when
  // it is destroyed.
  static inline curb::InstanceRef<GameManager> instance;

  curb::Ref<curb::SceneObject> LoadedCharacter;
  curb::Ref<curb::Slider> loadingbar;
  int index = 0;
  int levelpref = 0;
  int totalEarning = 0;
  curb::Ref<curb::SceneObject> Skip;
  bool skipcomm = false;
  curb::Ref<curb::Label> EarningText;
  std::vector<curb::Ref<curb::SceneObject>> characters;
  std::vector<curb::Ref<curb::SceneObject>> cars;
  std::vector<curb::Ref<curb::SceneObject>> standingCharacter;
  curb::Ref<curb::SceneObject> PauseMenu;
  curb::Ref<curb::SceneObject> LevelComplete;
  curb::Ref<curb::SceneObject> LevelFailed;
  curb::Ref<curb::SceneObject> AllControls;
  curb::Ref<curb::SceneObject> PauseButton;
  curb::Ref<curb::SceneObject> Loading;
  curb::Ref<curb::SceneObject> BagText;
  curb::Ref<curb::SceneObject> CameraMain;
  curb::Ref<curb::SceneObject> Camera2;
  curb::Ref<curb::SceneObject> Canvasp;
  curb::Ref<curb::SceneObject> canvaso;
  curb::Ref<curb::SceneObject> player;
  curb::Ref<curb::SceneObject> EnemyTarget;
  int parkingcount = 0;
  curb::Ref<curb::SceneObject> PlayerControl;
  curb::Ref<curb::SceneObject> VehicleControl;
  curb::Ref<curb::SceneObject> EnemyPlace;
  curb::Ref<curb::SceneObject> JoyStick;
  curb::Ref<curb::SceneObject> FightBtn;
  curb::Ref<curb::SceneObject> objectivedialoge;

  void on_created() override;
  void on_frame() override;

  // Objective dialogs' accept buttons.
  void ObjectiveOk();
  void DriveCarOk();
  void DriveBackOk();
  void FightObjeciveOk();
  void AfterFightOk();
  void SkipIntro();

  // Pause and result panels.
  void PauseFunction();
  void ResumeFunction();
  void MenuFunction();
  void RestartFunction();
  void Next();
  void LevelCompleteFunction();
  void LevelFailedFUnction();

  curb::Routine waitforsit();
  curb::Routine waitformenu();
  curb::Routine waitforRestart();
  curb::Routine WaitFornext();

  // The on-foot control of the chosen character, by "Vehicle" read now.
  curb::OnFootControl& selected_control() const;
  // Hides both sides of every conversation line.
  void hide_conversation() const;

 private:
  curb::Joystick& joystick() const;
  void recentre_joystick() const;
  curb::Routine load_with_bar(std::string scene);
};

}  // namespace game
