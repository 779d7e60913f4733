#pragma once

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// The result screen after a timed route level: pays the earning, shows the
// panel for the game-over reason, unlocks the next level on a completion and
// now and then asks for a rating; then Restart, Main Menu or Next load a scene
// two seconds after their press.
class FinalGameOver : public curb::Component {
 public:
  static constexpr const char* kTypeName = "FinalGameOver";
  static constexpr double kLoadSeconds = 2.0;

  curb::Ref<curb::SceneObject> crash;
  curb::Ref<curb::SceneObject> timeUp;
  curb::Ref<curb::SceneObject> levelComplete;
  curb::Ref<curb::SceneObject> loading;
  curb::Ref<curb::SceneObject> earningTxt;
  curb::Ref<curb::SceneObject> timeTxt;
  curb::Ref<curb::SceneObject> dialog;
  curb::SoundClip levelCompleteClip;
  curb::SoundClip CrashClip;

  void on_started() override;

  void playCrashSound();
  void playCompleteSound();
  void Restart();
  void mainMenu();
  void Next();
  void rateuslater();
  void rateusnow();

  curb::Routine Wait();
  curb::Routine Wait1();
  curb::Routine Wait2();

 private:
  void show_completion();
  curb::Routine load_after_wait(const char* scene);
};

}  // namespace game
