// Feeds one input to the readers of content a player can edit: as a scene file
// (parsed, described with the templates of the test fixtures, checked against
// every schema) and as the settings file. Any crash, hang or sanitizer report
// is a finding; so is an issue that names no file, or one that names no place
// in the file when it is about a part of it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "app/game_settings.h"
#include "app/schemas.h"
#include "app/startup.h"
#include "engine/adnet/adnet_settings.h"
#include "engine/core/scratch_folder.h"
#include "engine/scene/json_file.h"
#include "engine/scene/scene_validate.h"
#include "game/ads/MedaitionSetting.h"

namespace {

using namespace curb;

bool starts_with(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// Problems of the whole file (it cannot be parsed, its top value is a number
// out of range or not an object) are at its top, the empty path; every other
// one must say where it is below.
bool placed(const SceneIssue& issue) {
  if (issue.file.empty()) return false;
  return !issue.path.empty() || starts_with(issue.message, "malformed JSON") ||
         starts_with(issue.message, "number out of range") ||
         starts_with(issue.message, "expected an object");
}

struct Files {
  Files() { app::register_all_schemas(registry); }

  ScratchFolder scratch{"curb-fuzz"};
  std::filesystem::path dir = scratch.path();
  std::filesystem::path scene = dir / "scene.json";
  std::filesystem::path settings = dir / "settings.json";
  SchemaRegistry registry;
};

void write(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

void check_scene(Files& files, std::string_view bytes) {
  write(files.scene, bytes);
  const std::filesystem::path templates_from = CURB_FIXTURES "/scene";
  for (const SceneIssue& issue :
       validate_scene_file(files.registry, files.scene, "scenes/fuzz.json", templates_from)) {
    if (!placed(issue)) __builtin_trap();
  }
}

void check_settings(Files& files, std::string_view bytes) {
  write(files.settings, bytes);
  const std::string shown = "settings " + files.settings.string();
  try {
    const nlohmann::json settings = app::read_settings(files.settings);
    try {
      game::MedaitionSetting::load(settings.value("ads", nlohmann::json::object()));
      adnet::AdnetSettings::from_json(settings.value("adnet", nlohmann::json::object()));
    } catch (const std::runtime_error& e) {
      // What the start prefixes with the file: a place in the settings.
      const std::string_view what = e.what();
      if (!starts_with(what, "/ads") && !starts_with(what, "adnet")) __builtin_trap();
    }
  } catch (const app::StartupError& e) {
    if (!starts_with(e.what(), shown + ": ")) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Files files;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check_scene(files, bytes);
  check_settings(files, bytes);
  return 0;
}
