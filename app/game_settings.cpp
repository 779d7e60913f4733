#include "app/game_settings.h"

#include <fstream>
#include <sstream>

#include "app/startup.h"
#include "engine/adnet/ad_networks.h"
#include "engine/adnet/adnet_settings.h"
#include "engine/scene/json_file.h"
#include "engine/scene/scene_issue.h"
#include "game/ads/MedaitionSetting.h"
#include "game/shell/store_links.h"

namespace curb::app {

nlohmann::json read_settings(const std::filesystem::path& file) {
  const std::string shown = "settings " + file.string();
  std::ifstream in(file);
  if (!in) throw StartupError(shown + ": cannot read the file");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return parse_content_json(text.str(), shown);
  } catch (const SceneFileError& e) {
    throw StartupError(e.what());
  }
}

void start_ads(Runtime& runtime, const nlohmann::json& settings, adnet::Pacing pacing) {
  try {
    game::MedaitionSetting::load(settings.value("ads", nlohmann::json::object()));
    auto networks =
        adnet::AdnetSettings::from_json(settings.value("adnet", nlohmann::json::object()));
    runtime.provide(std::make_unique<adnet::AdNetworks>(runtime, std::move(networks), pacing));
  } catch (const std::exception& e) {
    throw StartupError(e.what());
  }
}

void start_links(Runtime& runtime, const nlohmann::json& settings) {
  try {
    runtime.provide(std::make_unique<game::StoreLinks>(
        game::StoreLinks::from_json(settings.value("links", nlohmann::json::object()))));
  } catch (const std::exception& e) {
    throw StartupError(e.what());
  }
}

}  // namespace curb::app
