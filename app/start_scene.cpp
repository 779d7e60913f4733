/*
 * Settles which scene a run opens on and fills gaps in the store before that scene loads. A level
 * number is read from the scene's name, or failing that worked out from the manifest's entries.
 * Only missing keys are written, so values already stored win.
 */
#include "app/start_scene.h"

#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_loader.h"
#include "game/ads/AdsPluginScript.h"
#include "game/shell/progress_keys.h"

namespace curb::app {

std::optional<int> level_number(const std::string& name) {
  const std::string prefix = "Level";
  // rfind at position 0 matches only a leading prefix; a bare "Level" has no digits and is
  // refused.
  if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return std::nullopt;
  int number = 0;
  for (char c : name.substr(prefix.size())) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

std::optional<int> level_of_scene(const SceneManifest& manifest, const std::string& scene) {
  if (const auto n = level_number(scene)) return n;
  const SceneManifest::Entry* entry = manifest.find(scene);
  if (!entry) return std::nullopt;
  std::optional<int> first;
  std::optional<int> shared;
  for (const auto& other : manifest.entries()) {
    const auto n = level_number(other.name);
    if (!n) continue;
    if (!first || *n < *first) first = n;
    // If Level3 and Level5 use this scene's file, shared ends as 3, whatever order the manifest
    // lists them in.
    if (other.file == entry->file && (!shared || *n < *shared)) shared = n;
  }
  return shared ? shared : first;
}

bool load_start_scene(Runtime& runtime, const Options& options) {
  SceneLoader& loader = runtime.service<SceneLoader>();
  loader.describe_ahead();
  const std::string& first = loader.manifest().first().name;
  // Naming the first scene explicitly acts like naming none: nothing is written to the store.
  if (!options.scene || *options.scene == first) return loader.load(first);
  game::make_ad_service(runtime);
  PrefsStore& store = runtime.service<PrefsStore>();
  if (!store.has(game::keys::kVehicle)) store.set_int(game::keys::kVehicle, 1);
  const auto level = level_of_scene(loader.manifest(), *options.scene);
  if (level && !store.has(game::keys::kLevel)) store.set_int(game::keys::kLevel, *level);
  return loader.load(*options.scene);
}

}  // namespace curb::app
