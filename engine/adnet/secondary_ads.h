#pragma once

#include <memory>
#include <string>

#include "engine/adnet/event.h"
#include "engine/adnet/secondary_network.h"
#include "engine/core/runtime.h"

namespace curb::adnet {

// The secondary network as the game sees it, on the main thread: its
// operations, and one handler list for each of its reports. Reports, which the
// network delivers on its worker thread, are handed over through
// Runtime::post_to_main and raised at the start of the next frame. The two
// display questions are asked of their handlers there, and the network obeys
// the answer. The runtime must outlive the network.
class SecondaryAds {
 public:
  static std::shared_ptr<SecondaryAds> create(Runtime& runtime, SecondaryNetwork& network);
  SecondaryAds(const SecondaryAds&) = delete;
  SecondaryAds& operator=(const SecondaryAds&) = delete;

  bool is_initialized() const { return network_.is_initialized(); }
  void set_auto_cache(bool on) { network_.set_auto_cache(on); }
  void set_data_use_consent(DataUseConsent consent) { network_.set_data_use_consent(consent); }
  void cache_interstitial(const std::string& location) { network_.cache_interstitial(location); }
  void show_interstitial(const std::string& location) { network_.show_interstitial(location); }

  using AtLocation = Event<void(const std::string& location)>;
  using Failure = Event<void(const std::string& location, const std::string& error)>;
  using Question = Event<bool(const std::string& location)>;

  Event<void(const std::string& status)> on_initialized;
  Failure on_interstitial_failed_to_load;
  AtLocation on_interstitial_dismissed;
  AtLocation on_interstitial_closed;
  AtLocation on_interstitial_clicked;
  AtLocation on_interstitial_cached;
  Question should_display_interstitial;
  AtLocation on_interstitial_displayed;
  Failure on_click_failed_to_record;
  Failure on_rewarded_video_failed_to_load;
  AtLocation on_rewarded_video_dismissed;
  AtLocation on_rewarded_video_closed;
  AtLocation on_rewarded_video_clicked;
  AtLocation on_rewarded_video_cached;
  Question should_display_rewarded_video;
  Event<void(const std::string& location, int amount)> on_rewarded_video_completed;
  AtLocation on_rewarded_video_displayed;
  Event<void()> on_click_paused_for_confirmation;
  AtLocation on_will_display_video;

 private:
  SecondaryAds(Runtime& runtime, SecondaryNetwork& network)
      : runtime_(runtime), network_(network) {}
  void deliver(const SecondaryReport& report);

  Runtime& runtime_;
  SecondaryNetwork& network_;
};

}  // namespace curb::adnet
