#pragma once

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/session_value.h"
#include "engine/ui/slider.h"

namespace game {

// The main menu panel: Play, the links, the rating prompt that comes back
// every third showing until the player rates, and the exit dialog on the
// back key. Play leads to the vehicle selection after a paced loading bar.
class MainMenu : public curb::Component {
 public:
  static constexpr const char* kTypeName = "MainMenu";

  // False at launch, true after the first Play of the run; never stored.
  static inline curb::SessionValue<bool> isfirsttimeplay{false};

  curb::Ref<curb::SceneObject> Loading;
  curb::Ref<curb::Slider> loadingbar;
  bool check = false;
  curb::Ref<curb::SceneObject> VehicleSelction;
  curb::Ref<curb::SceneObject> vehicleselectionscript;
  curb::Ref<curb::SceneObject> MainMenupanel;
  curb::Ref<curb::SceneObject> mainmenuscript;
  curb::SoundClip click;
  curb::Ref<curb::SceneObject> exitdialoge;
  curb::Ref<curb::SceneObject> RateUsDialog;

  void on_shown() override;
  void on_started() override;
  void on_frame() override;

  void Play();
  void RateUsButton();
  void RateUsLink();
  void MoreAppsButton();
  void FB();
  void ExitDialogYesButton();
  void ExitDialogNoButton();
  void InHouseAdd() {}
  void Exit() {}
  void ShowRateDialog();
  void playClickSound();

  curb::Routine Wait();

 private:
  void rating_prompt();
  void open(const std::string& link);
};

}  // namespace game
