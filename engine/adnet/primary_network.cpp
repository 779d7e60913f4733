/*
 * Simulates the primary network by keeping a record per ad and turning each call into reports that
 * the worker delivers later. Public calls take the mutex, change the record, log a line and queue
 * reports, while the private helpers rely on their caller holding that mutex. An ad moves from
 * idle through loading to loaded or failed, and a full-screen ad goes on to showing and shown,
 * after which it needs another load. The phase changes that depend on time are made when their
 * report fires, if the ad still exists and its generation has not moved on.
 */
#include "engine/adnet/primary_network.h"

#include <algorithm>

namespace curb::adnet {
namespace {
const char* const kNotReady = "The ad is not ready to be shown.";
const char* const kBusy = "Another ad is being shown.";
}  // namespace

void PrimaryNetwork::set_pause_in_background(bool pause) {
  std::lock_guard lock(mutex_);
  pause_in_background_ = pause;
  note(std::string("pause in background ") + (pause ? "on" : "off"));
}

void PrimaryNetwork::start(const std::string& app_id) {
  std::lock_guard lock(mutex_);
  started_ = true;
  app_id_ = app_id;
  note("start " + app_id);
}

AdId PrimaryNetwork::create_banner(const std::string& ad_unit, AdSize size, AdPosition position) {
  return create(Ad{AdKind::banner, ad_unit, size, position}, " " + std::to_string(size.width) +
                                                                 "x" + std::to_string(size.height) +
                                                                 " at " + position_name(position));
}

AdId PrimaryNetwork::create_interstitial(const std::string& ad_unit) {
  return create(Ad{AdKind::interstitial, ad_unit, {}}, "");
}

AdId PrimaryNetwork::create_rewarded(const std::string& ad_unit) {
  return create(Ad{AdKind::rewarded, ad_unit, {}}, "");
}

AdId PrimaryNetwork::create_native_loader(const std::string& ad_unit) {
  return create(Ad{AdKind::native, ad_unit, {}}, " (unified native ads)");
}

AdId PrimaryNetwork::create(Ad ad, const std::string& what) {
  std::lock_guard lock(mutex_);
  // Ids start at 1 and are never reused, so 0 can mean no ad in full_screen_, and a late report
  // cannot reach a newer ad.
  const AdId id = next_id_++;
  note(name(id, ad) + " create " + ad.ad_unit + what);
  ads_.emplace(id, std::move(ad));
  return id;
}

void PrimaryNetwork::load(AdId id, const AdRequest& request) {
  std::lock_guard lock(mutex_);
  Ad* ad = find(id);
  if (!ad) return;
  std::string line = name(id, *ad) + " load";
  for (const std::string& device : request.test_devices()) line += " (test device " + device + ")";
  if (ad->phase == Phase::showing) {
    note(line + ": it is showing");
    return;
  }
  note(line);

  // Reloading a loaded ad makes it unready at once. If load runs twice before the first report,
  // that report holds generation 1 while the ad is at 2, so only the second load is reported.
  ad->phase = Phase::loading;
  const std::uint64_t generation = ++ad->generation;
  PrimaryReport report{id, PrimaryReportKind::loaded};
  // The fill is tested only for loads that did not fail outright: with a failure rate of 0.2 and a
  // fill rate of 0.5, about 20% fail, 40% find no ad and 40% load. Reordering these tests changes
  // what a given seed produces.
  if (chance(settings_.failure_rate)) {
    report.kind = PrimaryReportKind::failed_to_load;
    report.message = settings_.failure_message;
  } else if (!chance(settings_.fill_rate)) {
    report.kind = PrimaryReportKind::failed_to_load;
    report.message = settings_.no_fill_message;
  } else if (ad->kind == AdKind::native) {
    // The native ad draws its id from the same counter but gets no entry in ads_, so find()
    // returns null for it. Contents rotate: with three, successive fills take 0, 1, 2, then 0
    // again.
    report.native_ad = next_id_++;
    report.native = settings_.native_ads[next_native_++ % settings_.native_ads.size()];
  }
  const bool filled = report.kind == PrimaryReportKind::loaded;
  // The outcome is already decided, but the phase changes only as the report fires, so is_loaded()
  // stays false for the whole of load_seconds.
  report_later(settings_.load_seconds, std::move(report), [generation, filled](Ad& a) {
    if (a.generation != generation) return false;
    a.phase = filled ? Phase::loaded : Phase::failed;
    return true;
  });
}

bool PrimaryNetwork::is_loaded(AdId id) const {
  std::lock_guard lock(mutex_);
  const Ad* ad = find(id);
  return ad && ad->phase == Phase::loaded;
}

void PrimaryNetwork::show(AdId id) {
  std::lock_guard lock(mutex_);
  Ad* ad = find(id);
  if (!ad) return;
  std::string line = name(id, *ad) + " show";
  if (ad->kind == AdKind::banner) {
    // Only the flag changes, so show() may come before the load has finished and the banner
    // appears once it fills.
    ad->hidden = false;
  } else if (ad->kind != AdKind::native) {
    line += show_full_screen(id, *ad);
  }
  note(line);
}

// What went wrong, if anything, for the call log.
std::string PrimaryNetwork::show_full_screen(AdId id, Ad& ad) {
  const bool rewarded = ad.kind == AdKind::rewarded;
  // The phase is tested first, so a second show() of the ad now on screen is refused as not ready,
  // not as busy.
  const char* refusal = ad.phase != Phase::loaded ? kNotReady : full_screen_ ? kBusy : nullptr;
  if (refusal) {
    if (rewarded) report_now(id, PrimaryReportKind::failed_to_show, refusal);
    return ad.phase != Phase::loaded ? ": not loaded" : ": another ad is showing";
  }
  if (rewarded && chance(settings_.show_failure_rate)) {
    // A failed show uses up the loaded ad, but full_screen_ is untouched, so another ad can still
    // be shown.
    ad.phase = Phase::shown;
    report_now(id, PrimaryReportKind::failed_to_show, settings_.show_failure_message);
    return ": failed";
  }
  begin_show(id, ad);
  return "";
}

void PrimaryNetwork::begin_show(AdId id, Ad& ad) {
  ad.phase = Phase::showing;
  const std::uint64_t generation = ++ad.generation;
  full_screen_ = id;
  report_now(id, PrimaryReportKind::opening);
  // The reward and the ad's own end belong to this show only: a close() before
  // them cancels them.
  auto still_showing = [generation](Ad& a) {
    return a.generation == generation && a.phase == Phase::showing;
  };
  // Clears the value a previous show may have left, since shown() takes zero or more as a running
  // countdown.
  ad.reward_due = -1;
  if (ad.kind == AdKind::rewarded && settings_.reward_granted) {
    ad.reward_due = worker_.now() + settings_.reward_seconds;
    PrimaryReport reward{id, PrimaryReportKind::earned_reward};
    reward.reward = settings_.reward;
    // Queued before the close on purpose: by default both are due after 5 s, and a close applied
    // first would advance the generation and drop the reward. For the same reason, a reward due
    // later than the ad's own close is never earned.
    report_later(settings_.reward_seconds, std::move(reward), still_showing);
  }
  if (settings_.show_seconds > 0) {
    report_later(settings_.show_seconds, PrimaryReport{id, PrimaryReportKind::closed},
                 [this, id, still_showing](Ad& a) {
                   if (!still_showing(a)) return false;
                   end_show(id, a);
                   return true;
                 });
  }
}

void PrimaryNetwork::end_show(AdId id, Ad& ad) {
  ad.phase = Phase::shown;
  // Invalidates whatever this show still has queued, such as its reward or its timed close.
  ++ad.generation;
  if (full_screen_ == id) full_screen_ = 0;
}

void PrimaryNetwork::close_full_screen() {
  std::lock_guard lock(mutex_);
  // With nothing showing this looks up 0, which no ad has, and gets null.
  Ad* ad = find(full_screen_);
  if (!ad) {
    note("close: nothing is showing");
    return;
  }
  // Copied because end_show() zeroes full_screen_ while the closed report still needs the id.
  const AdId id = full_screen_;
  note(name(id, *ad) + " close");
  end_show(id, *ad);
  // This report carries no generation check, so it goes out although end_show() has just moved the
  // generation on; the timed close is dropped, leaving one closed report.
  report_now(id, PrimaryReportKind::closed);
}

void PrimaryNetwork::click(AdId id) {
  std::lock_guard lock(mutex_);
  Ad* ad = find(id);
  if (!ad) return;
  const std::string line = name(id, *ad) + " click";
  if (ad->kind == AdKind::banner && visible(*ad)) {
    // The ad opens over the app, sends the player out, and closes on return.
    note(line);
    report_now(id, PrimaryReportKind::opening);
    report_now(id, PrimaryReportKind::left_application);
    report_now(id, PrimaryReportKind::closed);
  } else if (id == full_screen_ && ad->kind == AdKind::interstitial) {
    note(line);
    report_now(id, PrimaryReportKind::left_application);
  } else {
    note(line + ": not on screen");
  }
}

void PrimaryNetwork::hide(AdId id) {
  std::lock_guard lock(mutex_);
  Ad* ad = find(id);
  if (!ad) return;
  ad->hidden = true;
  note(name(id, *ad) + " hide");
}

void PrimaryNetwork::destroy(AdId id) {
  std::lock_guard lock(mutex_);
  forget(id, " destroy");
}

void PrimaryNetwork::release(AdId id) {
  std::lock_guard lock(mutex_);
  forget(id, " drop");
}

// A destroyed or dropped ad leaves the screen at once and its reports, pending
// ones included, are never delivered.
void PrimaryNetwork::forget(AdId id, const char* verb) {
  const Ad* ad = find(id);
  if (!ad) return;
  note(name(id, *ad) + verb);
  // Without this, the erased ad's id would stay in full_screen_ and every later full-screen show
  // would be refused as busy.
  if (full_screen_ == id) full_screen_ = 0;
  ads_.erase(id);
}

void PrimaryNetwork::register_native_view(AdId native_ad, const char* role,
                                          const std::string& object_path) {
  note("native-ad#" + std::to_string(native_ad) + " register " + role + " " + object_path);
}

void PrimaryNetwork::report_now(AdId id, PrimaryReportKind kind, std::string message) {
  PrimaryReport report{id, kind};
  report.message = std::move(message);
  report_later(0, std::move(report));
}

void PrimaryNetwork::report_later(double delay, PrimaryReport report, Apply apply) {
  // Read before the report is moved from. When the report fires the ad is looked up again by id,
  // because a pointer kept from now could dangle after forget().
  const AdId id = report.ad;
  SimulatedNetwork::report_later(delay, std::move(report), [this, id, apply = std::move(apply)] {
    Ad* ad = find(id);
    return ad && (!apply || apply(*ad));
  });
}

bool PrimaryNetwork::visible(const Ad& ad) const {
  // A banner that reloads leaves the screen until it fills again, and stays off if that load
  // fails.
  return ad.kind == AdKind::banner && ad.phase == Phase::loaded && !ad.hidden;
}

PrimaryStatus PrimaryNetwork::status() const {
  std::lock_guard lock(mutex_);
  PrimaryStatus status{started_, app_id_, pause_in_background_, {}};
  for (const auto& [id, ad] : ads_) {
    status.ads.push_back(AdState{name(id, ad), ad.kind, ad.ad_unit, phase_name(ad.phase),
                                 visible(ad), ad.size, ad.position});
  }
  return status;
}

std::vector<ShownAd> PrimaryNetwork::shown() const {
  std::lock_guard lock(mutex_);
  std::vector<ShownAd> shown;
  for (const auto& [id, ad] : ads_) {
    if (!visible(ad) && id != full_screen_) continue;
    ShownAd& s = shown.emplace_back(ShownAd{settings_.kNetwork,
                                            name(id, ad),
                                            ad.kind,
                                            id,
                                            id == full_screen_,
                                            ad.size,
                                            ad.position,
                                            {},
                                            std::nullopt});
    if (id == full_screen_ && ad.reward_due >= 0) {
      // Two seconds into a 5 s wait this gives 3. reward_due is not cleared when the reward is
      // earned, so the countdown then rests at 0 until the ad closes.
      s.reward_in = std::max(0.0, ad.reward_due - worker_.now());
    }
  }
  return shown;
}

PrimaryNetwork::Ad* PrimaryNetwork::find(AdId id) {
  auto it = ads_.find(id);
  // Map entries do not move when others are added or erased, so the pointer holds until this ad is
  // erased, provided the mutex stays held.
  return it == ads_.end() ? nullptr : &it->second;
}

const PrimaryNetwork::Ad* PrimaryNetwork::find(AdId id) const {
  auto it = ads_.find(id);
  return it == ads_.end() ? nullptr : &it->second;
}

std::string PrimaryNetwork::name(AdId id, const Ad& ad) {
  return std::string(kind_name(ad.kind)) + "#" + std::to_string(id);
}

const char* PrimaryNetwork::phase_name(Phase phase) {
  switch (phase) {
    case Phase::idle:
      return "idle";
    case Phase::loading:
      return "loading";
    case Phase::loaded:
      return "loaded";
    case Phase::failed:
      return "failed";
    case Phase::showing:
      return "showing";
    case Phase::shown:
      return "shown";
  }
  return "?";
}

}  // namespace curb::adnet
