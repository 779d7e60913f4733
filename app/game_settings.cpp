#include "app/game_settings.h"

#include <fstream>
#include <sstream>

#include "app/startup.h"
#include "engine/adnet/ad_networks.h"
#include "engine/adnet/adnet_settings.h"
#include "game/ads/MedaitionSetting.h"

namespace curb::app {

nlohmann::json read_settings(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw StartupError("settings " + file.string() + ": cannot read the file");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return nlohmann::json::parse(text.str(), nullptr, true, true);
  } catch (const nlohmann::json::parse_error& e) {
    throw StartupError("settings " + file.string() + ": " + e.what());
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

}  // namespace curb::app
