#include <gtest/gtest.h>

#include "adnet_fixture.h"

namespace curb::adnet {
namespace {

// A session of loads and shows on both networks at coin-toss odds; what the game
// hears, in order.
std::vector<std::string> session(std::uint64_t seed) {
  AdnetSettings settings = instant_settings();
  settings.seed = seed;
  settings.primary.fill_rate = 0.5;
  settings.primary.failure_rate = 0.2;
  settings.primary.show_failure_rate = 0.3;
  settings.primary.load_seconds = 0.1;
  settings.primary.show_seconds = 0.2;
  settings.secondary.fill_rate = 0.5;
  Runtime rt;
  AdNetworks nets(rt, settings, Pacing::frame_locked);
  Seen seen;
  nets.secondary().on_interstitial_cached.add(seen.note_text("secondary cached"));
  nets.secondary().on_interstitial_closed.add(seen.note_text("secondary closed"));
  nets.secondary().on_interstitial_failed_to_load.add(
      [&](const std::string&, const std::string& e) { seen.add("secondary failed " + e); });
  const AdRequest request = AdRequest::Builder().add_test_device(kTestDevice).build();
  rt.run_frames(2);
  for (int round = 0; round < 12; ++round) {
    InterstitialAd interstitial(nets.primary(), "i");
    RewardedAd rewarded(nets.primary(), "r");
    seen.watch(interstitial, "interstitial " + std::to_string(round));
    seen.watch(rewarded, "rewarded " + std::to_string(round));
    interstitial.load(request);
    rewarded.load(request);
    nets.secondary().cache_interstitial(kDefaultLocation);
    rt.run_frames(10);
    interstitial.show();
    nets.secondary().show_interstitial(kDefaultLocation);
    rt.run_frames(20);
    nets.close_full_screen();  // the secondary interstitial, if it came up
    rewarded.show();
    rt.run_frames(20);
  }
  return seen.reports;
}

TEST(Determinism, TheSameSeedGivesTheSameReports) {
  const std::vector<std::string> first = session(7);
  EXPECT_EQ(session(7), first);
  EXPECT_NE(session(8), first);
  // Both outcomes happen at these odds, so the comparison means something.
  auto has = [&](const std::string& part) {
    for (const std::string& r : first) {
      if (r.find(part) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("loaded"));
  EXPECT_TRUE(has("failed to load: No fill"));
  EXPECT_TRUE(has("failed to show"));
  EXPECT_TRUE(has("secondary cached"));
  EXPECT_TRUE(has("secondary failed"));
  EXPECT_TRUE(has("secondary closed"));
}

// An ad loading for a second: the frames before it falls due wake no worker,
// and its report still reaches the game on the frame after the one it fell due in.
TEST_F(AdnetTest, IdleFramesWakeNoWorkerAndAReportStillComesOnItsFrame) {
  settings.primary.load_seconds = 1.0;
  start();
  rt.run_frames(10);  // the secondary network has started itself
  const std::uint64_t primary_before = nets->primary_network().worker().handoffs();
  const std::uint64_t secondary_before = nets->secondary_network().worker().handoffs();
  InterstitialAd ad(primary(), "i");
  seen.watch(ad, "interstitial");
  ad.load(request());
  const std::int64_t loaded_frame = rt.time().frame() + 60;
  while (seen.reports.empty() && rt.time().frame() < loaded_frame + 10) rt.run_frame();
  EXPECT_EQ(seen.reports, std::vector<std::string>{"interstitial loaded"});
  EXPECT_EQ(rt.time().frame(), loaded_frame + 1);
  EXPECT_EQ(nets->primary_network().worker().handoffs(), primary_before + 1)
      << "only the frame the load fell due in";
  rt.run_frames(100);
  EXPECT_EQ(nets->primary_network().worker().handoffs(), primary_before + 1);
  EXPECT_EQ(nets->secondary_network().worker().handoffs(), secondary_before);
}

}  // namespace
}  // namespace curb::adnet
