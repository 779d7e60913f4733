// The ad service's report handlers: attached to each new primary handle when
// it is created, and to the secondary network while the service is enabled.
#include <fmt/format.h>

#include "engine/adnet/ad_networks.h"
#include "engine/core/runtime.h"
#include "game/ads/AdsPluginScript.h"
#include "game/ads/decimal_text.h"

namespace game {

namespace adnet = curb::adnet;

namespace {

// Gives the log the capitalised words, so a display question at location Default reads
// "shouldDisplayInterstitial @Default : True".
const char* yes_no(bool value) {
  return value ? "True" : "False";
}

}  // namespace

// Handlers are attached in the order of the report tables.

void AdsPluginScript::attach_banner_handlers(adnet::BannerView& view) {
  // Call this once for each new handle: the events belong to the handle, and a second call on the
  // same one would add a second set of handlers. Nothing goes into detachers_ here, so
  // DeactivateDelegates leaves these handlers attached.
  view.on_loaded.add([this] { HandleAdLoaded(); }, *this);
  view.on_failed_to_load.add([this](const std::string& m) { HandleAdFailedToLoad(m); }, *this);
  view.on_opening.add([this] { HandleAdOpened(); }, *this);
  view.on_closed.add([this] { HandleAdClosed(); }, *this);
  view.on_left_application.add([this] { HandleAdLeftApplication(); }, *this);
}

// Both kinds of banner are a BannerView, so calling this or attach_banner_handlers decides which
// handlers answer. The rectangle's handlers forward to the banner's, so the log does not tell the
// two apart.
void AdsPluginScript::attach_rectangle_handlers(adnet::BannerView& view) {
  view.on_loaded.add([this] { HandleRectangleAdLoaded(); }, *this);
  view.on_failed_to_load.add([this](const std::string& m) { HandleRectangleAdFailedToLoad(m); },
                             *this);
  view.on_opening.add([this] { HandleRectangleAdOpened(); }, *this);
  view.on_closed.add([this] { HandleRectangleAdClosed(); }, *this);
  view.on_left_application.add([this] { HandleRectangleAdLeftApplication(); }, *this);
}

// Of these five handlers only the one for on_closed does more than log: it requests the next
// interstitial.
void AdsPluginScript::attach_interstitial_handlers(adnet::InterstitialAd& ad) {
  ad.on_loaded.add([this] { HandleInterstitialLoaded(); }, *this);
  ad.on_failed_to_load.add([this](const std::string& m) { HandleInterstitialFailedToLoad(m); },
                           *this);
  ad.on_opening.add([this] { HandleInterstitialOpened(); }, *this);
  ad.on_closed.add([this] { HandleInterstitialClosed(); }, *this);
  ad.on_left_application.add([this] { HandleInterstitialLeftApplication(); }, *this);
}

// The reward hangs on on_earned_reward and not on on_closed, so closing an ad without earning pays
// nothing out. Closing and failing to show each load the next ad.
void AdsPluginScript::attach_rewarded_handlers(adnet::RewardedAd& ad) {
  ad.on_loaded.add([this] { HandleRewardedAdLoaded(); }, *this);
  ad.on_failed_to_load.add([this](const std::string& m) { HandleRewardedAdFailedToLoad(m); },
                           *this);
  ad.on_opening.add([this] { HandleRewardedAdOpening(); }, *this);
  ad.on_failed_to_show.add([this](const std::string& m) { HandleRewardedAdFailedToShow(m); },
                           *this);
  ad.on_earned_reward.add([this](const adnet::Reward& r) { HandleUserEarnedReward(r); }, *this);
  ad.on_closed.add([this] { HandleRewardedAdClosed(); }, *this);
}

// Detaching first makes a repeated call replace the handlers instead of adding to them; without it
// a second call would log each report twice and answer each display question twice.
void AdsPluginScript::SetupDelegates() {
  DeactivateDelegates();
  adnet::SecondaryAds& s = secondary();
  // Attaches one handler and stores the matching remover, so what is attached here and what
  // DeactivateDelegates detaches cannot drift apart. It is generic because the events differ in
  // their arguments, and two of them expect an answer.
  auto keep = [this](auto& event, auto handler) {
    const auto token = event.add(std::move(handler), *this);
    // The parameter is itself a reference, so capturing it by reference binds to the network's own
    // event, which must outlive the remover. The token is local to this call and is therefore
    // copied.
    detachers_.push_back([&event, token] { event.remove(token); });
  };
  using L = const std::string&;
  keep(s.on_initialized, [this](L status) { didInitialize(status); });
  keep(s.on_interstitial_failed_to_load, [this](L l, L e) { didFailToLoadInterstitial(l, e); });
  keep(s.on_interstitial_dismissed, [this](L l) { didDismissInterstitial(l); });
  keep(s.on_interstitial_closed, [this](L l) { didCloseInterstitial(l); });
  keep(s.on_interstitial_clicked, [this](L l) { didClickInterstitial(l); });
  keep(s.on_interstitial_cached, [this](L l) { didCacheInterstitial(l); });
  // This handler and the one for rewarded videos return a value. The flag is read when the
  // question comes, so a change to it counts from the next question without attaching again.
  keep(s.should_display_interstitial, [this](L l) { return shouldDisplayInterstitial(l); });
  keep(s.on_interstitial_displayed, [this](L l) { didDisplayInterstitial(l); });
  keep(s.on_click_failed_to_record, [this](L l, L e) { didFailToRecordClick(l, e); });
  keep(s.on_rewarded_video_failed_to_load, [this](L l, L e) { didFailToLoadRewardedVideo(l, e); });
  keep(s.on_rewarded_video_dismissed, [this](L l) { didDismissRewardedVideo(l); });
  keep(s.on_rewarded_video_closed, [this](L l) { didCloseRewardedVideo(l); });
  keep(s.on_rewarded_video_clicked, [this](L l) { didClickRewardedVideo(l); });
  keep(s.on_rewarded_video_cached, [this](L l) { didCacheRewardedVideo(l); });
  keep(s.should_display_rewarded_video, [this](L l) { return shouldDisplayRewardedVideo(l); });
  keep(s.on_rewarded_video_completed, [this](L l, int a) { didCompleteRewardedVideo(l, a); });
  keep(s.on_rewarded_video_displayed, [this](L l) { didDisplayRewardedVideo(l); });
  keep(s.on_click_paused_for_confirmation, [this] { didPauseClickForConfirmation(); });
  keep(s.on_will_display_video, [this](L l) { willDisplayVideo(l); });
}

// Clearing the list after the removers have run means each token is removed once, and a second
// call finds nothing to do. SetupDelegates relies on this when it starts with an empty list.
void AdsPluginScript::DeactivateDelegates() {
  for (auto& detach : detachers_) detach();
  detachers_.clear();
}

void AdsPluginScript::HandleAdLoaded() {
  runtime().log("HandleAdLoaded event received");
}
// The log line carries a different name from the method: search for HandleFailedToReceiveAd, which
// covers the banner and the rectangle alike.
void AdsPluginScript::HandleAdFailedToLoad(const std::string& message) {
  runtime().log("HandleFailedToReceiveAd event received with message: " + message);
}
void AdsPluginScript::HandleAdOpened() {
  runtime().log("HandleAdOpened event received");
}
void AdsPluginScript::HandleAdClosed() {
  runtime().log("HandleAdClosed event received");
}
void AdsPluginScript::HandleAdLeftApplication() {
  runtime().log("HandleAdLeftApplication event received");
}

// The rectangle writes the banner's lines.
void AdsPluginScript::HandleRectangleAdLoaded() {
  HandleAdLoaded();
}
void AdsPluginScript::HandleRectangleAdFailedToLoad(const std::string& message) {
  HandleAdFailedToLoad(message);
}
void AdsPluginScript::HandleRectangleAdOpened() {
  HandleAdOpened();
}
void AdsPluginScript::HandleRectangleAdClosed() {
  HandleAdClosed();
}
void AdsPluginScript::HandleRectangleAdLeftApplication() {
  HandleAdLeftApplication();
}

void AdsPluginScript::HandleInterstitialLoaded() {
  runtime().log("HandleInterstitialLoaded event received");
}
// A failed load is only logged. A new request has to come from a screen or from a later
// HandleInterstitialClosed.
void AdsPluginScript::HandleInterstitialFailedToLoad(const std::string& message) {
  runtime().log("HandleInterstitialFailedToLoad event received with message: " + message);
}
void AdsPluginScript::HandleInterstitialOpened() {
  runtime().log("HandleInterstitialOpened event received");
}
void AdsPluginScript::HandleInterstitialClosed() {
  // The next interstitial is on its way before the line is written.
  RequestInterstitial();
  runtime().log("HandleInterstitialClosed event received");
}
void AdsPluginScript::HandleInterstitialLeftApplication() {
  runtime().log("HandleInterstitialLeftApplication event received");
}

void AdsPluginScript::HandleRewardedAdLoaded() {
  runtime().log("HandleRewardedAdLoaded event received");
}
void AdsPluginScript::HandleRewardedAdFailedToLoad(const std::string& message) {
  runtime().log("HandleRewardedAdFailedToLoad event received with message: " + message);
}
void AdsPluginScript::HandleRewardedAdOpening() {
  runtime().log("HandleRewardedAdOpening event received");
}
// An ad that could not be shown is replaced by a new request, while HandleRewardedAdFailedToLoad
// requests nothing.
void AdsPluginScript::HandleRewardedAdFailedToShow(const std::string& message) {
  CreateAndLoadRewardedAd();
  runtime().log("HandleRewardedAdFailedToShow event received with message: " + message);
}
// The amount and type reach only the log; listeners get the bare notification. An amount of 10
// with type "coins" ends the line with "received for 10 coins".
void AdsPluginScript::HandleUserEarnedReward(const adnet::Reward& reward) {
  // The amount as a plain decimal: ten as 10, two and a half as 2.5.
  runtime().log(fmt::format("HandleRewardedAdRewarded event received for {} {}",
                            decimal_text(reward.amount), reward.type));
  // Raised after the log line, so whatever the listeners log comes below it. They run from a copy
  // of the list: one attached during the call first hears of the next reward, and one detached
  // during it is still called this time.
  onRewardedAdComplete.raise(runtime());
}
// Runs the same whether or not a reward was earned, so the next ad is requested in both cases.
void AdsPluginScript::HandleRewardedAdClosed() {
  CreateAndLoadRewardedAd();
  runtime().log("HandleRewardedAdClosed event received");
}

// The secondary network's reports write through AddLog, while the primary network's handlers call
// the runtime's log directly.
void AdsPluginScript::didInitialize(const std::string& status) {
  AddLog(fmt::format("didInitialize: {}", status));
}
// Unlike its primary counterpart, this handler makes a new request after a failed load, before it
// writes its line.
void AdsPluginScript::didFailToLoadInterstitial(const std::string& location,
                                                const std::string& error) {
  RequestQuillex();
  AddLog(fmt::format("didFailToLoadInterstitial: {} at location {}", error, location));
}
void AdsPluginScript::didDismissInterstitial(const std::string& location) {
  AddLog("didDismissInterstitial: " + location);
}
// Closing makes the next request, while dismissing and clicking only log. An ad that brings both a
// dismiss and a close report therefore leads to one request, not two.
void AdsPluginScript::didCloseInterstitial(const std::string& location) {
  RequestQuillex();
  AddLog("didCloseInterstitial: " + location);
}
void AdsPluginScript::didClickInterstitial(const std::string& location) {
  AddLog("didClickInterstitial: " + location);
}
void AdsPluginScript::didCacheInterstitial(const std::string& location) {
  AddLog("didCacheInterstitial: " + location);
}
// Logs the answer together with the question, so a refusal can be traced to the flag. The flag is
// a registered field, so it can differ from the true it starts with.
bool AdsPluginScript::shouldDisplayInterstitial(const std::string& location) {
  AddLog("shouldDisplayInterstitial @" + location + " : " + yes_no(showInterstitial));
  return showInterstitial;
}
void AdsPluginScript::didDisplayInterstitial(const std::string& location) {
  AddLog("didDisplayInterstitial: " + location);
}
// The text puts the error before the location, the reverse of the parameters. Error "timeout" at
// Default gives "didFailToRecordClick: timeout at location: Default", with a second colon that the
// load failure lines do not have.
void AdsPluginScript::didFailToRecordClick(const std::string& location, const std::string& error) {
  AddLog(fmt::format("didFailToRecordClick: {} at location: {}", error, location));
}
// No request follows a failed video, in contrast to didFailToLoadInterstitial.
void AdsPluginScript::didFailToLoadRewardedVideo(const std::string& location,
                                                 const std::string& error) {
  AddLog(fmt::format("didFailToLoadRewardedVideo: {} at location {}", error, location));
}
void AdsPluginScript::didDismissRewardedVideo(const std::string& location) {
  AddLog("didDismissRewardedVideo: " + location);
}
void AdsPluginScript::didCloseRewardedVideo(const std::string& location) {
  AddLog("didCloseRewardedVideo: " + location);
}
void AdsPluginScript::didClickRewardedVideo(const std::string& location) {
  AddLog("didClickRewardedVideo: " + location);
}
void AdsPluginScript::didCacheRewardedVideo(const std::string& location) {
  AddLog("didCacheRewardedVideo: " + location);
}
// Uses its own flag, so videos can be refused while interstitials are still allowed, and the other
// way round.
bool AdsPluginScript::shouldDisplayRewardedVideo(const std::string& location) {
  AddLog("shouldDisplayRewardedVideo @" + location + " : " + yes_no(showRewardedVideo));
  return showRewardedVideo;
}
// The amount is a whole number here, so it is formatted as it stands, without decimal_text.
void AdsPluginScript::didCompleteRewardedVideo(const std::string& location, int amount) {
  // The secondary network's video rewards are logged, never credited.
  AddLog(fmt::format("didCompleteRewardedVideo: reward {} at location {}", amount, location));
}
void AdsPluginScript::didDisplayRewardedVideo(const std::string& location) {
  AddLog("didDisplayRewardedVideo: " + location);
}
void AdsPluginScript::didPauseClickForConfirmation() {}
void AdsPluginScript::willDisplayVideo(const std::string& location) {
  AddLog("willDisplayVideo: " + location);
}

}  // namespace game
