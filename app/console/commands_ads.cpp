/*
 * Answers what the ad networks and the device's toasts have recorded since the last `ads`, with
 * the networks' present state beside it.
 */
#include <string>

#include "app/console/commands.h"
#include "app/console/console_error.h"
#include "engine/adnet/ad_networks.h"
#include "engine/device/device.h"

namespace curb::console {
namespace {

Answer ads(Session& s, Args& args) {
  args.end();
  auto* networks = s.runtime.find_service<adnet::AdNetworks>();
  if (!networks) throw ConsoleError("ads: no ad networks in this session");
  Answer calls = Answer::array();
  for (auto& line : networks->calls().take_new()) calls.push_back(std::move(line));
  // Toasts are how the game's ad service tells the player about ads.
  const auto& shown = device(s.runtime).toasts();
  Answer toasts = Answer::array();
  // The start is capped at the list's size, so a list shorter than the mark gives no toasts
  // instead of an index past its end.
  for (std::size_t i = std::min(s.toasts_read, shown.size()); i < shown.size(); ++i) {
    toasts.push_back(shown[i].text);
  }
  // Moves the mark so that the next `ads` starts after these toasts.
  s.toasts_read = shown.size();
  return {{"calls", calls}, {"toasts", toasts}, {"state", to_json(networks->status())}};
}

}  // namespace

void add_ads_commands(CommandTable& table) {
  table["ads"] = {"ads", ads};
}

}  // namespace curb::console
