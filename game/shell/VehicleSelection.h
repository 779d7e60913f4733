#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/ads/RewardNotification.h"

namespace game {

// The vehicle selection and shop panel: one of six items standing in the
// scene at a time, the camera gliding to it, items bought with cash (which a
// rewarded ad tops up by 50), Next to the level selection and Back to the menu.
class VehicleSelection : public curb::Component {
 public:
  static constexpr const char* kTypeName = "VehicleSelection";
  static constexpr int kItems = 6;
  static constexpr int kRewardCash = 50;
  static constexpr float kGlideSpeed = 5;
  static constexpr float kCameraBack = 0.4f;

  curb::SoundClip click;
  curb::SoundClip SettingsClick;
  curb::Ref<curb::Camera> mainCamera;
  bool isLocked = false;
  curb::Ref<curb::Label> totalEarningTxt;
  curb::Ref<curb::Label> vehiclepricetxt;
  glm::vec3 cameraOffset{0};
  curb::Ref<curb::SceneObject> lockedImage;
  int activeObjectIdx = 0;
  curb::Ref<curb::SceneObject> rightButton;
  curb::Ref<curb::SceneObject> leftButton;
  std::vector<curb::Ref<curb::SceneObject>> vehicleList;
  // The prices shown; the prices charged are the five fields below.
  std::vector<int> vehicleprice;
  int Vehicle2Price = 0;
  int Vehicle3Price = 0;
  int Vehicle4Price = 0;
  int Vehicle5Price = 0;
  int Vehicle6Price = 0;
  curb::Ref<curb::SceneObject> unlockDialog;
  curb::Ref<curb::SceneObject> insuficientCash;
  curb::Ref<curb::SceneObject> buyBtn;
  curb::Ref<curb::SceneObject> loading;
  curb::Ref<curb::Slider> loadingbar;
  bool check = false;
  curb::Ref<curb::SceneObject> vehcicleselectionPanel;
  curb::Ref<curb::SceneObject> vehicleSelectionScript;
  curb::Ref<curb::SceneObject> mainMenuPanel;
  curb::Ref<curb::SceneObject> mainMenuScript;
  curb::Ref<curb::SceneObject> LevelSelectionPanel;
  curb::Ref<curb::SceneObject> LevelSelectionScript;

  void on_created() override;
  void on_shown() override;
  void on_hidden() override;
  void on_frame() override;

  void RightFun();
  void LeftFun();
  void NextBtnFun();
  void BackButtonFun();
  void showDialogs();
  void UnlockYesFun();
  void UnlockNoBtn();
  void CashOKBtnFun();
  void showAd();
  void GiveReward();

  void setLeftRightButtons(int number, int min, int max);
  void setLocks();
  void unlockFunction();
  void playClickSound();
  void SettingsClickSound();

  curb::Routine waitforNext11();
  curb::Routine waitforback();

 private:
  // The price charged for item `index` (1 to 5).
  int charged_price(int index) const;
  // The ownership key of item `index`: 1 owned, 0 locked.
  int ownership(int index) const;
  void show_item();
  void glide_camera();

  std::optional<RewardNotification::Token> reward_listener_;
};

}  // namespace game
