/*
 * Builds two simulated ad networks on one call log and presents their ads as one list. Under
 * frame-locked pacing the object registers with the runtime, and gui_end() settles both workers,
 * primary first. Closes and clicks are routed back to a network by the name in ShownAd.
 */
#include "engine/adnet/ad_networks.h"

namespace curb::adnet {
namespace {
// The secondary network draws from a stream of its own, so that its outcomes do
// not depend on how many calls the primary network had.
constexpr std::uint64_t kSecondaryStream = 0x9E3779B97F4A7C15ull;
}  // namespace

AdNetworks::AdNetworks(Runtime& runtime, AdnetSettings settings, Pacing pacing)
    : runtime_(runtime),
      pacing_(pacing),
      house_ads_(settings.house_ads),
      primary_network_(calls_, std::move(settings.primary), settings.seed, pacing, clock()),
      secondary_network_(calls_, std::move(settings.secondary), settings.seed ^ kSecondaryStream,
                         pacing, clock()),
      primary_(PrimaryAds::create(runtime, primary_network_)),
      secondary_(SecondaryAds::create(runtime, secondary_network_)) {
  // Registered before boot(), so the system is in place when the secondary network starts; the
  // destructor undoes it under the same condition.
  if (pacing_ == Pacing::frame_locked) runtime_.add_system(*this);
  secondary_network_.boot();
}

AdNetworks::~AdNetworks() {
  if (pacing_ == Pacing::frame_locked) runtime_.remove_system(*this);
}

FrameClock AdNetworks::clock() const {
  // The lambda captures the runtime's GameTime by reference, so the runtime must outlive both
  // networks.
  const GameTime& time = runtime_.time();
  return [&time] { return time.real_time(); };
}

void AdNetworks::gui_end() {
  primary_network_.worker().settle();
  secondary_network_.worker().settle();
}

AdsStatus AdNetworks::status() const {
  return AdsStatus{primary_network_.status(), secondary_network_.status(), shown()};
}

std::vector<ShownAd> AdNetworks::shown() const {
  std::vector<ShownAd> shown = primary_network_.shown();
  if (auto s = secondary_network_.shown()) shown.push_back(*s);
  // With 3 house ads, id 4 takes index 1. The list must not be empty, or the modulo divides by
  // zero.
  for (ShownAd& ad : shown) ad.creative = house_ads_[ad.id % house_ads_.size()];
  return shown;
}

void AdNetworks::close_full_screen() {
  // shown() returns a list by value, so closing an ad does not disturb this loop.
  for (const ShownAd& ad : shown()) {
    if (!ad.full_screen) continue;
    if (ad.network == "secondary") {
      secondary_network_.close_shown();
    } else {
      primary_network_.close_full_screen();
    }
  }
}

void AdNetworks::click(const ShownAd& ad) {
  if (ad.network == "secondary") {
    secondary_network_.click_shown();
  } else {
    primary_network_.click(ad.id);
  }
}

}  // namespace curb::adnet
