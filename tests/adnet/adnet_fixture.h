/*
 * Gives the ad network tests settings without delays, a recorder of reports and a fixture that
 * owns the runtime and the networks. A test changes settings first and then calls start(), which
 * builds AdNetworks from them; primary(), secondary() and logged() go through nets and need that
 * call before them. Seen hooks itself into the events of an ad.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/adnet/ad_handles.h"
#include "engine/adnet/ad_networks.h"
#include "engine/core/runtime.h"

namespace curb::adnet {

inline constexpr const char* kTestDevice = "0123456789ABCDEF0123456789ABCDEF";
inline constexpr const char* kAppId = "secret-secondary-app-id";
inline constexpr const char* kSignature = "secret-secondary-signature";

// Every delay zero, every full-screen ad open until closed by hand.
inline AdnetSettings instant_settings() {
  AdnetSettings s;
  s.primary.load_seconds = 0;
  s.primary.show_seconds = 0;
  s.primary.reward_seconds = 0;
  s.secondary.app_id = kAppId;
  s.secondary.app_signature = kSignature;
  s.secondary.start_seconds = 0;
  s.secondary.load_seconds = 0;
  s.secondary.show_seconds = 0;
  return s;
}

// Reports as they reach the game, with the thread each one ran on.
struct Seen {
  // Both vectors grow together in add(), so threads[i] is the thread that delivered reports[i].
  std::vector<std::string> reports;
  std::vector<std::thread::id> threads;

  void add(std::string report) {
    reports.push_back(std::move(report));
    threads.push_back(std::this_thread::get_id());
  }
  auto note(std::string report) {
    // The handler holds a pointer to this Seen, which must outlive the events it is added to.
    return [this, report = std::move(report)] { add(report); };
  }
  auto note_text(std::string report) {
    return
        [this, report = std::move(report)](const std::string& text) { add(report + ": " + text); };
  }
  void watch(AdEvents& ad, const std::string& name) {
    ad.on_loaded.add(note(name + " loaded"));
    ad.on_failed_to_load.add(note_text(name + " failed to load"));
    ad.on_opening.add(note(name + " opening"));
    ad.on_closed.add(note(name + " closed"));
    ad.on_left_application.add(note(name + " left application"));
  }
  void watch(RewardedAd& ad, const std::string& name) {
    ad.on_loaded.add(note(name + " loaded"));
    ad.on_failed_to_load.add(note_text(name + " failed to load"));
    ad.on_opening.add(note(name + " opening"));
    ad.on_failed_to_show.add(note_text(name + " failed to show"));
    ad.on_earned_reward.add([this, name](const Reward& r) {
      add(name + " reward " + r.type + " " + std::to_string(r.amount));
    });
    ad.on_closed.add(note(name + " closed"));
  }
};

class AdnetTest : public ::testing::Test {
 protected:
  // A second call builds the new networks before the old ones are released; tests that loop over
  // cases let their ad handles go out of scope before calling it again.
  void start() { nets = std::make_unique<AdNetworks>(rt, settings, Pacing::frame_locked); }
  PrimaryAds& primary() { return nets->primary(); }
  SecondaryAds& secondary() { return nets->secondary(); }
  static AdRequest request() { return AdRequest::Builder().add_test_device(kTestDevice).build(); }
  bool logged(const std::string& line) const {
    for (const std::string& l : nets->calls().lines()) {
      // The whole line has to match, prefix and ad number included.
      if (l == line) return true;
    }
    return false;
  }

  AdnetSettings settings = instant_settings();
  Runtime rt;
  // Declared after rt, so the networks are destroyed before the runtime they were built on.
  std::unique_ptr<AdNetworks> nets;
  Seen seen;
  const std::thread::id main_thread = std::this_thread::get_id();
};

}  // namespace curb::adnet
