/*
 * Carries the secondary network's reports from its worker thread to the main thread and raises
 * each on the matching handler list. The listener that create() installs only posts a copy of the
 * report to the runtime; the posted task then calls deliver(), which picks the handler list by the
 * report's kind. The display questions also travel back: what their handlers decide goes to the
 * network together with the question's number.
 */
#include "engine/adnet/secondary_ads.h"

namespace curb::adnet {

std::shared_ptr<SecondaryAds> SecondaryAds::create(Runtime& runtime, SecondaryNetwork& network) {
  // The constructor is private, so std::make_shared could not reach it.
  std::shared_ptr<SecondaryAds> ads(new SecondaryAds(runtime, network));
  // The network keeps the listener, so a shared pointer in it would keep this object alive for as
  // long as the listener is set.
  std::weak_ptr<SecondaryAds> weak = ads;
  // On the worker thread: nothing but the hand-over happens here.
  network.set_listener([weak, &runtime](const SecondaryReport& report) {
    runtime.post_to_main([weak, report] {
      // The owner may have let go between the post and this task; the report is then dropped.
      // Otherwise `live` keeps the object alive until its handlers have returned.
      if (auto live = weak.lock()) live->deliver(report);
    });
  });
  return ads;
}

void SecondaryAds::deliver(const SecondaryReport& r) {
  using K = SecondaryReportKind;
  Runtime& rt = runtime_;
  const char* hook = report_hook(r.kind);
  const std::string& at = r.location;
  switch (r.kind) {
    case K::initialized:
      return on_initialized.raise(rt, hook, r.error);
    case K::interstitial_failed_to_load:
      return on_interstitial_failed_to_load.raise(rt, hook, at, r.error);
    case K::interstitial_dismissed:
      return on_interstitial_dismissed.raise(rt, hook, at);
    case K::interstitial_closed:
      return on_interstitial_closed.raise(rt, hook, at);
    case K::interstitial_clicked:
      return on_interstitial_clicked.raise(rt, hook, at);
    case K::interstitial_cached:
      return on_interstitial_cached.raise(rt, hook, at);
    case K::should_display_interstitial:
      // The handlers run before answer() takes the network's lock, so a handler may itself call
      // the network's operations.
      return network_.answer(r.question, should_display_interstitial.ask(rt, hook, at));
    case K::interstitial_displayed:
      return on_interstitial_displayed.raise(rt, hook, at);
    case K::click_failed_to_record:
      return on_click_failed_to_record.raise(rt, hook, at, r.error);
    case K::rewarded_video_failed_to_load:
      return on_rewarded_video_failed_to_load.raise(rt, hook, at, r.error);
    case K::rewarded_video_dismissed:
      return on_rewarded_video_dismissed.raise(rt, hook, at);
    case K::rewarded_video_closed:
      return on_rewarded_video_closed.raise(rt, hook, at);
    case K::rewarded_video_clicked:
      return on_rewarded_video_clicked.raise(rt, hook, at);
    case K::rewarded_video_cached:
      return on_rewarded_video_cached.raise(rt, hook, at);
    case K::should_display_rewarded_video:
      return network_.answer(r.question, should_display_rewarded_video.ask(rt, hook, at));
    case K::rewarded_video_completed:
      return on_rewarded_video_completed.raise(rt, hook, at, r.amount);
    case K::rewarded_video_displayed:
      return on_rewarded_video_displayed.raise(rt, hook, at);
    case K::click_paused_for_confirmation:
      return on_click_paused_for_confirmation.raise(rt, hook);
    case K::will_display_video:
      return on_will_display_video.raise(rt, hook, at);
  }
}

}  // namespace curb::adnet
