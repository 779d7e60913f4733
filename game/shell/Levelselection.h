#pragma once

#include <string>
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"

namespace game {

// The level selection panel: a grid of level buttons, open up to the highest
// unlocked level and locked above it. An open level is stored and loaded in
// the background with the bar following the load; Back returns to the vehicle
// selection after a paced bar.
class Levelselection : public curb::Component {
 public:
  static constexpr const char* kTypeName = "Levelselection";

  curb::SoundClip click;
  // Element i is level i + 1; each button's first child is its lock overlay.
  std::vector<curb::Ref<curb::Button>> levelButton;
  curb::Ref<curb::SceneObject> loading;
  curb::Ref<curb::Slider> loadingbar;
  curb::Ref<curb::SceneObject> lockDialog;
  curb::Ref<curb::SceneObject> levelSelectionPanel;
  curb::Ref<curb::SceneObject> levelSelectionScript;
  curb::Ref<curb::SceneObject> VSPanel;
  curb::Ref<curb::SceneObject> VSSScript;
  int levelNum = 1;
  int unlockLevelNum = 0;
  bool check = false;

  void on_shown() override;
  void on_frame() override;

  void LoadLevel(const std::string& levelName);
  void selectlevel();
  void nextButtonFunction();
  void OkButtonClick();
  void BackButton();
  void unlocklevelbutton();

  void unlockLevels(int num);
  void playClickSound();

  curb::Routine Wait();
  curb::Routine WaitforBack();

 private:
  bool locked() const { return levelNum > unlockLevelNum; }
};

}  // namespace game
