#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/instance_ref.h"
#include "engine/core/ref.h"

namespace game {

// The level's score on the player's vehicle: props driven into add 10 or 20
// points once each (a scored prop is re-tagged "Untagged") and flash a
// feedback object for a second.
class GetPoints : public curb::Component {
 public:
  static constexpr const char* kTypeName = "GetPoints";
  static constexpr double kFeedbackSeconds = 1.0;

  int score = 0;
  static inline curb::InstanceRef<GetPoints> instance;
  curb::Ref<curb::SceneObject> foot;
  curb::Ref<curb::SceneObject> tri;
  curb::Ref<curb::SceneObject> vlc;
  curb::Ref<curb::SceneObject> prefab;
  std::vector<curb::Ref<curb::SceneObject>> footballs;

  void on_created() override;
  void on_started() override;
  void on_trigger_enter(const curb::Contact& contact) override;
  void on_collision_enter(const curb::Contact& contact) override;
  curb::Routine off();

 private:
  enum class Extra { None, LooseFootball, LooseCards, LeaveEffect };
  struct Row {
    const char* tag;
    int points;
    curb::Ref<curb::SceneObject> GetPoints::*feedback;
    Extra extra;
  };
  void score_rows(curb::SceneObject& other, const Row* rows, std::size_t count);
  void score_one(curb::SceneObject& other, const Row& row);
  void apply(Extra extra, curb::SceneObject& other);
};

}  // namespace game
