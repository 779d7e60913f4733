/*
 * Loads the scene a run starts in, preparing the store first when that scene was named on the
 * command line.
 */
#include "app/start_scene.h"

#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_loader.h"
#include "game/shell/progress_keys.h"

namespace curb::app {

bool load_start_scene(Runtime& runtime, const Options& options) {
  SceneLoader& loader = runtime.service<SceneLoader>();
  loader.describe_ahead();
  if (!options.scene) return loader.load(loader.manifest().first().name);
  PrefsStore& store = runtime.service<PrefsStore>();
  // Written before the load, and only when the key is missing, so an earlier choice stays.
  if (!store.has(game::keys::kVehicle)) store.set_int(game::keys::kVehicle, 1);
  return loader.load(*options.scene);
}

}  // namespace curb::app
