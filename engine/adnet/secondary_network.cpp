/*
 * Moves each named location through its phases: none, caching, cached, asking, showing, then none
 * again. The public operations take the lock and check the state, while the begin and end steps
 * expect the lock to be held already, since the mutex is not recursive. Reports are never
 * delivered from inside an operation: they are queued on the worker, which calls the listener with
 * the lock released, so a handler may call back in. A show changes phase before its reports go
 * out, whereas a load's outcome is applied on the worker just before its report.
 */
#include "engine/adnet/secondary_network.h"

namespace curb::adnet {
namespace {
const char* const kStarted = "Success";
const char* const kBadCredentials = "InvalidCredentials";

const char* consent_name(DataUseConsent consent) {
  return consent == DataUseConsent::behavioural ? "behavioural" : "non-behavioural";
}
}  // namespace

// The first call wins and later ones return at once. initialized_ changes only when the report
// fires, so cache and show calls made before then are refused, not kept for later. Without
// credentials the report still goes out, but with the error status, and initialized_ stays false.
void SecondaryNetwork::boot() {
  std::lock_guard lock(mutex_);
  if (booted_) return;
  booted_ = true;
  // The credentials are checked, never written anywhere.
  const bool valid = !settings_.app_id.empty() && !settings_.app_signature.empty();
  note(std::string("starting") + (valid ? "" : " without credentials"));
  SecondaryReport report{SecondaryReportKind::initialized, "", valid ? kStarted : kBadCredentials};
  report_later(settings_.start_seconds, std::move(report), [this, valid] {
    initialized_ = valid;
    return true;
  });
}

bool SecondaryNetwork::is_initialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

void SecondaryNetwork::set_auto_cache(bool on) {
  std::lock_guard lock(mutex_);
  auto_cache_ = on;
  note(std::string("auto cache ") + (on ? "on" : "off"));
}

void SecondaryNetwork::set_data_use_consent(DataUseConsent consent) {
  std::lock_guard lock(mutex_);
  consent_ = consent;
  note(std::string("consent ") + consent_name(consent));
}

void SecondaryNetwork::cache_interstitial(const std::string& name) {
  std::lock_guard lock(mutex_);
  const std::string line = "cache interstitial at " + name;
  if (!initialized_) {
    note(line + ": not initialised");
    return;
  }
  Location& location = locations_[name];
  if (location.phase != Phase::none) {
    note(line + ": already " + phase_name(location.phase));
    return;
  }
  note(line);
  begin_caching(name, location);
}

// Needs the lock. The outcome is drawn here, not when the load ends, so the random stream is used
// up in the order of the calls, whatever the worker's timing.
void SecondaryNetwork::begin_caching(const std::string& name, Location& location) {
  location.phase = Phase::caching;
  const std::uint64_t generation = ++location.generation;
  const bool filled = chance(settings_.fill_rate);
  SecondaryReport report{filled ? SecondaryReportKind::interstitial_cached
                                : SecondaryReportKind::interstitial_failed_to_load,
                         name, filled ? "" : settings_.load_error};
  // Returning false drops the report along with the phase change. The phase is set before the
  // listener hears of it, so a handler that shows the ad on the cached report finds it ready, and
  // one that retries after a failure finds the location at none.
  report_later(settings_.load_seconds, std::move(report), [this, name, generation, filled] {
    Location& l = locations_[name];
    if (l.generation != generation) return false;
    l.phase = filled ? Phase::cached : Phase::none;
    return true;
  });
}

void SecondaryNetwork::show_interstitial(const std::string& name) {
  std::lock_guard lock(mutex_);
  const std::string line = "show interstitial at " + name;
  if (!initialized_) {
    note(line + ": not initialised");
    return;
  }
  Location& location = locations_[name];
  if (location.phase != Phase::cached) {
    note(line + (location.phase == Phase::none ? ": nothing cached"
                                               : std::string(": ") + phase_name(location.phase)));
    return;
  }
  note(line);
  location.phase = Phase::asking;
  // A fresh number for every question, counted from 1, so a late or repeated answer to an earlier
  // one matches nothing, and neither does 0, the number of a report that was never given one.
  location.question = next_question_++;
  SecondaryReport question(SecondaryReportKind::should_display_interstitial, name);
  question.question = location.question;
  report_later(0, std::move(question));
}

void SecondaryNetwork::answer(std::uint64_t question, bool display) {
  std::lock_guard lock(mutex_);
  for (auto& [name, location] : locations_) {
    if (location.phase != Phase::asking || location.question != question) continue;
    note("display interstitial at " + name + (display ? ": yes" : ": no"));
    if (display) {
      begin_show(name, location);
    } else {
      // A refusal keeps the ad: the location can be shown again, with a new question, without
      // another load.
      location.phase = Phase::cached;
    }
    return;
  }
}

void SecondaryNetwork::begin_show(const std::string& name, Location& location) {
  location.phase = Phase::showing;
  // A first cache makes the generation 1 and its show 2. If the player closes the ad, it becomes
  // 3, so the timer below, still holding 2, cannot end a later show at the same location.
  const std::uint64_t generation = ++location.generation;
  shown_ = name;
  ++shows_;
  report_now(SecondaryReportKind::will_display_video, name);
  report_now(SecondaryReportKind::interstitial_displayed, name);
  // With no show time the ad stays up until close_shown().
  if (settings_.show_seconds <= 0) return;
  // Scheduled directly, not through report_later(), because end_show() queues reports of its own.
  // The worker calls this without the lock, so it is taken here.
  worker_.schedule(settings_.show_seconds, [this, name, generation] {
    std::lock_guard lock(mutex_);
    Location& l = locations_[name];
    if (l.generation == generation && l.phase == Phase::showing) end_show(name, l);
  });
}

// Needs the lock. Dismissed is queued before closed, and both before any new load, so the listener
// hears them in that order.
void SecondaryNetwork::end_show(const std::string& name, Location& location) {
  location.phase = Phase::none;
  ++location.generation;
  shown_.clear();
  report_now(SecondaryReportKind::interstitial_dismissed, name);
  report_now(SecondaryReportKind::interstitial_closed, name);
  if (!auto_cache_) return;
  note("auto cache interstitial at " + name);
  begin_caching(name, location);
}

void SecondaryNetwork::close_shown() {
  std::lock_guard lock(mutex_);
  if (shown_.empty()) {
    note("close: nothing is showing");
    return;
  }
  // A copy, because end_show() takes the name by reference and clears shown_ before it uses the
  // name.
  const std::string name = shown_;
  note("close interstitial at " + name);
  end_show(name, locations_[name]);
}

void SecondaryNetwork::click_shown() {
  std::lock_guard lock(mutex_);
  if (shown_.empty()) {
    note("click: nothing is showing");
    return;
  }
  note("click interstitial at " + shown_);
  report_now(SecondaryReportKind::interstitial_clicked, shown_);
  if (!settings_.click_record_error.empty()) {
    report_now(SecondaryReportKind::click_failed_to_record, shown_, settings_.click_record_error);
  }
}

// Changes no phase and needs no boot: only the listener sees the effect.
void SecondaryNetwork::inject(SecondaryReport report) {
  std::lock_guard lock(mutex_);
  note("inject " + std::string(report_hook(report.kind)) +
       (report.location.empty() ? "" : " at " + report.location));
  report_later(0, std::move(report));
}

void SecondaryNetwork::report_now(SecondaryReportKind kind, const std::string& location,
                                  std::string error) {
  report_later(0, SecondaryReport{kind, location, std::move(error)});
}

SecondaryStatus SecondaryNetwork::status() const {
  std::lock_guard lock(mutex_);
  SecondaryStatus status{
      initialized_, auto_cache_, consent_ ? consent_name(*consent_) : "none", {}};
  // A location is listed from its first cache or show after the start, even a show refused because
  // nothing was cached.
  for (const auto& [name, location] : locations_) {
    status.locations.push_back(LocationState{name, phase_name(location.phase)});
  }
  return status;
}

std::optional<ShownAd> SecondaryNetwork::shown() const {
  std::lock_guard lock(mutex_);
  if (shown_.empty()) return std::nullopt;
  return ShownAd{settings_.kNetwork, shown_, AdKind::interstitial, shows_, true, {},
                 AdPosition::top,    {},     std::nullopt};
}

const char* SecondaryNetwork::phase_name(Phase phase) {
  switch (phase) {
    case Phase::none:
      return "none";
    case Phase::caching:
      return "caching";
    case Phase::cached:
      return "cached";
    case Phase::asking:
      return "asking";
    case Phase::showing:
      return "showing";
  }
  return "?";
}

}  // namespace curb::adnet
