#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/scene/field_codec.h"

namespace game {

// One timed route level as the level scene describes it: its route of
// checkpoints in driving order, its end point (whose parent is the level's
// route group), its countdown and the points needed at the end point.
struct LevelInfo {
  std::string levelno;
  curb::Ref<curb::SceneObject> startPoint;
  std::vector<curb::Ref<curb::SceneObject>> checkPoints;
  curb::Ref<curb::SceneObject> EndPoint;
  float levelTime = 0;
  int levelscore = 0;
};

}  // namespace game

namespace curb {

// A level record in a scene file is an object of its fields by name; fields
// left out keep their defaults, unknown ones are an error.
template <>
struct FieldCodec<game::LevelInfo> {
  static const char* kind() { return "level record"; }
  static void read(game::LevelInfo& v, const nlohmann::json& j, const RefResolver& r);
  static nlohmann::json write(const game::LevelInfo& v);
  static game::LevelInfo remap(const game::LevelInfo& v, const RefRemap& m);
};

}  // namespace curb
