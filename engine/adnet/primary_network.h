#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/adnet/ad_status.h"
#include "engine/adnet/ad_types.h"
#include "engine/adnet/adnet_settings.h"
#include "engine/adnet/call_log.h"
#include "engine/adnet/primary_report.h"
#include "engine/adnet/report_worker.h"
#include "engine/adnet/simulated_network.h"

namespace curb::adnet {

// The primary ad network as its SDK behaves: banner-kind views, interstitials,
// rewarded ads and native ad loaders, each known by id. Every operation is safe
// from any thread; reports reach the listener on the network's own worker
// thread, never on the caller's. Outcomes (fill, failures, latency, rewards)
// come from the settings and a seeded random stream drawn at each call, so the
// same calls give the same reports.
class PrimaryNetwork : public SimulatedNetwork<PrimaryReport, PrimarySettings> {
 public:
  using SimulatedNetwork::SimulatedNetwork;
  ~PrimaryNetwork() { worker_.stop(); }

  // iOS only: pause the app while it is in the background.
  void set_pause_in_background(bool pause);
  void start(const std::string& app_id);

  AdId create_banner(const std::string& ad_unit, AdSize size, AdPosition position);
  AdId create_interstitial(const std::string& ad_unit);
  AdId create_rewarded(const std::string& ad_unit);
  // An ad loader limited to unified native ads; each load that fills delivers
  // a new native ad with its loaded report.
  AdId create_native_loader(const std::string& ad_unit);
  void load(AdId ad, const AdRequest& request);
  bool is_loaded(AdId ad) const;
  void show(AdId ad);
  void hide(AdId ad);
  void destroy(AdId ad);
  // Its holder let it go without destroying it: nothing more is reported for it.
  void release(AdId ad);
  void register_native_view(AdId native_ad, const char* role, const std::string& object_path);

  // What the player does: a full-screen ad's close button, a tap on an ad.
  void close_full_screen();
  void click(AdId ad);

  PrimaryStatus status() const;
  std::vector<ShownAd> shown() const;

 private:
  enum class Phase { idle, loading, loaded, failed, showing, shown };
  struct Ad {
    AdKind kind;
    std::string ad_unit;
    AdSize size;
    AdPosition position = AdPosition::top;
    Phase phase = Phase::idle;
    bool hidden = false;
    double reward_due = -1;  // on the worker's clock, while a rewarded show will earn it
    // Moves on with every load and show, so a report of an earlier one is dropped.
    std::uint64_t generation = 0;
  };
  // Runs under the lock when the report fires; false drops the report.
  using Apply = std::function<bool(Ad&)>;

  AdId create(Ad ad, const std::string& what);
  void report_later(double delay, PrimaryReport report, Apply apply = nullptr);
  void report_now(AdId id, PrimaryReportKind kind, std::string message = "");
  std::string show_full_screen(AdId id, Ad& ad);
  void begin_show(AdId id, Ad& ad);
  void end_show(AdId id, Ad& ad);
  void forget(AdId id, const char* verb);
  bool visible(const Ad& ad) const;
  Ad* find(AdId id);
  const Ad* find(AdId id) const;
  static std::string name(AdId id, const Ad& ad);
  static const char* phase_name(Phase phase);

  std::map<AdId, Ad> ads_;
  AdId next_id_ = 1;
  AdId full_screen_ = 0;
  std::size_t next_native_ = 0;
  bool started_ = false;
  bool pause_in_background_ = false;
  std::string app_id_;
};

}  // namespace curb::adnet
