#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/adnet/ad_status.h"
#include "engine/adnet/adnet_settings.h"
#include "engine/adnet/call_log.h"
#include "engine/adnet/primary_ads.h"
#include "engine/adnet/primary_network.h"
#include "engine/adnet/secondary_ads.h"
#include "engine/adnet/secondary_network.h"
#include "engine/core/engine_system.h"
#include "engine/core/runtime.h"

namespace curb::adnet {

// Both ad network simulators as one engine service: the networks with their
// worker threads, the main-thread side the game talks to, the log of calls and
// the state the console and the window read. Frame-locked, the networks' clock
// is the runtime's real time, and what fell due by a frame fires at the end of
// its gui pass, so its handlers run at the start of the next frame. The
// secondary network starts itself on construction.
class AdNetworks : public EngineSystem {
 public:
  AdNetworks(Runtime& runtime, AdnetSettings settings, Pacing pacing);
  ~AdNetworks() override;
  AdNetworks(const AdNetworks&) = delete;
  AdNetworks& operator=(const AdNetworks&) = delete;

  PrimaryAds& primary() { return *primary_; }
  SecondaryAds& secondary() { return *secondary_; }
  // The raw networks, for what the player does to the ads on screen.
  PrimaryNetwork& primary_network() { return primary_network_; }
  SecondaryNetwork& secondary_network() { return secondary_network_; }

  CallLog& calls() { return calls_; }
  AdsStatus status() const;
  // What is on screen, each with the house ad it shows: the primary's ads and
  // the secondary's shows take the house ads in turn.
  std::vector<ShownAd> shown() const;
  // A full-screen ad's close button; a tap on a shown ad.
  void close_full_screen();
  void click(const ShownAd& ad);

  void gui_end() override;

 private:
  FrameClock clock() const;

  Runtime& runtime_;
  const Pacing pacing_;
  const std::vector<HouseAd> house_ads_;
  CallLog calls_;
  PrimaryNetwork primary_network_;
  SecondaryNetwork secondary_network_;
  std::shared_ptr<PrimaryAds> primary_;
  std::shared_ptr<SecondaryAds> secondary_;
};

}  // namespace curb::adnet
