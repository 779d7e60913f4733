#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/adnet/ad_status.h"
#include "engine/adnet/adnet_settings.h"
#include "engine/adnet/call_log.h"
#include "engine/adnet/report_worker.h"
#include "engine/adnet/secondary_report.h"
#include "engine/adnet/simulated_network.h"

namespace curb::adnet {

// The secondary ad network as its SDK behaves: it starts itself with its own
// credentials, caches and shows interstitials at named locations, and asks
// before it displays one. Every operation is safe from any thread; reports
// reach the listener on the network's own worker thread.
class SecondaryNetwork : public SimulatedNetwork<SecondaryReport, SecondarySettings> {
 public:
  using SimulatedNetwork::SimulatedNetwork;
  ~SecondaryNetwork() { worker_.stop(); }
  // The app has launched: the network starts itself, which takes the start time
  // of the settings and ends with the initialised report.
  void boot();

  bool is_initialized() const;
  void set_auto_cache(bool on);
  void set_data_use_consent(DataUseConsent consent);
  void cache_interstitial(const std::string& location);
  void show_interstitial(const std::string& location);
  // The answer to a display question, from whichever thread it was decided on.
  void answer(std::uint64_t question, bool display);

  // What the player does to the interstitial on screen.
  void close_shown();
  void click_shown();
  // Sends `report` as if the network had decided to: the reports that no
  // operation the game uses leads to (rewarded videos, click confirmation),
  // for tests and the console.
  void inject(SecondaryReport report);

  SecondaryStatus status() const;
  std::optional<ShownAd> shown() const;

 private:
  enum class Phase { none, caching, cached, asking, showing };
  struct Location {
    Phase phase = Phase::none;
    // Moves on with every cache and show, so an event of an earlier one is dropped.
    std::uint64_t generation = 0;
    std::uint64_t question = 0;
  };

  void begin_caching(const std::string& name, Location& location);
  void begin_show(const std::string& name, Location& location);
  void end_show(const std::string& name, Location& location);
  void report_now(SecondaryReportKind kind, const std::string& location, std::string error = "");
  static const char* phase_name(Phase phase);

  bool booted_ = false;
  bool initialized_ = false;
  bool auto_cache_ = false;
  std::optional<DataUseConsent> consent_;
  std::map<std::string, Location> locations_;
  std::string shown_;  // the location on screen; empty when none is
  std::uint64_t shows_ = 0;
  std::uint64_t next_question_ = 1;
};

}  // namespace curb::adnet
