#include "engine/adnet/secondary_network.h"

namespace curb::adnet {
namespace {
const char* const kPrefix = "secondary: ";
const char* const kStarted = "Success";
const char* const kBadCredentials = "InvalidCredentials";

const char* consent_name(DataUseConsent consent) {
  return consent == DataUseConsent::behavioural ? "behavioural" : "non-behavioural";
}
}  // namespace

SecondaryNetwork::SecondaryNetwork(CallLog& log, SecondarySettings settings, std::uint64_t seed,
                                   Pacing pacing, FrameClock clock)
    : SimulatedNetwork(log, seed),
      settings_(std::move(settings)),
      worker_(pacing, std::move(clock)) {}

void SecondaryNetwork::boot() {
  std::lock_guard lock(mutex_);
  if (booted_) return;
  booted_ = true;
  // The credentials are checked, never written anywhere.
  const bool valid = !settings_.app_id.empty() && !settings_.app_signature.empty();
  log_.write(std::string(kPrefix) + "starting" + (valid ? "" : " without credentials"));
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
  log_.write(std::string(kPrefix) + "auto cache " + (on ? "on" : "off"));
}

void SecondaryNetwork::set_data_use_consent(DataUseConsent consent) {
  std::lock_guard lock(mutex_);
  consent_ = consent;
  log_.write(std::string(kPrefix) + "consent " + consent_name(consent));
}

void SecondaryNetwork::cache_interstitial(const std::string& name) {
  std::lock_guard lock(mutex_);
  const std::string line = kPrefix + ("cache interstitial at " + name);
  if (!initialized_) {
    log_.write(line + ": not initialised");
    return;
  }
  Location& location = locations_[name];
  if (location.phase != Phase::none) {
    log_.write(line + ": already " + phase_name(location.phase));
    return;
  }
  log_.write(line);
  begin_caching(name, location);
}

void SecondaryNetwork::begin_caching(const std::string& name, Location& location) {
  location.phase = Phase::caching;
  const std::uint64_t generation = ++location.generation;
  const bool filled = chance(settings_.fill_rate);
  SecondaryReport report{filled ? SecondaryReportKind::interstitial_cached
                                : SecondaryReportKind::interstitial_failed_to_load,
                         name, filled ? "" : settings_.load_error};
  report_later(settings_.load_seconds, std::move(report), [this, name, generation, filled] {
    Location& l = locations_[name];
    if (l.generation != generation) return false;
    l.phase = filled ? Phase::cached : Phase::none;
    return true;
  });
}

void SecondaryNetwork::show_interstitial(const std::string& name) {
  std::lock_guard lock(mutex_);
  const std::string line = kPrefix + ("show interstitial at " + name);
  if (!initialized_) {
    log_.write(line + ": not initialised");
    return;
  }
  Location& location = locations_[name];
  if (location.phase != Phase::cached) {
    log_.write(line + (location.phase == Phase::none
                           ? ": nothing cached"
                           : std::string(": ") + phase_name(location.phase)));
    return;
  }
  log_.write(line);
  location.phase = Phase::asking;
  location.question = next_question_++;
  SecondaryReport question(SecondaryReportKind::should_display_interstitial, name);
  question.question = location.question;
  report_later(0, std::move(question));
}

void SecondaryNetwork::answer(std::uint64_t question, bool display) {
  std::lock_guard lock(mutex_);
  for (auto& [name, location] : locations_) {
    if (location.phase != Phase::asking || location.question != question) continue;
    log_.write(kPrefix + ("display interstitial at " + name) + (display ? ": yes" : ": no"));
    if (display) {
      begin_show(name, location);
    } else {
      location.phase = Phase::cached;
    }
    return;
  }
}

void SecondaryNetwork::begin_show(const std::string& name, Location& location) {
  location.phase = Phase::showing;
  const std::uint64_t generation = ++location.generation;
  shown_ = name;
  ++shows_;
  report_now(SecondaryReportKind::will_display_video, name);
  report_now(SecondaryReportKind::interstitial_displayed, name);
  if (settings_.show_seconds <= 0) return;
  worker_.schedule(settings_.show_seconds, [this, name, generation] {
    std::lock_guard lock(mutex_);
    Location& l = locations_[name];
    if (l.generation == generation && l.phase == Phase::showing) end_show(name, l);
  });
}

void SecondaryNetwork::end_show(const std::string& name, Location& location) {
  location.phase = Phase::none;
  ++location.generation;
  shown_.clear();
  report_now(SecondaryReportKind::interstitial_dismissed, name);
  report_now(SecondaryReportKind::interstitial_closed, name);
  if (!auto_cache_) return;
  log_.write(kPrefix + ("auto cache interstitial at " + name));
  begin_caching(name, location);
}

void SecondaryNetwork::close_shown() {
  std::lock_guard lock(mutex_);
  if (shown_.empty()) {
    log_.write(std::string(kPrefix) + "close: nothing is showing");
    return;
  }
  const std::string name = shown_;
  log_.write(kPrefix + ("close interstitial at " + name));
  end_show(name, locations_[name]);
}

void SecondaryNetwork::click_shown() {
  std::lock_guard lock(mutex_);
  if (shown_.empty()) {
    log_.write(std::string(kPrefix) + "click: nothing is showing");
    return;
  }
  log_.write(kPrefix + ("click interstitial at " + shown_));
  report_now(SecondaryReportKind::interstitial_clicked, shown_);
  if (!settings_.click_record_error.empty()) {
    report_now(SecondaryReportKind::click_failed_to_record, shown_, settings_.click_record_error);
  }
}

void SecondaryNetwork::inject(SecondaryReport report) {
  std::lock_guard lock(mutex_);
  log_.write(kPrefix + ("inject " + std::string(report_hook(report.kind))) +
             (report.location.empty() ? "" : " at " + report.location));
  report_later(0, std::move(report));
}

void SecondaryNetwork::report_now(SecondaryReportKind kind, const std::string& location,
                                  std::string error) {
  report_later(0, SecondaryReport{kind, location, std::move(error)});
}

void SecondaryNetwork::report_later(double delay, SecondaryReport report,
                                    std::function<bool()> apply) {
  SimulatedNetwork::report_later(worker_, delay, std::move(report), std::move(apply));
}

SecondaryStatus SecondaryNetwork::status() const {
  std::lock_guard lock(mutex_);
  SecondaryStatus status{
      initialized_, auto_cache_, consent_ ? consent_name(*consent_) : "none", {}};
  for (const auto& [name, location] : locations_) {
    status.locations.push_back(LocationState{name, phase_name(location.phase)});
  }
  return status;
}

std::optional<ShownAd> SecondaryNetwork::shown() const {
  std::lock_guard lock(mutex_);
  if (shown_.empty()) return std::nullopt;
  return ShownAd{"secondary",     shown_, AdKind::interstitial, shows_, true, {},
                 AdPosition::top, {},     std::nullopt};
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
