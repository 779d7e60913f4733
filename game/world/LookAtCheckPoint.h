#pragma once

#include "engine/core/component.h"

namespace game {

struct LevelInfo;

// The pointer of a timed route run, riding with the player's vehicle: it faces
// the next checkpoint (the end point after the last one), and its trigger
// volume takes the checkpoints, the end point and the crash volumes. Each
// checkpoint adds 30 seconds; the end point completes the run when the score
// has reached the level's target, and crashes it otherwise.
class LookAtCheckPoint : public curb::Component {
 public:
  static constexpr const char* kTypeName = "LookAtCheckPoint";
  static constexpr float kCheckPointSeconds = 30.0f;
  static constexpr double kSpinUpSeconds = 0.5;
  static constexpr double kCompletionSeconds = 3.5;

  // Spin of the completion display, degrees per second.
  float lerpSpeed = 100.0f;

  // Checkpoints reached so far.
  int reached() const { return count; }

  void on_started() override;
  void on_frame() override;
  void on_trigger_enter(const curb::Contact& contact) override;

  curb::Routine rigidbodycycle();
  curb::Routine waitforlevelComplete();

 private:
  const LevelInfo& level() const;
  // The checkpoint at `count`, or the end point once every checkpoint is behind.
  curb::SceneObject& next_route_object() const;
  void reach_check_point(curb::SceneObject& check_point);
  void reach_end_point();
  void crash();

  int levelPrefs = 0;
  int count = 0;
  bool isGameCompleted = false;
};

}  // namespace game
